// The stored output settings as an open brings them into range, the mix block they shape, and the texts of
// the ring device's error box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/song_state.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_errors.h"
#include "engine/output/output_settings.h"

namespace qv2 {
namespace {

// One row's input: the values put into the output globals before the call. Rows are filled by
// position, so a new field or a changed order here silently shifts the numbers in the table.
struct Stored {
    u8 bytesPerSample, channels;
    u32 rate, count, bytes, filter;
};
// The expected globals after the call. The order differs from Stored: count and bytes come first,
// rate last, and align is a result with no stored counterpart.
struct Normal {
    u32 count, bytes, filter, align, rate;
};

// The limits build on each other, so the byte limit must use the corrected rate and frame size. In
// the nonsense-format row the rate rises from 1000 to 5000 and a frame becomes 2 bytes; one second
// is then 10000 bytes, which cuts the stored 21168.
TEST(OutputSettings, StoredValuesAreBroughtIntoRangeWhenTheOutputOpens) {
    const std::pair<Stored, Normal> cases[] = {
        {{2, 2, 44100, 4, 0, 12}, {4, 21168, 12, 4, 44100}},       // no buffer set: 5292 frames
        {{2, 2, 44100, 1, 21168, 12}, {4, 21168, 12, 4, 44100}},   // one buffer is not a ring
        {{2, 2, 44100, 0, 21168, 12}, {4, 21168, 12, 4, 44100}},   //
        {{2, 2, 44100, 17, 21168, 12}, {16, 21168, 12, 4, 44100}}, // more than the 16 buffer pointers
        {{2, 2, 44100, 2, 21170, 12}, {2, 21168, 12, 4, 44100}},   // whole frames
        {{2, 2, 44100, 4, 3, 12}, {4, 4, 12, 4, 44100}},           // at least one frame
        {{2, 2, 44100, 4, 400000, 12}, {4, 176400, 12, 4, 44100}}, // at most one second
        {{1, 1, 22050, 4, 30000, 13}, {4, 22050, 48, 1, 22050}},   // 8-bit mono; filter 12 or 48
        {{3, 0, 1000, 4, 21168, 0}, {4, 10000, 12, 2, 5000}},      // nonsense format, too slow a rate
        {{4, 2, 44100, 4, 21168, 48}, {4, 21168, 48, 8, 44100}},   // 24 bits in 32 (host interface)
    };
    for (const auto& [in, want] : cases) {
        OutputBytesPerSample = in.bytesPerSample;
        OutputChannels = in.channels;
        MixFreq = in.rate;
        WaveBufferCount = in.count;
        WaveBufferBytes = in.bytes;
        FilterLength = in.filter;
        // Works in place on the globals. Each row sets all six inputs again, so nothing corrected
        // for one row reaches the next.
        NormaliseOutputSettings();
        const std::string row = std::to_string(in.count) + " x " + std::to_string(in.bytes);
        EXPECT_EQ(WaveBufferCount, want.count) << row;
        EXPECT_EQ(WaveBufferBytes, want.bytes) << row;
        EXPECT_EQ(FilterLength, want.filter) << row;
        EXPECT_EQ(OutputBlockAlign, want.align) << row;
        EXPECT_EQ(MixFreq, want.rate) << row;
    }
}

// 21168 bytes at 4 bytes a frame are 5292 frames, or 120 ms, so the period is 60 ms. A single
// frame lasts about 0.02 ms, and its half would round to 0 without the lower limit of 1.
TEST(OutputSettings, RefillPeriodIsHalfABufferAndNeverZero) {
    MixFreq = 44100;
    OutputBlockAlign = 4;
    EXPECT_EQ(RefillPeriodFor(21168), 60u);
    EXPECT_EQ(RefillPeriodFor(8820), 25u);
    EXPECT_EQ(RefillPeriodFor(4), 1u);
}

struct Layout {
    const char* what;
    u16 tracks;
    u8 drums, xm;
    std::vector<int> effectTracks;
    u32 rate, bytes;
    u8 bytesPerSample, channels;
    u32 mixBytes;
    u32 ringOfFirstEffect;
};

// The sums count 8 bytes per mixed frame whatever the output format, and 256 spare frames on the
// master and on each effect ring. One second at 44100 holds eight whole buffers of 5292 frames,
// hence a ring of 42336. Switching drums on adds eight rings to the four tracks.
TEST(OutputSettings, MixBlockHoldsTheMasterAndARingPerPresentTrack) {
    const Layout cases[] = {
        {"8 plain tracks", 8, 0, 0, {}, 44100, 21168, 2, 2, (5292 + 256) * 8 + 8 * 5292 * 8, 0},
        {"an effect track gets one second in whole buffers",
         8,
         0,
         0,
         {2},
         44100,
         21168,
         2,
         2,
         (5292 + 256) * 8 + 7 * 5292 * 8 + (42336 + 256) * 8,
         42336},
        {"drum tracks with the section on",
         4,
         1,
         0,
         {},
         44100,
         21168,
         2,
         2,
         (5292 + 256) * 8 + 12 * 5292 * 8,
         0},
        {"XM mode clears the effect flags",
         8,
         0,
         1,
         {2},
         44100,
         21168,
         2,
         2,
         (5292 + 256) * 8 + 8 * 5292 * 8,
         0},
        {"an effect ring holds at least one buffer",
         1,
         0,
         0,
         {0},
         22050,
         21168,
         1,
         1,
         (21168 + 256) * 8 + (21168 + 256) * 8,
         21168},
    };
    for (const Layout& c : cases) {
        NumTracks = c.tracks;
        DrumsEnabled = c.drums;
        ModuleMode = c.xm;
        // The flags are global, so one set by an earlier row would otherwise enlarge this row's
        // block.
        std::fill(std::begin(TrackEffectEnabled), std::end(TrackEffectEnabled), u8{0});
        for (int t : c.effectTracks) TrackEffectEnabled[t] = 1;
        MixFreq = c.rate;
        WaveBufferBytes = c.bytes;
        OutputBytesPerSample = c.bytesPerSample;
        OutputChannels = c.channels;
        ASSERT_TRUE(AllocMixBuffers()) << c.what;
        EXPECT_EQ(MixBufferBytes, c.mixBytes) << c.what;
        // The XM row lists an effect track but ends up with no effect ring to measure. The test
        // for an empty list also keeps front() from being called on one.
        if (!c.effectTracks.empty() && c.xm == 0) {
            EXPECT_EQ(TrackEffectRingLength[c.effectTracks.front()], c.ringOfFirstEffect) << c.what;
        }
        FreeMixBuffers();
    }
    // Keeps the global at 0 for later tests, whichever row comes last.
    ModuleMode = 0;
}

// Three routes to a text: -EBUSY has its own wording, -EIO takes the system's, and a code with
// neither is shown as a number without its sign.
TEST(OutputErrors, DirectSoundTextNamesTheLibrarysOwnCodesAndTrimsSystemTexts) {
    Language = 1;
    EXPECT_EQ(DirectSoundErrorText(-EBUSY), "the device is in use by another program");
    EXPECT_EQ(DirectSoundErrorText(-EIO), "Input/output error");
    EXPECT_EQ(DirectSoundErrorText(-500001), "DirectSound error 500001");
    EXPECT_EQ(DirectSoundErrorText(audio::PrimaryRefused), "The device offers no buffer of its own");
}

} // namespace
} // namespace qv2
