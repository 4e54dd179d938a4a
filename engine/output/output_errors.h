// The device error boxes of the audio output and the MIDI input: exclamation icon, no owner window, the
// device layer's text for the error (a negative errno or sound-library code).
#pragma once

#include <string>
#include <string_view>

namespace qv2 {

inline constexpr std::string_view WaveOutCaption = "Quorvalind - Wave Out";
inline constexpr std::string_view DirectSoundCaption = "Quorvalind - DirectSound";
inline constexpr std::string_view MidiInCaption = "Quorvalind - MIDI In";

void ShowWaveOutError(int error);
void ShowDirectSoundError(int error);
void ShowMidiInError(int error);

// The ring device's text: "DirectSound error N" for the sound library's own codes (N the code in decimal),
// otherwise the system's text for the errno value without its trailing blanks and dots.
std::string DirectSoundErrorText(int error);

// The mix buffers or the ring could not be had: the system's text, product caption, stop icon.
void ShowOutputMemoryError();

} // namespace qv2
