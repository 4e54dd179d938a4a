/*
 * Packs the live settings into the fixed byte layouts of the registry values. Saving writes these
 * records, and reading uses them as starting contents, so that bytes missing from a shorter stored
 * value keep the current setting. Settings wider than their field are cut to its width.
 */
#include "core/config_values.h"

#include <cstdio>
#include <cstring>

#include "core/audio_settings.h"
#include "core/config_export.h"
#include "core/config_state.h"

namespace qv2 {

TWaveOutOptionsValue StoredWaveOutOptions() {
    TWaveOutOptionsValue v{};
    v.BytesPerSample = OutputBytesPerSample;
    v.Channels = OutputChannels;
    v.Rate = static_cast<u16>(MixFreq);
    v.MixingMethod = MixingMethodIndex;
    v.BufferCount = static_cast<u8>(WaveBufferCount);
    v.BufferBytes = WaveBufferBytes;
    v.CallbackThread = CallbackThreadMode;
    v.Amplification = Amplification;
    v.AutoAmplification = AutoAmplification;
    v.Polyphony = Polyphony;
    v.TrackEffects = TrackEffectsEnabled;
    v.DirectSound = UseDirectSound;
    v.DSWriteCursor = DSWriteCursorMode;
    v.EstimatePosition = EstimateWavePosition;
    v.Ramping = RampingEnabled;
    v.FilterLength = static_cast<u8>(FilterLength);
    return v;
}

TBuildingPreferences StoredBuildingPreferences() {
    return {PrefBytesPerSample, PrefChannels, PrefFrequency, PrefMixingMethod, 0};
}

TDisplayValue StoredDisplay() {
    TDisplayValue v{};
    std::memcpy(v.Flags, Display, sizeof v.Flags);
    v.VUStyle = VUStyle;
    v.PatternInMain = PatternInMain;
    v.DisplayMode = DisplayMode;
    v.PatternFont = static_cast<u8>(PatternFont);
    return v;
}

std::string RecentFileValueName(int index) {
    char name[8];
    // The mask keeps the text at two digits, so it fits the buffer with its terminating zero:
    // index 10 gives "0A".
    std::snprintf(name, sizeof name, "%02X", static_cast<unsigned>(index) & 0xFF);
    return name;
}

} // namespace qv2
