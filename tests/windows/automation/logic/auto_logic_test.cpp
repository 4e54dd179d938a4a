// The automation window's rules without a widget: ranges and the parameter lists of song, drum and master
// tracks, the slot rule, Enabled with its block and effect slot, the clipboard (Cut keeps the bit, Paste sets
// it and rescales), presets, the value edit, the commands' conditions, the Tab cycle, the strip and the
// box's mappings.
#include <gtest/gtest.h>

#include <cstring>

#include "core/song_state.h"
#include "engine/track_fx/track_effects.h"
#include "ui/windows/automation/logic/auto_edits.h"
#include "ui/windows/automation/logic/auto_geometry.h"
#include "ui/windows/automation/logic/auto_slots.h"

namespace qv2 {
namespace {

// Works on the global song state directly. TearDown clears the clipboard alone, so each test frees
// the blocks it made.
class AutoLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        FxInitRegistry();
        NumTracks = 4;
        DrumsEnabled = 0;
        PatternRows[2] = 64;
        AutomationClipboard.reset();
    }
    void TearDown() override { AutomationClipboard.reset(); }
};

TEST_F(AutoLogicTest, RangesAndLists) {
    AutomationEffect[2][1] = 1; // Delay
    EXPECT_EQ(RangeOf(2, 1, 8).max, 65535);
    // The master's volume stops at 32768, half the song track's range.
    EXPECT_EQ(RangeOf(2, MasterTrack, 8).max, 32768);
    EXPECT_EQ(RangeOf(2, 1, 8).defaultValue, 32768);
    EXPECT_EQ(RangeOf(2, 1, 1).max, 127) << "Delay's Depth";
    EXPECT_EQ(RangeOf(2, 1, 10).min, 100);
    EXPECT_EQ(RangeOf(2, 1, 10).max, 11000);
    // With no slot the range is empty, 0 to 0, and the same holds below for an effect that can't
    // be read.
    EXPECT_EQ(RangeOf(2, 1, NoSlot).max, 0);
    AutomationEffect[2][1] = 70; // from an extension's file: reads as slot 0
    EXPECT_EQ(AutomatedEffect(2, 1), 0);
    EXPECT_EQ(RangeOf(2, 1, 1).max, 0);

    // An effect is set on the master to show that its parameters are still left out.
    AutomationEffect[2][MasterTrack] = 1;
    const std::vector<ParamEntry> master = ParameterList(2, MasterTrack);
    ASSERT_EQ(master.size(), 1u) << "the master offers only Volume";
    EXPECT_EQ(master[0].name, "Volume");
    AutomationEffect[2][33] = 3; // Filter: Type, Cutoff, Resonance, Width
    const std::vector<ParamEntry> drum = ParameterList(2, 33);
    ASSERT_EQ(drum.size(), 5u) << "a drum track: Volume and the effect's parameters";
    EXPECT_EQ(drum[1].name, "Type");
    EXPECT_EQ(drum[4].slot, 3);
    AutomationEffect[2][0] = 2; // Stereo Delay: its waveform has Min = Max
    const std::vector<ParamEntry> song = ParameterList(2, 0);
    // Volume, then five parameters of the effect, then the four that a drum track lacks; these
    // start at index 6 and end with slot 13.
    ASSERT_EQ(song.size(), 1u + 5u + 4u);
    EXPECT_EQ(song[6].name, "Coupure de l'instrument") << "the French interface's name";
    EXPECT_EQ(song[9].slot, 13);
}

TEST_F(AutoLogicTest, SlotRuleAndTabCycle) {
    // Bits 1, 3 and 9 are set and the current slot, 3, is among them, so it stays.
    EXPECT_EQ(SlotAfterSync(0b1000001010, 3), 3);
    // Slot 3 is not set here; of bits 1 and 8, slot 8 goes before the lower one.
    EXPECT_EQ(SlotAfterSync(0b100000010, 3), 8);
    // Without bit 8 the lowest set bit wins: 1 out of 1 and 10.
    EXPECT_EQ(SlotAfterSync(0b10000000010, 3), 1);
    EXPECT_EQ(SlotAfterSync(0, 3), NoSlot);
    EXPECT_EQ(SlotAfterSync(0b10, NoSlot), 1);
    DrumsEnabled = 1;
    std::vector<int> cycle{0};
    // Thirteen steps for 4 song tracks, the master (40) and 8 drum tracks, so the last step is
    // back at 0.
    for (int i = 0; i < 13; ++i) cycle.push_back(NextAutomationTrack(cycle.back(), true));
    EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3, 40, 32, 33, 34, 35, 36, 37, 38, 39, 0}));
    // Backwards from the first track goes to the end, and 32 goes back to the master, which sits
    // between song and drum tracks.
    EXPECT_EQ(NextAutomationTrack(0, false), 39);
    EXPECT_EQ(NextAutomationTrack(32, false), 40);
    DrumsEnabled = 0;
    EXPECT_EQ(NextAutomationTrack(40, true), 0);
    EXPECT_EQ(NextAutomationTrack(35, true), 0) << "a track outside the cycle starts it";
}

