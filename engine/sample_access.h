// The sample headers and data the triggers and the voice mixer read, with the indexes from files and
// extensions checked where they are used.
#pragma once

#include <atomic>

#include "core/song_state.h"
#include "qv2/extension.h"

namespace qv2 {

inline bool XMSampleIndexValid(int instrument, int sample) {
    return instrument >= 1 && instrument <= MaxXMInstruments && sample >= 0 &&
           sample < XMSamplesPerInstrument;
}

inline s8* BankSampleData(int sample) {
    return SampleData[sample].load(std::memory_order_acquire);
}
inline s8* XMSampleDataOf(int instrument, int sample) {
    return XMSampleData[instrument][sample].load(std::memory_order_acquire);
}

inline bool XMSampleIsAudible(int instrument, int sample) {
    return XMSampleIndexValid(instrument, sample) &&
           XMSampleAudible[(instrument - 1) * XMSamplesPerInstrument + sample] == 1;
}

// A native sample's panning: -128 (surround) centres the voice and inverts its right channel; any other
// value p gives p + offset (128 for note starts, 127 for the tone-portamento reset).
inline void SetNativePanning(TVoice& v, s8 panning, int offset = 128) {
    if (panning == -128) {
        v.Panning = 128;
        v.Polarity = 2;
    } else {
        v.Panning = static_cast<u8>(panning + offset);
        v.Polarity = 0;
    }
}

// The instrument's volume envelope is switched on.
inline bool VolumeEnvelopeOn(int instrument) {
    return instrument != 0 && (InstrumentEnvelopes[instrument][EnvVolume].Flags & EnvOn) != 0;
}
inline bool PanningEnvelopeOn(int instrument) {
    return instrument != 0 && (InstrumentEnvelopes[instrument][EnvPanning].Flags & EnvOn) != 0;
}

} // namespace qv2
