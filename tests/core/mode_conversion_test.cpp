// Module mode conversion: the cell rules of both directions, samples and instruments, the open cases (more
// than 16 slots, more than 256 XM samples, instruments above 128), the no-stale-sample rule, and the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/audio_settings.h"
#include "core/cell_conversion.h"
#include "core/mode_conversion.h"
#include "core/play_state.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Compares all bytes of the two cells, so a field left unset by a conversion fails as well as a
// wrong one.
bool sameXM(const TXMPatternCell& a, const TXMPatternCell& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool sameNative(const TPatternCell& a, const TPatternCell& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Volumes 0x10..0x90 stand for 0..128 in a native cell, and 0x10..0x50 stand for 0..64 in an XM
// cell. 0x50 is 64, which halves to 32 and is written as 0x30. The high byte of the native Param
// is the effect and the low byte its parameter, so 0x0A04 splits into 0x0A and 0x04. The panning
// 40 has no place in an XM cell and is lost.
TEST(CellConversion, NativeToXM) {
    struct Case {
        TPatternCell from;
        TXMPatternCell to;
    };
    const Case cases[] = {
        {{49, 2, 0x50, 40, 0, 0x0A04}, {49, 2, 0x30, 0x0A, 0x04}}, // the Part's cell
        {{49, 2, 0x50, 0, 0x10, 0x0102}, {49, 2, 0x30, 0, 0}},     // native-only effect dropped
        {{97, 0, 0x90, 0, 0, 0}, {97, 0, 0x50, 0, 0}},             // volume 128 -> 64
        {{1, 1, 0x10, 0, 0, 0x2301}, {1, 1, 0x10, 0x23, 0x01}},    // the last XM effect
        {{1, 1, 0xA5, 0, 0, 0x2401}, {1, 1, 0, 0, 0}},             // slide and an unknown effect
    };
    // The volume names the failing case. The cast to int prints it as a number, since a byte would
    // print as a character.
    for (const Case& c : cases) EXPECT_TRUE(sameXM(NativeCellToXM(c.from), c.to)) << int(c.from.Volume);
}

// The volume rule runs the other way here: 0x30 is 32, which doubles to 64 and becomes 0x50.
// Effect and parameter join into one Param even when the volume column has nothing to convert, as
// the 0xF2 case shows.
TEST(CellConversion, XMToNative) {
    struct Case {
        TXMPatternCell from;
        TPatternCell to;
    };
    // Panning 0 becomes 1 because a native panning byte of 0 is what cells without a panning
    // command hold.
    const Case cases[] = {
        {{49, 2, 0x30, 0x0A, 0x04}, {49, 2, 0x50, 0, 0, 0x0A04}},
        {{1, 1, 0xC8, 0, 0}, {1, 1, 0, 128, 0, 0}}, // set panning 8
        {{1, 1, 0xC0, 0, 0}, {1, 1, 0, 1, 0, 0}},
        {{1, 1, 0xCF, 0, 0}, {1, 1, 0, 239, 0, 0}},
        {{1, 1, 0x75, 0, 0}, {1, 1, 0xB5, 0, 0, 0}}, // volume slide up 5
        {{1, 1, 0xA3, 0, 0}, {1, 1, 0, 0, 0, 0}},    // vibrato speed
        {{1, 1, 0xF2, 0x0F, 0x03}, {1, 1, 0, 0, 0, 0x0F03}},
        {{1, 1, 0x50, 0, 0}, {1, 1, 0x90, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(sameNative(XMCellToNative(c.from), c.to)) << int(c.from.Volume);
}

// The helpers fill the global bank and XM tables directly, and the tests then convert in place and
// look at both tables. Most tests call the conversion itself; the last two go through
// SelectModuleMode with its question and its handling of the sound.
class ModeConversion : public SongTest {
protected:
    // The block comes from AllocSampleData because the conversion takes over, copies or frees what
    // the tables hold.
    static s8* data(u32 size, s8 fill) {
        s8* d = AllocSampleData(size);
        std::memset(d, fill, size);
        return d;
    }
    // Size equals Frames, so a frame is one byte. The pointer is stored without freeing an earlier
    // one, so an entry must be empty when it is filled.
    static void bankSample(int s, u32 size, s8 fill) {
        SampleHeaders[s].Size = size;
        SampleHeaders[s].Frames = size;
        SampleHeaders[s].Volume = 0x8000;
        SampleData[s].store(data(size, fill));
    }
    // The data is filled with the instrument number, so a test can tell after the renumbering
    // which instrument a bank sample came from.
    static void xmSample(int i, int k, u32 size, u8 volume = 64) {
        XMSampleHeaders[i][k].Size = size;
        XMSampleHeaders[i][k].Frames = size;
        XMSampleHeaders[i][k].Volume = volume;
        XMSampleData[i][k].store(data(size, static_cast<s8>(i)));
    }
    // The mode is set before the conversion runs. Unlike SelectModuleMode, this asks nothing and
    // leaves the sound alone.
    static void toXM() {
        ModuleMode = 1;
        ConvertToXM();
    }
    static void toNative() {
        ModuleMode = 0;
        ConvertToNative();
    }
    // A header has Size > 0 exactly when it has data, in both tables.
    static void expectNoStaleSamples() {
        // Comparing the two conditions catches both errors: a header whose data is gone, and data
        // that no header describes. The bound includes the preview sample.
        for (int s = 0; s <= PreviewSample; ++s)
            EXPECT_EQ(SampleHeaders[s].Size > 0, SampleData[s].load() != nullptr) << "bank " << s;
        for (int i = 1; i <= MaxXMInstruments; ++i)
            for (int k = 0; k < XMSamplesPerInstrument; ++k)
                EXPECT_EQ(XMSampleHeaders[i][k].Size > 0, XMSampleData[i][k].load() != nullptr)
                    << "xm " << i << "," << k;
    }
};

// Two slots share bank sample 3, so one block must become two: the first slot takes the block and
// the second gets a copy. Samples 4 and 5 are not reached from instruments 1..128 and have to be
// freed.
TEST_F(ModeConversion, NativeToXMSamples) {
    bankSample(3, 16, 7);
    bankSample(4, 8, 1); // used by no instrument 1..128
    bankSample(5, 8, 2); // used by instrument 200 only
    SampleHeaders[3].Panning = -128;
    SampleHeaders[3].BaseNote = 37;
    SampleHeaders[3].Rate = 96000;
    SampleNames[3] = "a name longer than twenty-two characters";
    Instruments[1].SlotCount = 2;
    // Sample volume and slot volume merge into one XM volume: a full 0x8000 with slot volume 128
    // gives 64, and with slot volume 64 gives 32.
    InstrumentSlots[1][0] = {3, 128, 5, {}};
    InstrumentSlots[1][1] = {3, 64, 0, {}};
    Instruments[200].SlotCount = 1;
    InstrumentSlots[200][0].Sample = 5;
    InstrumentNames[200] = "two hundred";
    // Read before the conversion, because the bank entry is empty afterwards.
    s8* original = SampleData[3].load();
    toXM();

    const TXMSampleHeader& a = XMSampleHeaders[1][0];
    const TXMSampleHeader& b = XMSampleHeaders[1][1];
    EXPECT_EQ(a.Volume, 64);
    EXPECT_EQ(b.Volume, 32);
    EXPECT_EQ(a.FineTune, 5);
    EXPECT_EQ(a.Panning, 128); // surround becomes centre
    // The unary plus passes a copy, as EXPECT_EQ would otherwise take a reference to the header's
    // field itself.
    EXPECT_EQ(+a.Rate, 48000); // halved once, an octave up
    EXPECT_EQ(a.RelativeNote, 49 - 37 + 12);
    EXPECT_EQ(XMSampleNames[1][0].str(), "a name longer than twe");
    EXPECT_EQ(XMSampleData[1][0].load(), original); // the first use takes the block
    // Asserted, since the memcmp below reads through this pointer.
    ASSERT_NE(XMSampleData[1][1].load(), nullptr);
    EXPECT_NE(XMSampleData[1][1].load(), original);
    EXPECT_EQ(std::memcmp(XMSampleData[1][1].load(), original, 16), 0);
    EXPECT_EQ(+Instruments[200].SlotCount, 0);
    EXPECT_TRUE(InstrumentNames[200].empty());
    for (int s = 0; s <= PreviewSample; ++s) EXPECT_EQ(SampleData[s].load(), nullptr);
    EXPECT_EQ(+SampleHeaders[3].Size, 0u);
    EXPECT_TRUE(SampleNames[3].empty());
    EXPECT_EQ(PattCellSize, 5u);
    expectNoStaleSamples();
}

// Slot 16 does not fit, so a note that named it plays slot 15, the last one kept. Slot 15 must
// still hold its own sample, which the fill byte 15 shows.
TEST_F(ModeConversion, NativeToXMKeeps16SlotsAndMapsTheRestTo15) {
    Instruments[1].SlotCount = 17;
    for (int k = 0; k < 17; ++k) {
        bankSample(k, 4, static_cast<s8>(k));
        InstrumentSlots[1][k] = {static_cast<u8>(k), 128, 0, {}};
    }
    // n % 17 makes the map name each of the 17 slots, the dropped one included.
    for (int n = 0; n < 96; ++n) Instruments[1].NoteMap[n] = static_cast<u8>(n % 17);
    toXM();
    EXPECT_EQ(+Instruments[1].SlotCount, 16);
    EXPECT_EQ(Instruments[1].NoteMap[16], 15);
    EXPECT_EQ(Instruments[1].NoteMap[15], 15);
    EXPECT_EQ(Instruments[1].NoteMap[14], 14);
    EXPECT_EQ(XMSampleData[1][15].load()[0], 15);
    expectNoStaleSamples(); // bank sample 16 freed (the leak checker sees it)
}

// Samples are numbered in instrument and slot order: instrument 1 gets 0..2 and instrument 2 gets
// 3. A volume up to 64 goes into the bank header, with the slot at 128: 32 gives 0x4000. A louder
// one leaves the header at 0x8000 and raises the slot: 100 gives 200, and 128 would give 256, so
// it stops at 255.
TEST_F(ModeConversion, XMToNativeSamples) {
    ModuleMode = 1;
    Instruments[1].SlotCount = 3;
    xmSample(1, 0, 8, 32);
    xmSample(1, 1, 8, 100);
    xmSample(1, 2, 8, 128);
    XMSampleHeaders[1][0].Panning = 0;
    XMSampleHeaders[1][0].RelativeNote = -12;
    XMSampleHeaders[1][0].FineTune = -3;
    XMSampleNames[1][0] = "kick";
    Instruments[2].SlotCount = 1;
    xmSample(2, 0, 4);
    xmSample(5, 3, 4);     // beyond the instrument's count: freed
    bankSample(250, 4, 1); // a stale bank entry
    toNative();

    EXPECT_EQ(+SampleHeaders[0].Volume, 0x4000);
    EXPECT_EQ(InstrumentSlots[1][0].Volume, 128);
    EXPECT_EQ(InstrumentSlots[1][0].FinePitch, -3);
    // XM panning 0 becomes -127 and not -128, as -128 is the native value for surround.
    EXPECT_EQ(SampleHeaders[0].Panning, -127);
    // The base note is 49 minus the relative note: 49 + 12 = 61.
    EXPECT_EQ(SampleHeaders[0].BaseNote, 61);
    EXPECT_EQ(+SampleHeaders[0].BeatLength, 21168);
    EXPECT_EQ(SampleNames[0].str(), "kick");
    EXPECT_EQ(+SampleHeaders[1].Volume, 0x8000);
    EXPECT_EQ(InstrumentSlots[1][1].Volume, 200);
    EXPECT_EQ(InstrumentSlots[1][2].Volume, 255);
    EXPECT_EQ(InstrumentSlots[2][0].Sample, 3);
    EXPECT_EQ(SampleData[3].load()[0], 2);
    // The sample at 5,3 is not counted, because it lay outside its instrument's slots.
    EXPECT_EQ(NumSamples, 4);
    EXPECT_EQ(+SampleHeaders[250].Size, 0u);
    EXPECT_EQ(PattCellSize, 7u);
    expectNoStaleSamples();
}

// A slot names its sample in one byte, so 255 is the highest number. Notes that named a dropped
// slot fall back to the last kept one, here 5, and an instrument left without slots has its notes
// mapped to 0.
TEST_F(ModeConversion, XMToNativeNumbersAtMost256Samples) {
    ModuleMode = 1;
    // 10 + 15 * 16 = 250 samples, then instrument 17 keeps 6 of 16 and instrument 18 none.
    for (int i = 1; i <= 18; ++i) {
        Instruments[i].SlotCount = i == 1 ? 10 : 16;
        for (int k = 0; k < Instruments[i].SlotCount; ++k) xmSample(i, k, 2);
        for (int n = 0; n < 96; ++n) Instruments[i].NoteMap[n] = static_cast<u8>(n % 16);
    }
    toNative();
    EXPECT_EQ(NumSamples, 256);
    EXPECT_EQ(+Instruments[17].SlotCount, 6);
    EXPECT_EQ(Instruments[17].NoteMap[5], 5);
    EXPECT_EQ(Instruments[17].NoteMap[6], 5);
    EXPECT_EQ(Instruments[17].NoteMap[15], 5);
    EXPECT_EQ(InstrumentSlots[17][5].Sample, 255);
    EXPECT_EQ(+Instruments[18].SlotCount, 0);
    EXPECT_EQ(Instruments[18].NoteMap[7], 0);
    expectNoStaleSamples();
}

// The cells checked sit at both ends of the pattern, row 0 and row 255, because each cell shrinks
// from 7 bytes to 5 and changes its place in the block.
TEST_F(ModeConversion, PatternsAutomationTitleAndSpeed) {
    *NativeCell(PatternData[0], 255, 31) = {49, 2, 0x50, 40, 0, 0x0A04};
    *NativeCell(PatternData[0], 0, 0) = {12, 1, 0, 0, 0, 0x0F03};
    AutomationData[0][3] = AllocAutomationBlock();
    AutomationMask[0][3] = 1;
    ModuleTitle = "a title of thirty characters..";
    CursorColumn = 4;
    toXM();
    EXPECT_TRUE(sameXM(*XMCell(PatternData[0], 255, 31), {49, 2, 0x30, 0x0A, 0x04}));
    EXPECT_TRUE(sameXM(*XMCell(PatternData[0], 0, 0), {12, 1, 0, 0x0F, 0x03}));
    EXPECT_EQ(AutomationData[0][3], nullptr);
    EXPECT_EQ(AutomationMask[0][3], 0u);
    EXPECT_EQ(ModuleTitle.str(), "a title of thirty ch");
    EXPECT_EQ(CursorColumn, 0);
    // The XM cells fill only the first part of the block. The rest must be zero, so that no native
    // bytes are left behind them.
    for (int b = XMPatternBytes; b < PatternBlockBytes; ++b) ASSERT_EQ(PatternData[0][b], 0) << b;

    // Both LPB results in this test fit LPB * 6 / Speed: 4 * 6 / 3 = 8 here, and at speed 6
    // further down the 8 stays 8.
    Speed.store(3);
    LPB.store(4);
    toNative();
    EXPECT_EQ(LPB.load(), 8);
    EXPECT_EQ(ModuleTitle.str(), "a title of thirty ch");
    // Volume and effect survive the way there and back; the panning 40 was lost in the XM cell.
    EXPECT_TRUE(sameNative(*NativeCell(PatternData[0], 255, 31), {49, 2, 0x50, 0, 0, 0x0A04}));
    toXM();
    Speed.store(6);
    toNative();
    EXPECT_EQ(LPB.load(), 8);
}

// Sound and playback are on beforehand, so their values afterwards show that both were restored
// around the conversion.
TEST_F(ModeConversion, FrameStopsClosesReopensAndRestarts) {
    SoundEnabled.store(1);
    PlayState.store(PlaySong);
    prompter.answers = {MsgAnswer::Yes};
    SelectModuleMode(1);
    EXPECT_EQ(ModuleMode, 1);
    EXPECT_EQ(PlayState.load(), PlaySong);
    EXPECT_EQ(SoundEnabled.load(), 1);
    EXPECT_EQ(engine.count("closeSound"), 1);
    EXPECT_TRUE(hooks.called("applyModuleMode"));
    EXPECT_TRUE(hooks.called("drumsSampleListChanged"));
    // The flat index counts 16 samples per instrument starting at instrument 1, so 17 = 16 + 1 is
    // sample 1 of instrument 2.
    EXPECT_EQ(SamplePtrs[17], &XMSampleHeaders[2][1]);

    SelectModuleMode(1); // already in that mode: not even a question
    // Still the one question of the first call.
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(ModeConversion, DecliningLeavesTheSongByteForByte) {
    *NativeCell(PatternData[0], 3, 3) = {49, 2, 0x50, 40, 0, 0x0A04};
    bankSample(0, 4, 1);
    // A copy of the whole block, as the conversion would work on the pattern itself.
    std::vector<u8> before(PatternData[0], PatternData[0] + PatternBlockBytes);
    prompter.answers = {MsgAnswer::No};
    SelectModuleMode(1);
    EXPECT_EQ(ModuleMode, 0);
    EXPECT_EQ(std::memcmp(before.data(), PatternData[0], PatternBlockBytes), 0);
    EXPECT_NE(SampleData[0].load(), nullptr);
    // The question comes before the engine is touched, so declining does not interrupt the sound.
    EXPECT_TRUE(engine.calls.empty());
}

} // namespace
} // namespace qv2
