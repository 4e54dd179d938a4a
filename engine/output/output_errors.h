// The device error boxes of the audio output and the MIDI input: exclamation icon, no owner window. The text
// names the device and the reason (a text of ours for the common causes, else the device layer's text for the
// negative errno or sound-library code) and says what it means for the sound.
//
// Each kind of output failure (box and reason) is shown once a run, as the output reopens on many actions; a
// later failure of the same kind goes to the status bar. The MIDI input, opened only on request, shows its
// box each time. While the boxes are held (start-up, before the main window shows) the first failure waits,
// and so does a status notice, until ShowHeldDeviceBoxes.
#pragma once

#include <string>
#include <string_view>

namespace qv2 {

// Both output modes reach the sound system through ALSA here: one caption for the two boxes.
inline constexpr std::string_view WaveOutCaption = "Quorvalind - ALSA";
inline constexpr std::string_view DirectSoundCaption = "Quorvalind - ALSA";
inline constexpr std::string_view MidiInCaption = "Quorvalind - MIDI In";

// The configured output device (OutputDeviceName) could not be opened: the error of the queue or ring kind.
void ShowWaveOutError(int error);
void ShowDirectSoundError(int error);
// The configured MIDI input (MidiInDeviceName) could not be opened or started.
void ShowMidiInError(int error);

// The reason for a device error as these boxes give it: a text of ours in the user's language for the common
// causes, else the device layer's text.
std::string DeviceErrorReason(int error);

// The ring device's reason: "DirectSound error N" for the sound library's own codes (N the code in decimal),
// otherwise the reason for the errno value without its trailing blanks and dots.
std::string DirectSoundErrorText(int error);

// The mix buffers or the ring could not be had: the system's text, product caption, stop icon.
void ShowOutputMemoryError();

// A notice of the output for the status bar (held like the boxes).
void ShowOutputNotice(std::string_view text);

// Start-up: boxes and notices wait until the main window is visible, then show over it.
void HoldDeviceBoxes();
void ShowHeldDeviceBoxes();
// Every kind may show its box again (a new run; tests).
void ForgetShownDeviceBoxes();

} // namespace qv2
