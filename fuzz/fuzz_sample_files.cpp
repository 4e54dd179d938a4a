// The sample file readers on any bytes, into a bank sample or an XM sample; what a reader accepts must leave
// a header the mix loops can play: 1 or 2 bytes and channels, Frames within the data, loops within Frames.
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "formats/samples/sample_reading.h"
#include "fuzz/fuzz_input.h"

using namespace qv2;

namespace {

constexpr SampleReader Readers[] = {ReadQvsSample, ReadWaveSample, ReadAiffSample, ReadIffSample,
                                    ReadRawSample};

template <class Header>
void check(const Header& h, const s8* data) {
    const bool format =
        (h.BytesPerSample == 1 || h.BytesPerSample == 2) && (h.Channels == 1 || h.Channels == 2);
    if (!format || h.BytesPerFrame != h.BytesPerSample * h.Channels) __builtin_trap();
    if (u64{h.Frames} * h.BytesPerFrame > h.Size || (h.Size != 0 && !data)) __builtin_trap();
    if (h.LoopStart > h.LoopEnd || h.LoopEnd > h.Frames) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    const u8 selector = bytes[0];
    const u8 reader = selector & 7;
    if (reader >= std::size(Readers)) return 0;
    const bool xm = selector & 8;
    const SampleTarget target = *SampleTarget::Of(xm ? 1 : 0, 0, xm ? 1 : 0);
    PendingSample pending(target);
    ByteReader r({bytes + 1, size - 1});
    if (Readers[reader](r, pending, selector & 16 ? 4096 : 0)) {
        pending.commit();
        if (xm)
            check(XMSampleHeaders[1][0], XMSampleData[1][0].load());
        else
            check(SampleHeaders[0], SampleData[0].load());
    }
    // The next input starts from a cleared sample, as the sample commands do.
    FreeSampleData(target.data().exchange(nullptr));
    if (xm)
        XMSampleHeaders[1][0] = {};
    else
        SampleHeaders[0] = {};
    return 0;
}
