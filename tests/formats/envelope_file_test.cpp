// Envelope files: instrument envelopes and automation envelopes, each loaded into either kind of target.
#include <gtest/gtest.h>

#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/native/envelope_file.h"
#include "fuzz/file_fuzzing.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::FileTest;
using test::Val;

TEST_F(FileTest, AnInstrumentEnvelopeComesBackAndRebuildsItsTable) {
    InstrumentEnvelopes[3][EnvPanning] = {EnvOn | EnvLoop, 2, 0, 0, 1, {}, {{0, 0}, {20, 64}}};
    ASSERT_TRUE(SaveEnvelopeFile(path("e.qve"), 3, EnvPanning, EnvelopeTargetInstrument));
    Bytes expected;
    // The last two words pack three 16-bit numbers: the high half of the first is the length,
    // 0x0140 = 320, and the second holds the lowest value, 0, in its low half and the highest, 64,
    // in its high half.
    expected.tag("QVE2").u16v(1).record(InstrumentEnvelopes[3][EnvPanning]).u32v(0x01400000).u32v(0x00400000);
    EXPECT_EQ(test::ReadBytes(path("e.qve")), expected.v);
    // 4 bytes of magic, 2 of kind, a 72-byte envelope record and the 8 bytes of ranges.
    EXPECT_EQ(expected.size(), 86u);
    test::WriteFuzzSeed("fuzz_envelope_file", "instrument",
                        fuzz::SelectorAndFile(EnvelopeTargetInstrument, expected.v));

    // Loads into instrument 9, not 3 where it was saved from, so the end and the table checked
    // below must come from the load. The last point, (20, 64), gives the end 20 and the table
    // value 64 there.
    ASSERT_TRUE(LoadEnvelopeFile(path("e.qve"), 9, EnvPanning, EnvelopeTargetInstrument));
    EXPECT_EQ(InstrumentEnvelopes[9][EnvPanning].Flags, EnvOn | EnvLoop);
    EXPECT_EQ(Val(PanningEnvelopeEnd[9]), 20);
    EXPECT_EQ(PanningEnvelopeTables[9][20], 64);
    EXPECT_TRUE(hooks.called("instrumentEnvelopesChanged"));
}

TEST_F(FileTest, AnAutomationEnvelopeKeepsTheEditorsRanges) {
    AutomationData[2][5] = AllocAutomationBlock();
    // One mask bit per slot: bit 3 goes with Slots[3].
    AutomationMask[2][5] = 1 << 3;
    AutomationData[2][5]->Slots[3] = {2, {{0, 100}, {63, 4000}}};
    ASSERT_TRUE(SaveEnvelopeFile(path("a.qve"), 2, 5, 3, {64, 100, 11000}));
    const std::vector<u8> f = test::ReadBytes(path("a.qve"));
    // 4 bytes of magic, 2 of kind, 260 for the slot (a 4-byte count and 64 points of 4 bytes) and
    // 8 of ranges.
    ASSERT_EQ(f.size(), 274u);
    test::WriteFuzzSeed("fuzz_envelope_file", "automation", fuzz::SelectorAndFile(3, f));
    const Bytes tail = Bytes().u32v(64u << 16).u32v(100 | 11000u << 16);
    EXPECT_TRUE(std::equal(tail.v.begin(), tail.v.end(), f.end() - 8));

    // No block is allocated here for this target, so the loader has to provide one and set the bit
    // of slot 8.
    ASSERT_TRUE(LoadEnvelopeFile(path("a.qve"), 7, 40, 8));
    EXPECT_EQ(AutomationMask[7][40], 1u << 8);
    EXPECT_EQ(Val(AutomationData[7][40]->Slots[8].Points[1].Value), 4000);
    EXPECT_TRUE(hooks.called("automationEnvelopeChanged"));
}

