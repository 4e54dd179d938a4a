#include "engine/midi/midi_input.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/short_string.h"
#include "core/song_state.h"
#include "engine/midi/midi_in_proc.h"
#include "engine/output/output_errors.h"
#include "engine/output/output_state.h"

namespace qv2 {

namespace {

std::unique_ptr<midi::MidiInPort>& Port() {
    static std::unique_ptr<midi::MidiInPort> port;
    return port;
}

// What the handler reads for each message: the editor's values are single values that the user-interface
// thread writes one at a time, read here without locks.
MidiInState currentState() {
    MidiInState s;
    s.windowsExist = MidiWindowsExist.load(std::memory_order_acquire);
    s.optionsDialogActive = OptionsDialogActive.load(std::memory_order_acquire);
    s.playState = PlayState.load(std::memory_order_acquire);
    s.followLine = FollowLine != 0;
    s.playRow = PlayRow.load(std::memory_order_relaxed);
    s.cursorRow = CursorRow;
    s.cursorTrack = CursorTrack;
    s.curPattern = CurPattern;
    s.baseOctave = BaseOctave;
    std::copy(std::begin(KeyboardFunctions), std::end(KeyboardFunctions), s.keyboardFunctions.begin());
    return s;
}

// The port's reader thread.
void onMessage(const midi::ShortMessage& m) {
    const MidiInResult r = MidiInProc(m.message, currentState());
    for (int i = 0; i < r.count; ++i) MidiNotices().post(r.notices[static_cast<std::size_t>(i)]);
}

} // namespace

NoticeChannel& MidiNotices() {
    static NoticeChannel channel;
    return channel;
}

void OpenMidiIn() {
    // A port still open would deliver every message twice.
    if (Port()) CloseMidiIn();
    midi::MidiSystem* system = MidiSystemInUse();
    if (system == nullptr) {
        ui().midiMenuChecked(false);
        return;
    }
    const auto ports = system->inputPorts();
    MidiInDeviceCount = static_cast<u16>(std::min<std::size_t>(ports.size(), 0xFFFF));
    const std::string_view wanted = FieldView(MidiInDeviceName);
    const bool found =
        std::any_of(ports.begin(), ports.end(), [&](const midi::PortInfo& p) { return p.name == wanted; });
    if (found) {
        Opened<midi::MidiInPort> opened = system->openInput(wanted, onMessage);
        if (!opened) {
            ShowMidiInError(opened.error);
        } else {
            Port() = std::move(opened.device);
            if (const int err = Port()->start(); err < 0) {
                ShowMidiInError(err); // opened but not started: the next CloseMidiIn closes it
            } else {
                MidiEnabled.store(1, std::memory_order_release);
            }
        }
    }
    ui().midiMenuChecked(MidiEnabled.load() != 0);
}

void CloseMidiIn() {
    MidiEnabled.store(0, std::memory_order_release);
    Port().reset();
    ui().midiMenuChecked(false);
}

} // namespace qv2
