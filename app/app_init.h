// Start-up and shut-down of the program: AppInit runs from the main window's creation, AppShutdown after the
// close query has let the program end. Both call the layers below in a fixed order; what only the windows can
// do (the cursor, the system fonts, the display refresh, the single-instance lock) they reach through
// AppWindowSide.
#pragma once

namespace qv2 {
namespace audio {
class AudioBackend;
}
namespace midi {
class MidiSystem;
}

// What start-up and shut-down ask of the windows. Every step does nothing by default (headless use).
class AppWindowSide {
public:
    virtual ~AppWindowSide() = default;
    // Start-up 12: the program's cursor "CUR1" in the cursor table.
    virtual void InstallCursor() {}
    // Start-up 13: the system's message, status and icon-title fonts (app_state.h).
    virtual void ReadSystemFonts() {}
    // Shut-down 1: the help window closes.
    virtual void CloseHelp() {}
    // Shut-down 2: the display refresh stops; no refresh runs after it returns.
    virtual void StopDisplayRefresh() {}
    // Shut-down 11: the single-instance lock is released.
    virtual void ReleaseInstanceLock() {}
};

struct AppBackends {
    audio::AudioBackend* audio = nullptr; // the sound-output back-end (ALSA in the program)
    midi::MidiSystem* midi = nullptr;     // the MIDI back-end
};

// The start-up sequence, in this order: the host interface, the engine link and the mix code, the
// configuration, the sample formats, the instrument filters, the effect commands and the sound devices, the
// extensions, the language, the file filters, the song model, the cursor and fonts, the colour depth, the
// palettes, the mixing method, the audio output.
// Nothing here stops the start: missing settings keep their defaults, a failing output shows its box.
void AppInit(AppWindowSide& windows, const AppBackends& backends);

// The release sequence: display refresh stopped, playback stopped and the output and MIDI closed, the option
// "Save configuration on quitting" recorded, the saves, the song memory freed, the extensions unloaded, the
// configuration keys closed, the lock released, the back-ends forgotten. Every step runs, whatever the one
// before it did.
void AppShutdown(AppWindowSide& windows);

} // namespace qv2
