/*
 * Fills the shared device lists from the audio and MIDI back-ends, then answers name lookups
 * against them. InitSoundDevices has to run first, since the lookups read only what it stored. A
 * missing output name is filled in two steps, from the ring devices and then, if still empty, from
 * the playback devices. Without an audio back-end the lists stay empty and the lookups find
 * nothing.
 */
#include "engine/output/sound_devices.h"

#include <algorithm>

#include "core/audio_settings.h"
#include "core/short_string.h"
#include "engine/output/output_state.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

void InitSoundDevices() {
    FxInitRegistry();
    MinTimerPeriod = audio::MinTimerPeriodMs;
    MaxTimerPeriod = audio::MaxTimerPeriodMs;
    WaveOutDevices.clear();
    AutomaticOutputDevice.clear();
    DSDeviceCount = 0;
    DSoundOffered = false;
    for (auto& name : DSDeviceNames) FieldAssign(name, "");

    // True when no output device was stored. It is read before the steps below, which fill in the
    // name.
    const bool chosen = FieldView(OutputDeviceName).empty();
    if (audio::AudioBackend* audio = AudioBackendInUse()) {
        WaveOutDevices = audio->outputDevices();
        DSoundOffered = audio->ringDevicesOffered();
        if (DSoundOffered) {
            const auto ring = audio::ringDeviceList(WaveOutDevices, MaxDSDevices);
            for (const audio::DeviceInfo& d : ring) FieldAssign(DSDeviceNames[DSDeviceCount++], d.name);
            if (FieldView(OutputDeviceName).empty() && !ring.empty()) {
                FieldAssign(OutputDeviceName, ring.front().name);
                UseDirectSound = 1;
            }
        }
    }
    // Capped rather than cast directly: 70000 devices would otherwise wrap to 4464.
    WaveOutDeviceCount = static_cast<u16>(std::min<std::size_t>(WaveOutDevices.size(), 0xFFFF));
    if (FieldView(OutputDeviceName).empty() && !WaveOutDevices.empty())
        FieldAssign(OutputDeviceName, WaveOutDevices.front().name);
    if (chosen) AutomaticOutputDevice = FieldView(OutputDeviceName);

    MidiInDeviceCount = 0;
    if (midi::MidiSystem* midi = MidiSystemInUse()) {
        const auto ports = midi->inputPorts();
        MidiInDeviceCount = static_cast<u16>(std::min<std::size_t>(ports.size(), 0xFFFF));
        if (FieldView(MidiInDeviceName).empty() && !ports.empty())
            FieldAssign(MidiInDeviceName, ports.front().name);
    }
}

// The result views either the caller's own string or DSDeviceNames, so it must not outlive the one
// it came from.
std::string_view DirectSoundDeviceFor(std::string_view configured) {
    if (DSDeviceCount == 0) return {};
    // A device configured by name is used as configured, an emulated one too.
    if (WaveOutDeviceExists(configured)) return configured;
    // Entry 0 needs no comparison because it is the fallback anyway.
    for (int i = 1; i < DSDeviceCount; ++i) {
        if (FieldView(DSDeviceNames[i]) == configured) return FieldView(DSDeviceNames[i]);
    }
    return FieldView(DSDeviceNames[0]);
}

// Takes the first emulated device in list order. The view points into WaveOutDevices, which
// InitSoundDevices rebuilds, so it should not be kept across that call.
std::string_view SilentOutputDevice() {
    const auto it = std::find_if(WaveOutDevices.begin(), WaveOutDevices.end(),
                                 [](const audio::DeviceInfo& d) { return d.emulated; });
    return it == WaveOutDevices.end() ? std::string_view{} : std::string_view(it->name);
}

bool WaveOutDeviceExists(std::string_view name) {
    return std::any_of(WaveOutDevices.begin(), WaveOutDevices.end(),
                       [&](const audio::DeviceInfo& d) { return d.name == name; });
}

} // namespace qv2
