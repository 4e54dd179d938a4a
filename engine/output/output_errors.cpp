#include "engine/output/output_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/services.h"
#include "core/short_string.h"
#include "core/system_reasons.h"
#include "platform/audio/audio_device.h"
#include "platform/midi/midi_input.h"

namespace qv2 {

namespace {

// The device texts are shown in at most this many characters.
constexpr std::size_t MaxErrorText = 255;
// Error codes of the sound library itself start here; smaller ones are errno values.
constexpr int SoundLibraryErrorBase = 500000;

struct DeviceTexts {
    const char* openFailed; // device name, then the reason
    const char* soundOff;
    const char* midiOff;
};
constexpr DeviceTexts French{"Impossible d'ouvrir le périphérique « %s » : ", ". Le son est coupé.",
                             ". L'entrée MIDI est coupée."};
constexpr DeviceTexts English{"Unable to open the device \"%s\": ", ". Sound is off.",
                              ". MIDI input is off."};

const DeviceTexts& texts() {
    return Language == 0 ? French : English;
}

struct Box {
    std::string_view caption;
    std::string text;
};

struct BoxState {
    bool held = false;
    std::optional<Box> waiting;                          // the first box while held
    std::optional<std::string> notice;                   // the last status notice while held
    std::vector<std::pair<std::string_view, int>> shown; // caption and error of every box shown this run
};

BoxState& state() {
    static BoxState s;
    return s;
}

std::string boxText(std::string_view device, const std::string& reason, const char* consequence) {
    std::string text = texts().openFailed;
    text.replace(text.find("%s"), 2, device);
    text += reason;
    text += consequence;
    return text;
}

void showBox(Box box) {
    if (box.text.size() > MaxErrorText) box.text.resize(MaxErrorText);
    prompter().message(box.text, box.caption, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok);
}

// The box, held while the boxes are; with `once`, a kind shows its box once a run and the status bar later.
void deviceBox(std::string_view caption, int error, std::string text, bool once) {
    BoxState& s = state();
    const std::pair<std::string_view, int> kind{caption, error};
    if (once && std::find(s.shown.begin(), s.shown.end(), kind) != s.shown.end()) {
        ShowOutputNotice(text);
        return;
    }
    if (once) s.shown.push_back(kind);
    if (s.held) {
        if (!s.waiting) s.waiting = Box{caption, std::move(text)};
        return;
    }
    showBox({caption, std::move(text)});
}

} // namespace

void ShowWaveOutError(int error) {
    deviceBox(WaveOutCaption, error,
              boxText(FieldView(OutputDeviceName), DeviceErrorReason(error), texts().soundOff), true);
}

void ShowDirectSoundError(int error) {
    deviceBox(DirectSoundCaption, error,
              boxText(FieldView(OutputDeviceName), DirectSoundErrorText(error), texts().soundOff), true);
}

void ShowMidiInError(int error) {
    const long long code = error < 0 ? -static_cast<long long>(error) : error;
    const std::string reason =
        code >= SoundLibraryErrorBase ? midi::midiErrorText(error) : DeviceErrorReason(error);
    deviceBox(MidiInCaption, error, boxText(FieldView(MidiInDeviceName), reason, texts().midiOff), false);
}

// Ours for the errno values users meet, the device layer's for the sound library's own codes.
std::string DeviceErrorReason(int error) {
    const long long code = error < 0 ? -static_cast<long long>(error) : error;
    if (error == audio::PrimaryRefused || code >= SoundLibraryErrorBase) return audio::deviceErrorText(error);
    return DeviceReasonText(error);
}

std::string DirectSoundErrorText(int error) {
    const long long code = error < 0 ? -static_cast<long long>(error) : error;
    if (code >= SoundLibraryErrorBase) return "DirectSound error " + std::to_string(code);
    std::string text = DeviceErrorReason(error);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

void ShowOutputMemoryError() {
    prompter().error(std::strerror(ENOMEM));
}

void ShowOutputNotice(std::string_view text) {
    BoxState& s = state();
    if (s.held) {
        s.notice = std::string(text);
        return;
    }
    ui().setStatusText(text);
}

void HoldDeviceBoxes() {
    state().held = true;
}

void ShowHeldDeviceBoxes() {
    BoxState& s = state();
    s.held = false;
    if (std::optional<std::string> notice = std::exchange(s.notice, std::nullopt)) ShowOutputNotice(*notice);
    if (std::optional<Box> box = std::exchange(s.waiting, std::nullopt)) showBox(std::move(*box));
}

void ForgetShownDeviceBoxes() {
    state() = BoxState{};
}

} // namespace qv2
