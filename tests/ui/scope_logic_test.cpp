// The logo area's pure rules: scope rows and read windows, the track-scope layout and hits, the plain-press
// rule, what a press does, the display-control notice and the time accounting.
#include <gtest/gtest.h>

#include <vector>

#include "core/audio_settings.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "ui/main/displays/scope_logic.h"
#include "ui/main/displays/time_logic.h"

namespace qv2 {
namespace {

// An output row is 32 minus the sample divided by 2^19 and rounded, held within 0 to 63. So 33
// units up would be row -1 and gives 0, and 32 units down would be row 64 and gives 63.
TEST(ScopeLogic, RowsAtTheClamps) {
    EXPECT_EQ(OutputScopeRow(0), 32);
    EXPECT_EQ(OutputScopeRow(s64{1} << 18), 31) << "bit 18 rounds up";
    EXPECT_EQ(OutputScopeRow(s64{33} << 19), 0);
    EXPECT_EQ(OutputScopeRow(-(s64{32} << 19)), 63);
    // In 32 bits this doubled peak would wrap to -2 and land near the middle row instead of the
    // top.
    EXPECT_EQ(OutputScopeRow(s64{0x7FFFFFFF} * 2), 0) << "L + R in 64 bits";
    EXPECT_EQ(OutputScopeRow(s64{-0x7FFFFFFF - 1} * 2), 63);
    // Track rows follow the same rule with 16 as the middle, 2^18 to a row and 31 as the last row.
    EXPECT_EQ(TrackScopeRow(0), 16);
    EXPECT_EQ(TrackScopeRow(s64{17} << 18), 0);
    EXPECT_EQ(TrackScopeRow(-(s64{16} << 18)), 31);
}

TEST(ScopeLogic, FadingKeepsOrDropsTheHighlight) {
    std::vector<u8> p(ScopeBytes, 0);
    p[0] = 0x0F;
    p[1] = 0x08;
    p[2] = 3;
    // With the flag true, only the low three bits count down to zero: 0x0F becomes 0x0E, and 0x08
    // has nothing left to lose.
    FadeOutputScope(p.data(), true);
    EXPECT_EQ(p[0], 0x0E);
    EXPECT_EQ(p[1], 0x08) << "bit 3 kept";
    EXPECT_EQ(p[2], 2);
    p[0] = 8;
    // Here bit 3 is part of the number, so 8 goes down to 7, where FadeOutputScope would have kept
    // it.
    FadeTrackScopes(p.data(), true);
    EXPECT_EQ(p[0], 7) << "mode 3 fades through the plain intensities";
    // Without fading, the value 7 is cleared in one step.
    FadeTrackScopes(p.data(), false);
    EXPECT_EQ(p[0], 0);
}

TEST(ScopeLogic, OutputTraceReadsAtMostTheBuffer) {
    std::vector<u8> p(ScopeBytes, 0);
    // Each frame takes two values, left and right, hence twice the 100 frames.
    std::vector<s32> master(2 * 100, 0);
    DrawOutputTrace(p.data(), master.data(), 100);
    // Silence is drawn on row 32, and column 99 belongs to the last of the 100 frames.
    EXPECT_EQ(p[32 * ScopeWidth + 99], 7);
    EXPECT_EQ(p[32 * ScopeWidth + 100], 0) << "only FramesPerBuffer columns";
    // A missing buffer must be accepted; the test passes here simply by not crashing.
    DrawOutputTrace(p.data(), nullptr, 256);
}

TEST(ScopeLogic, LayoutAndHitsOfFiveTracks) {
    // Five tracks need two rows, so three go in a row and each cell is 256 / 3 = 85 wide. Track 3
    // then opens the second row at y 32.
    const ScopeLayout l = ScopeLayoutFor(5);
    EXPECT_EQ(l.perRow, 3);
    EXPECT_EQ(l.cellWidth, 85);
    EXPECT_EQ(ScopeCellOf(3, l).x, 0);
    EXPECT_EQ(ScopeCellOf(3, l).y, 32);
    // 100 / 85 is column 1 and y 40 is the second row: 3 + 1 = 4. At x 200 the column is 2, which
    // would be track 5.
    EXPECT_EQ(ScopeTrackAt(100, 40, 5), 4);
    EXPECT_EQ(ScopeTrackAt(200, 40, 5), -1) << "track 5 does not exist";
    EXPECT_EQ(ScopeTrackAt(10, 10, 5), 0);
    // The corner belongs to no track even when 32 tracks fill the area; the same x at y 40 still
    // hits track 31.
    EXPECT_EQ(ScopeTrackAt(255, 60, 32), -1) << "the hot spot";
    EXPECT_EQ(ScopeTrackAt(255, 40, 32), 31) << "256 div 16 = 16: column 15 of the bottom row";
    EXPECT_EQ(ScopeLayoutFor(1).perRow, 1);
}

// Columns read two frames apart, so 84 columns span 2 * 83 + 1 = 167 frames. The window starts 85
// frames before the position, 1000 - 85 = 915, and is shifted whole when it would leave the ring.
TEST(ScopeLogic, ReadWindowsStayInsideTheRing) {
    // w = 85: 84 columns over 167 frames.
    EXPECT_EQ(TrackTraceWindow(1000, 4096, 85).first, 915u);
    EXPECT_EQ(TrackTraceWindow(10, 4096, 85).first, 0u) << "not before the ring's start";
    EXPECT_EQ(TrackTraceWindow(4090, 4096, 85).first, 4096u - 167u) << "not past its end";
    EXPECT_EQ(TrackTraceWindow(4090, 4096, 85).columns, 84);
    const TraceWindow short_ = TrackTraceWindow(50, 100, 256);
    EXPECT_EQ(short_.columns, 50) << "a ring shorter than the cell gives fewer columns";
    EXPECT_EQ(short_.first, 0u);
    // The last column reads frame 2 * 49 = 98, still inside a ring of 100.
    EXPECT_LE(short_.first + 2u * (short_.columns - 1), 99u);
    EXPECT_EQ(TrackTraceWindow(0, 0, 16).columns, 0);
}

TEST(ScopeLogic, PressActions) {
    // A press is plain with all five flags false; one true flag is enough to spoil it, shown for
    // the first, the fourth and the fifth.
    EXPECT_TRUE(PlainPress(false, false, false, false, false));
    EXPECT_FALSE(PlainPress(true, false, false, false, false));
    EXPECT_FALSE(PlainPress(false, false, false, true, false));
    EXPECT_FALSE(PlainPress(false, false, false, false, true));
    using A = LogoAction;
    using B = LogoButton;
    // Track -1 means that the press hit no track. The track and the plain flag matter in mode 3: a
    // press that isn't plain gives SoloOrReset there, and the middle button gives it even when
    // plain.
    const struct {
        int mode;
        B button;
        int track;
        bool plain;
        A action;
    } cases[] = {
        {1, B::Right, -1, true, A::NextMode},    {3, B::Right, -1, true, A::NextMode},
        {3, B::Right, 4, true, A::ToggleArmed},  {3, B::Right, 4, false, A::SoloOrReset},
        {3, B::Left, 2, true, A::MuteOrSolo},    {3, B::Left, 2, false, A::SoloOrReset},
        {3, B::Middle, 2, true, A::SoloOrReset}, {3, B::Middle, -1, true, A::None},
        {2, B::Middle, 2, true, A::None},        {2, B::Left, 2, true, A::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogoPressAction(c.mode, c.button, c.track, c.plain), c.action) << c.mode << " " << c.track;
    // In mode 1 a point such as (5, 5) is enough, but in mode 3 that point lies on a track, so
    // only the corner opens the box.
    EXPECT_TRUE(LogoDoubleClickOpensAbout(1, 5, 5));
    EXPECT_FALSE(LogoDoubleClickOpensAbout(3, 5, 5));
    EXPECT_TRUE(LogoDoubleClickOpensAbout(3, 250, 60));
}

TEST(ScopeLogic, DisplayControlNotice) {
    // The high byte chooses what the notice sets, 1 for the mode and 2 for the fading, and the low
    // byte holds the value. Other kinds, such as 5, leave both empty.
    EXPECT_EQ(DecodeDisplayControl(0x0103).mode, 3);
    EXPECT_EQ(DecodeDisplayControl(0x0103).fade, std::nullopt);
    // False differs from an empty value here: it turns fading off, while nullopt leaves it alone.
    EXPECT_EQ(DecodeDisplayControl(0x0200).fade, false);
    EXPECT_EQ(DecodeDisplayControl(0x0201).fade, true);
    EXPECT_EQ(DecodeDisplayControl(0x0500).mode, std::nullopt);
    EXPECT_EQ(DecodeDisplayControl(0x0500).fade, std::nullopt);
}

TEST(TimeLogic, SixteenRowsAtSpeedSixShowOneSecond) {
    InitSongModel();
    Speed = 6;
    LPB = 4;
    SamplesPerTick = 882;
    ElapsedTime t;
    // 16 rows of 6 ticks of 882 samples are 84672 samples, or 1.92 seconds at 44100 Hz; the
    // display cuts this to 1.
    EXPECT_EQ(t.Update(0, 16, 44100), 16u * 6 * 882);
    const MinutesSeconds shown = ShownTime(t.elapsed(), 44100);
    EXPECT_EQ(shown.minutes, 0);
    EXPECT_EQ(shown.seconds, 1);
    EXPECT_EQ(t.Update(0, 20, 44100), 20u * 6 * 882) << "advancing adds the rows between";
    EXPECT_EQ(t.Update(0, 4, 44100), 4u * 6 * 882) << "moving back restarts";
    EXPECT_EQ(t.Update(1, 0, 44100), 64u * 6 * 882) << "the whole first pattern before the second position";
    // 3661 seconds are one hour, one minute and one second, of which the minutes field shows just
    // the 1.
    EXPECT_EQ(ShownTime(3661u * 44100, 44100).minutes, 1) << "hours dropped";
    // The song model is global, so it is cleared for the tests that follow.
    ClearModule(ClearAll);
}

} // namespace
} // namespace qv2
