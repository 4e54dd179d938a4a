// The devices the output and the MIDI input choose from, found once at start-up, and the choice of a device
// when none is configured.
#pragma once

#include <string_view>

namespace qv2 {

// Start-up: lists the playback devices, the ring devices (the DirectSound setting's list: at most eight,
// none emulated, the default device first) and the MIDI input ports of the installed back-ends. With no
// stored output device, the first ring device is chosen and DirectSound mode switched on, or without ring
// devices the first playback device (AutomaticOutputDevice names that choice); with no stored MIDI input, the
// first port. Stored names are kept.
// The effect registries that the same start-up step fills have their own routines, called before it.
void InitSoundDevices();

// The name of the ring device to open for `configured`: a playback device of that name (an emulated one too),
// else entry 0 (the default device). Empty without ring devices.
std::string_view DirectSoundDeviceFor(std::string_view configured);

// The playback device that plays nothing ("null"), empty when the back-end has none.
std::string_view SilentOutputDevice();

// Whether a playback device of that name was found.
bool WaveOutDeviceExists(std::string_view name);

} // namespace qv2
