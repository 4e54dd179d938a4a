// The About box's trace: fading, points from the master buffer, the phase, the hidden label, the palette.
#include <gtest/gtest.h>

#include <vector>

#include "ui/windows/about/logic/about_wave.h"

namespace qv2 {
namespace {

// A master buffer of `frames` stereo frames, every frame left + right = sum.
std::vector<s32> Buffer(u32 frames, std::int64_t sum) {
    // Samples are interleaved, left then right, so the vector holds two values per frame while the
    // `frames` passed on counts pairs.
    std::vector<s32> b;
    for (u32 f = 0; f < frames; ++f) {
        // The right channel takes what the halving leaves, so an odd sum is still exact, and
        // 0x7FFFFFFF * 2 splits into two values that each just fit an s32.
        const auto left = static_cast<s32>(sum / 2);
        b.push_back(left);
        b.push_back(static_cast<s32>(sum - left));
    }
    return b;
}

int PointsIn(const AboutWave& w, int column) {
    // An index of 0 is an empty cell, so a point that has faded out is no longer counted.
    int n = 0;
    for (int r = 0; r < AboutWaveHeight; ++r) n += w.At(r, column) != 0;
    return n;
}

TEST(AboutWave, TheBrightnessTableRampsUpAndMirrors) {
    const auto& b = AboutBrightness();
    const std::vector<u8> head{1, 2, 4, 6, 8, 9, 10, 10, 11, 11, 12, 12, 12, 12};
    for (std::size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ(b[i], head[i]) << i;
        EXPECT_EQ(b[AboutWaveHeight - 1 - i], head[i]) << i;
    }
    // The two ends of the plateau of 15 mirror each other as the head does: 27 + 164 and 28 + 163
    // both make 191, the last row.
    EXPECT_EQ(b[27], 14);
    EXPECT_EQ(b[28], 15);
    EXPECT_EQ(b[163], 15);
    EXPECT_EQ(b[164], 14);
}

TEST(AboutWave, EachFrameDrawsOrFadesAsTheOutputAndThePhaseSay) {
    struct Case {
        const char* what;
        bool open;
        std::int64_t sum; // left + right of every frame
        u32 frames;       // frames the buffer holds
        s32 phase;
        int column; // where points appear, -1 none
        int rows;   // rows with points there
        s32 phaseAfter;
    };
    // A step of 2^20 in the sum moves the trace one column from 16, so -2^24 lands on column 0.
    // Full scale on both channels lies far to the right of the box; added in 32 bits it would wrap
    // to -2 and show up near the middle. Rows take every second frame: 100 frames fill 50.
    // Starting from 511 draws nothing and from 543 draws again, so the phase moves and wraps
    // before the points are drawn.
    const Case cases[] = {
        {"closed output: fade only", false, 0, 1024, 10, -1, 0, 11},
        {"silence draws column 16", true, 0, 1024, 10, 16, 192, 11},
        {"2^20 draws column 17", true, std::int64_t{1} << 20, 1024, 10, 17, 192, 11},
        {"two full-scale channels do not overflow", true, std::int64_t{0x7FFFFFFF} * 2, 1024, 10, -1, 0, 11},
        {"-2^24 draws column 0", true, -(std::int64_t{1} << 24), 1024, 10, 0, 192, 11},
        {"a short buffer plots only its rows", true, 0, 100, 10, 16, 50, 11},
        {"no points from 512 on", true, 0, 1024, 511, -1, 0, 512},
        {"the phase wraps at 544 to -256", true, 0, 1024, 543, 16, 192, -256},
        {"closed: no wrap", false, 0, 1024, 543, -1, 0, 544},
    };
    for (const Case& c : cases) {
        AboutWave wave;
        s32 phase = c.phase;
        const std::vector<s32> buffer = Buffer(c.frames, c.sum);
        AboutWaveFrame(wave, phase, {c.open, buffer.data(), c.frames});
        EXPECT_EQ(phase, c.phaseAfter) << c.what;
        int total = 0;
        for (int col = 0; col < AboutWaveWidth; ++col) total += PointsIn(wave, col);
        if (c.column < 0) {
            EXPECT_EQ(total, 0) << c.what;
        } else {
            EXPECT_EQ(PointsIn(wave, c.column), c.rows) << c.what;
            // The total equals the one column's count, so no point strayed into another column.
            EXPECT_EQ(total, c.rows) << c.what;
            EXPECT_EQ(wave.At(0, c.column), 1) << c.what;
            // The middle row is 96. A buffer of 100 frames ends at row 49 and leaves it empty.
            EXPECT_EQ(wave.At(AboutWaveHeight / 2, c.column), c.rows > 96 ? 15 : 0) << c.what;
        }
    }
}

TEST(AboutWave, TheFadeSlowsWithThePhase) {
    // Over 16 frames from each phase, how often every index went down by one.
    struct Case {
        s32 phase;
        int fades;
    };
    // From 240 the 16 frames end at phase 256 and each one still fades; the slower rates begin
    // past that.
    for (const Case c : {Case{-256, 16}, Case{240, 16}, Case{256, 6}, Case{264, 3}, Case{272, 2}}) {
        AboutWave wave;
        wave.pixels.fill(15);
        s32 phase = c.phase;
        // A closed output takes a null buffer with 0 frames, which leaves the fade as the one
        // thing that changes pixels.
        for (int i = 0; i < 16; ++i) AboutWaveFrame(wave, phase, {false, nullptr, 0});
        // Sixteen fades from 15 stop at 0 and do not wrap, so the largest drop that can be seen is
        // 15.
        EXPECT_EQ(15 - wave.At(5, 5), std::min(c.fades, 15)) << c.phase;
    }
}

TEST(AboutWave, TheLabelAppearsAtFrame3333AndTheCountStartsAgain) {
    AboutWave wave;
    s32 phase = 0;
    // Stops one call short, so that the next call is the one that reaches AboutLabelFrame.
    for (int i = 0; i < AboutLabelFrame - 1; ++i) AboutWaveFrame(wave, phase, {false, nullptr, 0});
    EXPECT_FALSE(wave.labelShown);
    AboutWaveFrame(wave, phase, {false, nullptr, 0});
    EXPECT_TRUE(wave.labelShown);
    EXPECT_EQ(wave.frames, 0);
    AboutWaveFrame(wave, phase, {false, nullptr, 0});
    // The label is a latch: the frame count restarts at 0, but later frames leave the label on.
    EXPECT_TRUE(wave.labelShown);
}

TEST(AboutWave, ThePaletteRampsFromTheFaceToTheTrackOffColourByACube) {
    // The components differ by 0xD0 - 0x10 = 192, the factor in the sums below.
    const auto p = AboutPalette(0x101010, 0xD0D0D0);
    EXPECT_EQ(p[0], 0x101010u); // the face itself
    EXPECT_EQ(p[15], 0xD0D0D0u);
    // i = 1: (1/15)^3 * 192 = 0.0569 -> 0; i = 5: 192 / 27 = 7.11 -> 7; i = 14: 0.813 * 192 = 156.1 -> 156.
    EXPECT_EQ(p[1], 0x101010u);
    EXPECT_EQ(p[5], 0x171717u);
    EXPECT_EQ(p[14], 0xACACACu);
    // A darker B lowers the components.
    EXPECT_EQ(AboutPalette(0xFFFFFF, 0)[14], 0xFFFFFFu - 0xCFCFCFu);
}

} // namespace
} // namespace qv2
