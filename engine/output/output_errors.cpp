#include "engine/output/output_errors.h"

#include <cerrno>
#include <cstring>

#include "core/services.h"
#include "platform/audio/audio_device.h"
#include "platform/midi/midi_input.h"

namespace qv2 {

namespace {

// The device texts are shown in at most this many characters.
constexpr std::size_t MaxErrorText = 255;
// Error codes of the sound library itself start here; smaller ones are errno values.
constexpr int SoundLibraryErrorBase = 500000;

void deviceBox(std::string text, std::string_view caption) {
    if (text.size() > MaxErrorText) text.resize(MaxErrorText);
    prompter().message(text, caption, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok);
}

} // namespace

void ShowWaveOutError(int error) {
    deviceBox(audio::deviceErrorText(error), WaveOutCaption);
}

void ShowDirectSoundError(int error) {
    deviceBox(DirectSoundErrorText(error), DirectSoundCaption);
}

void ShowMidiInError(int error) {
    deviceBox(midi::midiErrorText(error), MidiInCaption);
}

std::string DirectSoundErrorText(int error) {
    const long long code = error < 0 ? -static_cast<long long>(error) : error;
    if (code >= SoundLibraryErrorBase) return "DirectSound error " + std::to_string(code);
    std::string text = audio::deviceErrorText(error);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

void ShowOutputMemoryError() {
    prompter().error(std::strerror(ENOMEM));
}

} // namespace qv2