TEST_F(AutoLogicTest, EnabledTakesTheTracksEffectOnlyWhenItWasZero) {
    TrackSettings[1].EffectSlot = 4;
    AutomationEffect[2][1] = 0;
    ASSERT_TRUE(EnableAutomationSlot(2, 1, 8));
    ASSERT_NE(AutomationData[2][1], nullptr);
    EXPECT_EQ(AutomationEffect[2][1], 4u);
    EXPECT_EQ(AutomationMask[2][1], 1u << 8);
    TrackSettings[3].EffectSlot = 4;
    AutomationEffect[2][3] = 2;
    ASSERT_TRUE(EnableAutomationSlot(2, 3, 0));
    // The automation already had effect 2, so the track's 4 does not replace it.
    EXPECT_EQ(AutomationEffect[2][3], 2u);
    EXPECT_FALSE(DisableAutomationSlot(2, 1, 3)) << "another slot's bit: the mask stays";
    // True says that the mask is now empty. The block is still there, so RestoreAutomationSlot can
    // put the bit back if the user answers No.
    EXPECT_TRUE(DisableAutomationSlot(2, 1, 8));
    RestoreAutomationSlot(2, 1, 8);
    EXPECT_EQ(AutomationMask[2][1], 1u << 8);
    // Frees the block and clears the mask together; pointers or references into the block end
    // here.
    FreeAutomationBlock(2, 1);
    EXPECT_EQ(AutomationData[2][1], nullptr);
    EXPECT_EQ(AutomationMask[2][1], 0u);
    FreeAutomationBlock(2, 3);
}

TEST_F(AutoLogicTest, ClipboardCutKeepsTheBitPasteSetsItAndRescales) {
    AutomationEffect[2][1] = 1;
    ASSERT_TRUE(EnableAutomationSlot(2, 1, 1)); // Depth 0..127
    // Points into the block, so it sees the cut below directly and is valid until the block is
    // freed.
    TAutomationEnvelope& depth = *AutomationEnvelope(2, 1, 1);
    depth.PointCount = 3;
    depth.Points[0] = {0, 0};
    depth.Points[1] = {32, 127};
    depth.Points[2] = {64, 64};
    EXPECT_FALSE(PasteAutomation(2, 1, 8)) << "nothing to paste";
    ASSERT_TRUE(CutAutomation(2, 1, 1));
    EXPECT_EQ(depth.PointCount, 0u);
    EXPECT_NE(AutomationMask[2][1] & (1u << 1), 0u) << "Cut keeps the bit";
    ASSERT_TRUE(AutomationClipboard);
    // The clipboard keeps the row count and range of its source, which pasting needs to rescale.
    EXPECT_EQ(AutomationClipboard->Rows, 64);
    EXPECT_EQ(AutomationClipboard->MaxY, 127);
    PatternRows[5] = 128;
    // Lines double, from 64 rows to 128, and values go from 0..127 to 0..65535: the point (32,
    // 127) becomes (64, 65535).
    ASSERT_TRUE(PasteAutomation(5, 2, 8)); // onto Volume of another pattern and track
    EXPECT_NE(AutomationMask[5][2] & (1u << 8), 0u) << "Paste sets the bit";
    const TAutomationEnvelope& volume = *AutomationEnvelope(5, 2, 8);
    ASSERT_EQ(volume.PointCount, 3u);
    EXPECT_EQ(volume.Points[1].Line, 64);
    EXPECT_EQ(volume.Points[1].Value, 65535);
    EXPECT_EQ(volume.Points[2].Line, 128);
    EXPECT_EQ(volume.Points[2].Value, 33026); // 65535 − 63 × 65535 / 127, rounded
    FreeAutomationBlock(2, 1);
    FreeAutomationBlock(5, 2);
}

