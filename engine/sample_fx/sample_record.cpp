/*
 * Gives native and XM samples one record that can be edited and written back. find copies the
 * header fields and keeps a pointer to the data slot, so changes to the record reach the song only
 * through replace.
 */
#include "core/song_blocks.h"
#include "engine/sample_fx/sample_access.h"
#include "engine/voice_control.h"

namespace qv2::samplefn {

namespace {

// Native and XM headers have the same fields by name (the XM rate in 16 bits).
template <typename Header>
SampleRecord recordOf(std::atomic<s8*>& slot, const Header& h, u32 instrument, u32 sample, bool xm) {
    return {&slot,
            h.Size,
            h.Frames,
            h.Rate,
            h.LoopStart,
            h.LoopEnd,
            h.BytesPerSample,
            h.Channels,
            static_cast<u8>(instrument),
            static_cast<u16>(sample),
            xm};
}

template <typename Header>
void store(Header& h, const SampleRecord& r) {
    h.Size = r.size;
    // Derived from the size, so r.frames is ignored: 4000 bytes of 16-bit stereo give 1000 frames.
    h.Frames = r.size / (u32{r.bytes} * r.channels);
    h.LoopStart = r.loopStart;
    h.LoopEnd = r.loopEnd;
    h.Rate = static_cast<decltype(h.Rate)>(r.rate);
}

} // namespace

bool SampleRecord::find(u32 instrument, u32 sample, SampleRecord& out) {
    if (ModuleMode == 1) {
        if (instrument < 1 || instrument > MaxXMInstruments || sample >= XMSamplesPerInstrument) return false;
        out = recordOf(XMSampleData[instrument][sample], XMSampleHeaders[instrument][sample], instrument,
                       sample, true);
        return true;
    }
    if (sample >= NumBankSamples) return false;
    out = recordOf(SampleData[sample], SampleHeaders[sample], instrument, sample, false);
    return true;
}

// The order matters: the slot is emptied before the voices stop, the header is rewritten while no
// data is attached, and the old block is freed last. The slot takes over the new block.
void SampleRecord::replace(s8* data) const {
    s8* old = slot->exchange(nullptr);
    StopVoices(instrument, sample, xm);
    if (xm)
        store(XMSampleHeaders[instrument][sample], *this);
    else
        store(SampleHeaders[sample], *this);
    slot->store(data);
    FreeSampleData(old);
}

} // namespace qv2::samplefn
