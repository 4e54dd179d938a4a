// Native instrument files: saved and loaded back into free bank samples, the older "QVI2" form, and the files
// that are refused without changing anything.
#include <gtest/gtest.h>

#include <cstring>

#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/native/instrument_file.h"
#include "fuzz/file_fuzzing.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::FileTest;
using test::Val;

// Saves a native instrument, loads it back under another number and compares the song's global
// tables with what went in. buildInstrument fills one instrument and its bank sample,
// SaveInstrumentFile writes them to the test's folder, and LoadInstrumentFile puts what it reads
// into free bank samples. The older form and the file with cut sample data are built by hand with
// Bytes, so their layout is spelled out here. A refused load shows one message box and leaves the
// target instrument unused.
class InstrumentFileTest : public FileTest {
protected:
    // Instrument 3: two slots playing bank sample 9 (16-bit, 8 frames), an envelope of each kind.
    void buildInstrument() {
        // The used flags count from 0 and the other instrument tables from 1, so instrument 3 has
        // its flag at index 2, and instrument 7 further down at index 6.
        InstrumentUsed[2] = 1;
        InstrumentNames[3] = "Shared";
        TInstrument& ins = Instruments[3];
        ins.SlotCount = 2;
        for (int n = 0; n < 96; ++n) ins.NoteMap[n] = n % 2;
        ins.FadeOut = 512;
        ins.SynthFlags = 2;
        ins.Cutoff = 1234;
        // A value in the reserved bytes lets the whole-record comparison after loading show that
        // they survive the round trip too.
        ins.Reserved[24] = 9;
        InstrumentSlots[3][0] = {9, 100, 5, {}};
        InstrumentSlots[3][1] = {9, 50, -5, {}};
        // The second point's X is 5, 6, 7 or 8 by envelope kind, so envelopes stored in the wrong
        // order would not compare equal.
        for (int e = 0; e < 4; ++e)
            InstrumentEnvelopes[3][e] = {EnvOn, 2, 0, 0, 1, {}, {{0, 10}, {static_cast<u16>(5 + e), 20}}};
        SampleHeaders[9] = {16, 22050, 2, 1, 0, LoopForward, 2, 6, 30000, -10, 50, 0, 8, 2, 0};
        SampleData[9] = AllocSampleData(16);
        for (int i = 0; i < 16; ++i) SampleData[9].load()[i] = static_cast<s8>(i + 1);
        SampleNames[9] = "Shared sample";
    }
};

TEST_F(InstrumentFileTest, ASharedSampleIsStoredTwiceAndLoadsAsTwoSamples) {
    buildInstrument();
    ASSERT_TRUE(SaveInstrumentFile(path("i.qvi"), 3, false));
    const std::vector<u8> file = test::ReadBytes(path("i.qvi"));
    test::WriteFuzzSeed("fuzz_instrument_file", "shared", fuzz::SelectorAndFile(0, file));
    // Header, instrument record, four envelopes of 72 bytes, two slots of 8, two sample headers of
    // 68 and the 16 data bytes twice: 654 bytes. The sample is written once per slot, though both
    // slots name bank sample 9.
    EXPECT_EQ(file.size(), 42u + 140 + 4 * 72 + 2 * 8 + 2 * 68 + 2 * 16);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "QI21");

    // Bank samples 0 and 1 are taken; 2 has a path (a kept-on-disk sample not found): 3 and 4 are free.
    SampleHeaders[0].Size = SampleHeaders[1].Size = 1;
    SampleFilePaths[2] = "/somewhere/missing.wav";
    ASSERT_TRUE(LoadInstrumentFile(path("i.qvi"), 7, false));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(InstrumentUsed[6], 1);
    EXPECT_EQ(InstrumentNames[7].view(), "Shared");
    EXPECT_EQ(std::memcmp(&Instruments[7], &Instruments[3], sizeof(TInstrument)), 0);
    EXPECT_EQ(std::memcmp(InstrumentEnvelopes[7], InstrumentEnvelopes[3], sizeof InstrumentEnvelopes[3]), 0);
    EXPECT_EQ(InstrumentSlots[7][0].Sample, 3);
    EXPECT_EQ(InstrumentSlots[7][1].Sample, 4);
    EXPECT_EQ(InstrumentSlots[7][1].FinePitch, -5);
    for (int s : {3, 4}) {
        EXPECT_EQ(std::memcmp(&SampleHeaders[s], &SampleHeaders[9], sizeof(TSampleHeader)), 0) << s;
        EXPECT_EQ(std::memcmp(SampleData[s].load(), SampleData[9].load(), 16), 0) << s;
        EXPECT_EQ(SampleNames[s].view(), "Shared sample");
    }
    EXPECT_TRUE(hooks.called("instrumentNumberChanged"));
    EXPECT_GT(VolumeEnvelopeEnd[7], 0);
}