TEST_F(AutoLogicTest, Presets) {
    AutomationEffect[2][1] = 1;
    ASSERT_TRUE(ApplyAutomationPreset(2, 1, 1, AutomationPreset::LogIn)); // 0..127 over 64 rows
    const TAutomationEnvelope& e = *AutomationEnvelope(2, 1, 1);
    // Sixteen equal steps give 17 points, 4 rows apart over 64 rows, so point 8 is at row 32.
    ASSERT_EQ(e.PointCount, 17u);
    EXPECT_EQ(e.Points[0].Line, 0);
    EXPECT_EQ(e.Points[0].Value, 0);
    EXPECT_EQ(e.Points[8].Line, 32);
    // In numbers 0.632 * 127 / 2.350 = 34.2, well under the 63 of a straight line.
    EXPECT_EQ(e.Points[8].Value, 34); // trunc((1 − 1/e) × 127 / (e − 1/e))
    EXPECT_EQ(e.Points[16].Line, 64);
    EXPECT_EQ(e.Points[16].Value, 127) << "the end point is exactly the maximum";
    ASSERT_TRUE(ApplyAutomationPreset(2, 1, 8, AutomationPreset::LogOut));
    const TAutomationEnvelope& v = *AutomationEnvelope(2, 1, 8);
    EXPECT_EQ(v.Points[0].Value, 65535);
    EXPECT_EQ(v.Points[16].Value, 0);
    // A preset replaces what the slot held: 17 points become 2, and `v` still refers to the same
    // envelope.
    ASSERT_TRUE(ApplyAutomationPreset(2, 1, 8, AutomationPreset::LinearOut));
    EXPECT_EQ(v.PointCount, 2u);
    EXPECT_EQ(v.Points[1].Line, 64);
    EXPECT_EQ(v.Points[1].Value, 0);
    PatternRows[3] = 8; // fewer rows than points: rows stay strictly increasing
    ASSERT_TRUE(ApplyAutomationPreset(3, 1, 8, AutomationPreset::LogIn));
    const TAutomationEnvelope& s = *AutomationEnvelope(3, 1, 8);
    // Eight rows have room for 9 different lines, 0 to 8, so the 17 points shrink to 9.
    EXPECT_EQ(s.PointCount, 9u);
    for (u32 i = 1; i < s.PointCount; ++i) EXPECT_LT(s.Points[i - 1].Line, s.Points[i].Line);
    EXPECT_EQ(s.Points[8].Line, 8);
    EXPECT_EQ(s.Points[8].Value, 65535);
    FreeAutomationBlock(2, 1);
    FreeAutomationBlock(3, 1);
}

TEST_F(AutoLogicTest, ValueEditAndCommands) {
    // Half of 65535 is 32767.5, cut to 32767.
    EXPECT_EQ(AutomationEditValue("50%", 0, 65535), 32767);
    EXPECT_EQ(AutomationEditValue("70000", 0, 65535), 65535);
    // A percentage over 100 is clamped to the maximum, and the plain 12 below is raised to the
    // minimum.
    EXPECT_EQ(AutomationEditValue("150 %", 100, 11000), 11000);
    EXPECT_EQ(AutomationEditValue("12", 100, 11000), 100);
    AutomationCommands c = AllowedAutomationCommands(2, 1, NoSlot, false);
    EXPECT_FALSE(c.load || c.save || c.cut || c.copy || c.paste);
    c = AllowedAutomationCommands(2, 1, 8, false);
    // Loading is allowed without a block because it makes one; saving needs one to read from.
    EXPECT_TRUE(c.load);
    EXPECT_FALSE(c.save) << "no block";
    ASSERT_TRUE(EnableAutomationSlot(2, 1, 10));
    c = AllowedAutomationCommands(2, 1, 10, false);
    EXPECT_FALSE(c.load) << "an envelope file cannot carry slot 10";
    EXPECT_FALSE(c.save);
    // Copying goes through the clipboard and not a file, so slot 10 is no obstacle.
    EXPECT_TRUE(c.copy);
    c = AllowedAutomationCommands(2, 1, 10, true);
    EXPECT_FALSE(c.copy) << "not in scale mode";
    FreeAutomationBlock(2, 1);
}

TEST_F(AutoLogicTest, StripAndBox) {
    NumTracks = 16;
    DrumsEnabled = 1;
    const std::vector<StripButton> strip = LayoutStrip(300);
    // The master, 8 drum tracks and 16 song tracks make 25.
    ASSERT_EQ(strip.size(), 25u);
    EXPECT_EQ(strip[0].track, MasterTrack);
    EXPECT_EQ(strip[1].track, 32);
    EXPECT_EQ(strip[1].x, 56);
    EXPECT_EQ(strip[10].y, 0);
    EXPECT_EQ(strip[11].y, 16) << "wrapped";
    EXPECT_EQ(StripTrackAt(strip, 60, 3), 32);
    EXPECT_EQ(StripTrackAt(strip, 10, 3), MasterTrack);
    // Three lines of buttons, each 16 high.
    EXPECT_EQ(StripHeight(strip), 48);

    // The margin of 4 on each side leaves 400 by 200 pixels: 50 / 400 of 64 rows is row 8, and 100
    // / 200 of the height is half the range. y grows downwards, so the value falls as y rises.
    const EnvelopeCoords c = BoxToEnvelope(4 + 50, 4 + 100, 408, 208, 64, 0, 65535);
    EXPECT_FLOAT_EQ(c.row, 8.0f);
    EXPECT_NEAR(c.value, 65535 - 100 * 65535 / 200.0, 1);
    // Left of the box and below it: both coordinates are clamped to the nearest edge.
    const EnvelopeCoords clamped = BoxToEnvelope(-40, 500, 408, 208, 64, 0, 127);
    EXPECT_EQ(clamped.row, 0);
    EXPECT_EQ(clamped.value, 0);
    EXPECT_EQ(PlayLineX(32, 0, 6, 64, 408), 204);
    // Tick 3 of 6 is half a row: 32.5 / 64 * 400 = 203.1, plus the margin of 4, gives 207.
    EXPECT_EQ(PlayLineX(32, 3, 6, 64, 408), 207);
    EXPECT_EQ(PlayLineX(32, 0, 0, 64, 408), 204) << "Speed 0 counts as 1";
}

} // namespace
} // namespace qv2
