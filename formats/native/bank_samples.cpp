/*
 * Finds unoccupied places in the native sample bank and swaps a sample's data block while playback
 * may still be using it.
 */
#include "formats/native/bank_samples.h"

#include "core/engine_link.h"
#include "core/song_blocks.h"
#include "core/song_state.h"

namespace qv2 {

std::vector<u8> FreeBankSamples(int wanted) {
    std::vector<u8> found;
    for (int s = 0; s < NumBankSamples && static_cast<int>(found.size()) < wanted; ++s) {
        // Nothing is reserved here: until a caller fills these places, another call returns the
        // same indices.
        if (SampleHeaders[s].Size == 0 && SampleData[s].load() == nullptr && SampleFilePaths[s].empty())
            found.push_back(static_cast<u8>(s));
    }
    return found;
}

void ReplaceSampleData(std::atomic<s8*>& slot, s8* data, u8 instrument, u16 sample, bool xmMode) {
    if (s8* old = slot.exchange(nullptr)) {
        engineLink().stopVoices(instrument, sample, xmMode);
        FreeSampleData(old);
    }
    slot.store(data);
}

} // namespace qv2