TEST_F(InstrumentFileTest, AnOldFileFillsTheVolumeAndPanningEnvelopesOnly) {
    Bytes f;
    f.tag("QVI2").u16v(0).text("Old", 32).u32v(428).u16v(0).zeros(138);
    // Both 8-byte envelope heads come first, then both tables of 16 points of 4 bytes, X before Y.
    // The volume envelope has one point (0, 33), the panning envelope two, (0, 44) and (5, 55).
    f.u8v(EnvOn).u8v(1).zeros(6).u8v(EnvOn).u8v(2).zeros(6);
    f.u16v(0).u16v(33).zeros(60).u16v(0).u16v(44).u16v(5).u16v(55).zeros(56);
    test::WriteBytes(path("old.qvi"), f.v);
    // Set before the load, because the old form holds no pitch or filter envelope and the load
    // must leave these two as they were.
    InstrumentEnvelopes[4][EnvPitch].PointCount = 3;
    InstrumentEnvelopes[4][EnvFilter].Flags = EnvLoop;
    ASSERT_TRUE(LoadInstrumentFile(path("old.qvi"), 4, false));
    EXPECT_EQ(Val(InstrumentEnvelopes[4][EnvVolume].Points[0].Y), 33);
    EXPECT_EQ(Val(InstrumentEnvelopes[4][EnvPanning].Points[1].Y), 55);
    EXPECT_EQ(InstrumentEnvelopes[4][EnvPitch].PointCount, 3);
    EXPECT_EQ(InstrumentEnvelopes[4][EnvFilter].Flags, EnvLoop);
    EXPECT_EQ(InstrumentNames[4].view(), "Old");
}

TEST_F(InstrumentFileTest, RefusedFilesChangeNothing) {
    buildInstrument();
    ASSERT_TRUE(SaveInstrumentFile(path("i.qvi"), 3, false));
    const std::vector<u8> good = test::ReadBytes(path("i.qvi"));
    std::vector<u8> tooManySlots = good;
    // Byte 42, the first after the header, is the low byte of the slot count; 65 is one more than
    // the 64 slots an instrument can have.
    tooManySlots[42] = 65;
    struct Case {
        const char* what;
        std::vector<u8> file;
        bool xmMode;
        const char* message;
    };
    const Case cases[] = {
        {"XM mode", good, true, Msg[MsgInvalidFormat]},
        {"65 slots", tooManySlots, false, Msg[MsgInvalidFormat]},
        {"another magic", Bytes().tag("QI22").zeros(100).v, false, Msg[MsgInvalidFormat]},
        {"cut in the slots", {good.begin(), good.begin() + 42 + 140 + 288 + 4}, false, Msg[MsgReadError]},
        {"two bytes", {'Q', 'I'}, false, Msg[MsgReadError]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes add up over the cases, so the list is emptied for the comparison with exactly
        // one message.
        prompter.shown.clear();
        test::WriteBytes(path("bad.qvi"), c.file);
        EXPECT_FALSE(LoadInstrumentFile(path("bad.qvi"), 7, c.xmMode));
        EXPECT_EQ(boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(InstrumentUsed[6], 0);
        EXPECT_TRUE(InstrumentNames[7].empty());
        // Only bank sample 9 is in use, so sample 0 is the first a load would take; it must hold
        // no data after a refusal.
        EXPECT_EQ(SampleData[0].load(), nullptr);
    }
    EXPECT_FALSE(SaveInstrumentFile(path("xm.qvi"), 3, true));
    EXPECT_EQ(boxes().back(), Msg[MsgInvalidFormat]);
}

TEST_F(InstrumentFileTest, WithoutEnoughFreeBankSamplesNothingIsLoaded) {
    buildInstrument();
    ASSERT_TRUE(SaveInstrumentFile(path("i.qvi"), 3, false));
    // Leaves one free bank sample where the file needs two. The save has to come first, as this
    // loop also overwrites the size of sample 9.
    for (int s = 0; s < NumBankSamples; ++s) {
        if (s != 200) SampleHeaders[s].Size = 1;
    }
    EXPECT_FALSE(LoadInstrumentFile(path("i.qvi"), 7, false));
    EXPECT_EQ(boxes(), std::vector<std::string>{Msg[MsgOutOfMemory]});
    EXPECT_EQ(InstrumentUsed[6], 0);
    EXPECT_EQ(SampleData[200].load(), nullptr);
}

TEST_F(InstrumentFileTest, SizesFollowTheData) {
    buildInstrument();
    SampleHeaders[9].Size = 40; // more than the data holds: a size without data never goes out
    FreeSampleData(SampleData[9].exchange(nullptr));
    ASSERT_TRUE(SaveInstrumentFile(path("nodata.qvi"), 3, false));
    ASSERT_TRUE(LoadInstrumentFile(path("nodata.qvi"), 7, false));
    EXPECT_EQ(Val(SampleHeaders[0].Size), 0u);
    EXPECT_EQ(SampleData[0].load(), nullptr);

    // A size beyond the end of the file is cut to the bytes there; the frames follow.
    Bytes f;
    // One slot playing a 16-bit mono sample whose header claims 1000 bytes, while only five
    // follow. The size becomes 5 and the frames 5 / 2 = 2, the odd byte making no frame.
    f.tag("QI21").u16v(0).text("Cut", 32).u32v(428).u16v(1).zeros(138).zeros(288).u8v(0).u8v(128).zeros(6);
    f.text("cut", 32).u32v(32).u32v(1000).u32v(8000).u8v(2).u8v(1).zeros(22).tag("abcde");
    test::WriteBytes(path("cut.qvi"), f.v);
    ASSERT_TRUE(LoadInstrumentFile(path("cut.qvi"), 8, false));
    const u8 s = InstrumentSlots[8][0].Sample;
    EXPECT_EQ(Val(SampleHeaders[s].Size), 5u);
    EXPECT_EQ(Val(SampleHeaders[s].Frames), 2u);
}

} // namespace
} // namespace qv2