TEST_F(FileTest, AnInstrumentEnvelopeFileGivesAnAutomationSlotItsPoints) {
    InstrumentEnvelopes[1][EnvVolume] = {EnvOn, 3, 0, 0, 0, {}, {{0, 64}, {4, 32}, {8, 0}}};
    ASSERT_TRUE(SaveEnvelopeFile(path("e.qve"), 1, EnvVolume, EnvelopeTargetInstrument));
    AutomationData[0][2] = AllocAutomationBlock();
    // A marker past the 16 points an instrument file holds, to show that the load leaves the rest
    // of the slot alone. The mask is not set here either, so its bit 3 must come from the load.
    AutomationData[0][2]->Slots[3].Points[20] = {9, 9};
    ASSERT_TRUE(LoadEnvelopeFile(path("e.qve"), 0, 2, 3));
    EXPECT_EQ(AutomationMask[0][2], 1u << 3);
    const TAutomationEnvelope& e = AutomationData[0][2]->Slots[3];
    EXPECT_EQ(Val(e.PointCount), 3u);
    EXPECT_EQ(Val(e.Points[1].Line), 4);
    EXPECT_EQ(Val(e.Points[2].Value), 0);
    EXPECT_EQ(Val(e.Points[20].Line), 9); // beyond the 16 points of the file: as it was

    // An automation file has nothing for an instrument.
    ASSERT_TRUE(SaveEnvelopeFile(path("a.qve"), 0, 2, 3));
    // Another marker: the refused load must leave the envelope untouched, and it fails without a
    // message box.
    InstrumentEnvelopes[1][EnvPitch].PointCount = 5;
    EXPECT_FALSE(LoadEnvelopeFile(path("a.qve"), 1, EnvPitch, EnvelopeTargetInstrument));
    EXPECT_EQ(InstrumentEnvelopes[1][EnvPitch].PointCount, 5);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FileTest, EnvelopeFilesAreClampedOrRefused) {
    Bytes big;
    // The kind 0 is an automation envelope. Its count of 1000 must come down to the 64 points a
    // slot has room for.
    big.tag("QVE2").u16v(0).u32v(1000).zeros(256).zeros(8);
    test::WriteBytes(path("big.qve"), big.v);
    ASSERT_TRUE(LoadEnvelopeFile(path("big.qve"), 0, 0, 0));
    EXPECT_EQ(Val(AutomationData[0][0]->Slots[0].PointCount), 64u);

    Bytes wild;
    // The magic is accepted in lower case. The count of 40 is cut to 16 points, and the loop end
    // of 30 to 15, the index of the last point.
    wild.tag("qve2").u16v(1).u8v(1).u8v(40).u8v(30).u8v(30).u8v(30).zeros(3).zeros(64).zeros(8);
    test::WriteBytes(path("wild.qve"), wild.v);
    ASSERT_TRUE(LoadEnvelopeFile(path("wild.qve"), 2, EnvFilter, EnvelopeTargetInstrument));
    EXPECT_EQ(InstrumentEnvelopes[2][EnvFilter].PointCount, 16);
    EXPECT_EQ(InstrumentEnvelopes[2][EnvFilter].LoopEnd, 15);

    // Only 10 of the record's 72 bytes are there, which is reported as a read error.
    test::WriteBytes(path("cut.qve"), Bytes().tag("QVE2").u16v(1).zeros(10).v);
    EXPECT_FALSE(LoadEnvelopeFile(path("cut.qve"), 2, EnvVolume, EnvelopeTargetInstrument));
    EXPECT_EQ(boxes(), std::vector<std::string>{Msg[MsgReadError]});
    // The body is long enough, 72 + 8 bytes, so the refusal can only come from the magic. The box
    // of the cut file is still in the list, hence back() below.
    test::WriteBytes(path("other.qve"), Bytes().tag("QVP2").u16v(1).zeros(80).v);
    EXPECT_FALSE(LoadEnvelopeFile(path("other.qve"), 2, EnvVolume, EnvelopeTargetInstrument));
    EXPECT_EQ(boxes().back(), Msg[MsgInvalidFormat]);

    // A target that is neither: the saver writes the magic alone.
    ASSERT_TRUE(SaveEnvelopeFile(path("none.qve"), 0, 0, 20));
    EXPECT_EQ(test::ReadBytes(path("none.qve")), Bytes().tag("QVE2").v);
}

} // namespace
} // namespace qv2
