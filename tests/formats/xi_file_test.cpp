// XI instruments: the sample headers' tuning, volume and panning as FastTracker stores them, both song
// modes, the limits of the format when saving, and samples beyond what the instrument can take.
#include <cerrno>
#include <gtest/gtest.h>

#include <cstring>

#include "core/engine_link.h"
#include "core/system_reasons.h"
#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/native/instrument_file.h"
#include "fuzz/file_fuzzing.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::FileTest;
using test::Val;

// Builds XI instruments in memory, loads them in both song modes and checks what ends up in the
// global tables; the save tests go the other way and read single bytes of the written file. In
// native mode the samples go to free bank samples, reached through InstrumentSlots; in XM mode
// they go to the instrument's own XMSampleHeaders and XMSampleData. Sample data is stored as
// deltas, so an expected value is the running sum of the coded values.
struct XISample {
    u32 length;
    // Loop start and length count bytes, as the sample length does, not frames.
    u32 loopStart;
    u32 loopLength;
    u8 volume;
    s8 fine;
    u8 type;
    u8 panning;
    // Semitones relative to the normal pitch; the native base note is 49 minus this, so 12 gives
    // 37 and -3 gives 52.
    s8 note;
    std::vector<u8> coded;
};

// An XI file: volume envelope of 3 points (sustain 1), note 48 plays sample 1, then the samples.
Bytes xiFile(const std::vector<XISample>& samples) {
    Bytes b;
    b.tag("Extended Instrument: ").text("Piano  ", 22).u8v(0x1A).text("Other tracker", 20).u16v(0x0102);
    for (int n = 0; n < 96; ++n) b.u8v(n == 48 ? 1 : 0);
    b.u16v(0).u16v(64).u16v(10).u16v(40).u16v(30).u16v(0).zeros(36); // volume points
    b.u16v(0).u16v(32).zeros(44);                                    // panning points
    // Point counts for volume and panning, then sustain, loop start and loop end for each.
    b.u8v(3).u8v(1).u8v(1).u8v(0).u8v(2).u8v(0).u8v(0).u8v(0);
    b.u8v(EnvOn | EnvSustain).u8v(EnvOn).u8v(1).u8v(2).u8v(3).u8v(4).u16v(700).zeros(22);
    b.u16v(static_cast<unsigned>(samples.size()));
    for (const XISample& s : samples) {
        b.u32v(s.length).u32v(s.loopStart).u32v(s.loopLength).u8v(s.volume).u8v(static_cast<u8>(s.fine));
        b.u8v(s.type).u8v(s.panning).u8v(static_cast<u8>(s.note)).u8v(0).text("sample", 22);
    }
    // All headers come before the first data, so a reader finds a sample's data only by adding up
    // the lengths of those before it.
    for (const XISample& s : samples) b.bytes(s.coded);
    return b;
}

class XIFileTest : public FileTest {
protected:
    bool load(const Bytes& file, u8 instrument, bool xm) {
        test::WriteBytes(path("in.xi"), file.v);
        // The same bytes also serve as a seed for the fuzz target, with selector 1 for XM mode and
        // 0 for native.
        test::WriteFuzzSeed("fuzz_xi_file", std::string(xm ? "xm-" : "native-") + std::to_string(file.size()),
                            fuzz::SelectorAndFile(xm ? 1 : 0, file.v));
        return LoadXIInstrument(path("in.xi"), instrument, xm);
    }
};

TEST_F(XIFileTest, LoadsIntoBankSamplesInNativeMode) {
    const std::vector<XISample> samples = {
        {4, 0, 0, 64, 0, 0, 0, 12, {10, 2, 0xFD, 1}},
        {8, 2, 4, 20, -7, 0x11, 255, -3, {1, 0, 1, 0, 1, 0, 1, 0}}, // 16-bit, forward loop
    };
    // A nonzero size is enough to mark a bank sample as used, so the two samples land in 1 and 2.
    SampleHeaders[0].Size = 1; // taken
    ASSERT_TRUE(load(xiFile(samples), 2, false));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(InstrumentNames[2].view(), "Piano");
    EXPECT_EQ(Val(Instruments[2].SlotCount), 2);
    EXPECT_EQ(Instruments[2].NoteMap[48], 1);
    EXPECT_EQ(Val(Instruments[2].FadeOut), 700);
    EXPECT_EQ(Instruments[2].VibratoDepth, 3);
    EXPECT_EQ(InstrumentEnvelopes[2][EnvVolume].PointCount, 3);
    EXPECT_EQ(Val(InstrumentEnvelopes[2][EnvVolume].Points[2].Y), 0);
    EXPECT_EQ(InstrumentEnvelopes[2][EnvVolume].SustainPoint, 1);
    EXPECT_EQ(InstrumentEnvelopes[2][EnvPanning].Flags, EnvOn);
    // Counts from 0 while Instruments goes by number, so instrument 2 is entry 1.
    EXPECT_EQ(InstrumentUsed[1], 1);

    const TSampleHeader& a = SampleHeaders[InstrumentSlots[2][0].Sample];
    EXPECT_EQ(InstrumentSlots[2][0].Sample, 1);
    EXPECT_EQ(a.BaseNote, 37);
    // The file's 0 to 255 is centred on 128; 0 would give -128 but comes out as -127, level with
    // 127 for 255.
    EXPECT_EQ(a.Panning, -127);
    // The file's 64 is full volume, at 512 a step.
    EXPECT_EQ(Val(a.Volume), 32768);
    EXPECT_EQ(Val(a.Rate), 8363u);
    EXPECT_EQ(Val(a.Frames), 4u);
    const s8* data = SampleData[1].load();
    EXPECT_EQ(data[1], 12);
    // 0xFD is -3 as a delta, so 10, +2, -3 gives 10, 12, 9.
    EXPECT_EQ(data[2], 9);

    const TSampleHeader& b = SampleHeaders[2];
    EXPECT_EQ(InstrumentSlots[2][1].Sample, 2);
    EXPECT_EQ(InstrumentSlots[2][1].FinePitch, -7);
    EXPECT_EQ(b.BytesPerSample, 2);
    EXPECT_EQ(Val(b.Frames), 4u);
    EXPECT_EQ(b.LoopType, LoopForward);
    EXPECT_EQ(Val(b.LoopStart), 1u);
    // Bytes 2 to 6 of a 16-bit sample are frames 1 to 3, with the end one past the last.
    EXPECT_EQ(Val(b.LoopEnd), 3u);
    EXPECT_EQ(b.Panning, 127);
    EXPECT_EQ(b.BaseNote, 52);
    EXPECT_EQ(SampleNames[2].view(), "sample");
    EXPECT_EQ(Val(VolumeEnvelopeEnd[2]), 30);
}

TEST_F(XIFileTest, LoadsIntoTheInstrumentsOwnSamplesInXMMode) {
    // Two samples more than the 16 kept in XM mode, each with a volume of 80, above the limit of
    // 64.
    std::vector<XISample> samples(18, XISample{2, 0, 0, 80, 3, 0, 128, 1, {5, 1}});
    samples[17].coded = {};
    samples[17].length = 0;
    ASSERT_TRUE(load(xiFile(samples), 4, true));
    EXPECT_EQ(Val(Instruments[4].SlotCount), 16);
    const TXMSampleHeader& h = XMSampleHeaders[4][15];
    EXPECT_EQ(h.Volume, 64); // what XM holds
    EXPECT_EQ(h.FineTune, 3);
    EXPECT_EQ(h.RelativeNote, 1);
    EXPECT_EQ(h.Panning, 128);
    EXPECT_EQ(Val(h.Rate), 8363);
    EXPECT_EQ(Val(h.Frames), 2u);
    EXPECT_EQ(XMSampleData[4][15].load()[1], 6);
    EXPECT_EQ(XMSampleNames[4][0].view(), "sample");
    EXPECT_EQ(SampleData[0].load(), nullptr); // the bank is not touched
}

// The type byte's loop bits mean what they mean in XM modules: both bits are ping-pong, 4..7 no loop.
TEST_F(XIFileTest, LoopBitsAreReadAsInXMModules) {
    const struct {
        u8 type;
        u8 loop;
    } cases[] = {{0, LoopNone}, {1, LoopForward}, {2, LoopPingPong},   {3, LoopPingPong},
                 {4, LoopNone}, {7, LoopNone},    {0x13, LoopPingPong}};
    for (bool xm : {false, true}) {
        std::vector<XISample> samples;
        for (const auto& c : cases)
            samples.push_back({8, 2, 4, 64, 0, c.type, 128, 0, std::vector<u8>(8, 1)});
        ASSERT_TRUE(load(xiFile(samples), 3, xm));
        for (std::size_t j = 0; j < std::size(cases); ++j) {
            SCOPED_TRACE(testing::Message()
                         << (xm ? "XM mode" : "native mode") << ", type " << +cases[j].type);
            // In native mode the sample sits wherever the bank had room, so it is found through
            // the slot, not by j.
            const u8 loop =
                xm ? XMSampleHeaders[3][j].LoopType : SampleHeaders[InstrumentSlots[3][j].Sample].LoopType;
            EXPECT_EQ(loop, cases[j].loop);
        }
    }
}

// The mix loops read a playing voice's sample header: while the old data is still attached, its voices
// must meet the old header, never the new (longer) one.
u32 sizeWhenSilenced = 0;

TEST_F(XIFileTest, AnXMSampleKeepsItsHeaderUntilItsOldDataIsGone) {
    XMSampleHeaders[4][0].Size = 2;
    XMSampleHeaders[4][0].Frames = 2;
    XMSampleData[4][0] = AllocSampleData(2);
    // Stands in for the engine and notes the header's size at the moment the voices are stopped; 2
    // means that the new header of 100 bytes was not yet written.
    engineLink().stopVoices = [](u8 i, u16 s, bool) { sizeWhenSilenced = XMSampleHeaders[i][s].Size; };
    ASSERT_TRUE(load(xiFile({{100, 0, 0, 64, 0, 0, 128, 0, std::vector<u8>(100, 1)}}), 4, true));
    EXPECT_EQ(sizeWhenSilenced, 2u);
    EXPECT_EQ(Val(XMSampleHeaders[4][0].Size), 100u);
    EXPECT_EQ(XMSampleData[4][0].load()[99], 100);
}

TEST_F(XIFileTest, SamplesBeyondTheFreeBankSamplesAreSkippedWithTheirData) {
    // Leaves one free bank sample, the last, so the second of the file's two samples has no place.
    for (int s = 0; s < NumBankSamples - 1; ++s) SampleHeaders[s].Size = 1;
    const std::vector<XISample> samples = {{2, 0, 0, 64, 0, 0, 128, 0, {7, 1}},
                                           {3, 0, 0, 64, 0, 0, 128, 0, {1, 1, 1}}};
    ASSERT_TRUE(load(xiFile(samples), 1, false));
    EXPECT_EQ(Val(Instruments[1].SlotCount), 1);
    EXPECT_EQ(InstrumentSlots[1][0].Sample, 255);
    EXPECT_EQ(SampleData[255].load()[1], 8);
}

TEST_F(XIFileTest, SavingTurnsTheRateIntoNotesAndFineTune) {
    struct Case {
        u32 rate;
        s8 note;
        s8 fine;
    };
    // The note is 12 x log2(rate / 8363), rounded, and the rest is in 128ths of a semitone. 44100
    // gives 28.78, so note 29 and -0.216 x 128, or -28. Rate 0 has no logarithm and is saved like
    // 8363.
    const Case cases[] = {{8363, 0, 0}, {0, 0, 0}, {16726, 12, 0}, {44100, 29, -28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Instruments[1].SlotCount = 1;
        InstrumentSlots[1][0] = {5, 128, 0, {}};
        SampleHeaders[5] = {4, c.rate, 1, 1, 0, 0, 0, 0, 32768, 0, 49, 0, 4, 1, 0};
        ASSERT_TRUE(SaveXIInstrument(path("out.xi"), 1, false));
        const std::vector<u8> f = test::ReadBytes(path("out.xi"));
        // The first sample header starts at 298: 66 bytes of texts and version, 96 of note map, 96
        // of envelope points, 38 of settings and 2 of sample count.
        EXPECT_EQ(static_cast<s8>(f[298 + 13]), c.fine);
        EXPECT_EQ(static_cast<s8>(f[298 + 16]), c.note);
        EXPECT_EQ(f[298 + 12], 64);  // volume 32768 / 512
        EXPECT_EQ(f[298 + 15], 128); // panning 0 + 128
    }
}

TEST_F(XIFileTest, SavingKeepsToWhatXIHolds) {
    // The 20 slots and 16 volume points are both more than the 16 and 12 that get written.
    Instruments[1].SlotCount = 20;
    InstrumentEnvelopes[1][EnvVolume].PointCount = 16;
    InstrumentSlots[1][0] = {5, 128, 0, {}};
    SampleHeaders[5] = {8, 8363, 1, 2, 0, 1, 1, 3, 65535, 0, 49, 0, 4, 2, 0}; // stereo
    SampleData[5] = AllocSampleData(8);
    const s8 frames[8] = {100, 101, -1, -1, 10, 20, 0, 0};
    std::memcpy(SampleData[5].load(), frames, 8);
    ASSERT_TRUE(SaveXIInstrument(path("out.xi"), 1, false));
    const std::vector<u8> f = test::ReadBytes(path("out.xi"));
    EXPECT_EQ(f[258], 12);      // volume points
    EXPECT_EQ(f[296], 16);      // samples
    EXPECT_EQ(f[298], 4);       // length: frames x bytes per sample, as mono
    EXPECT_EQ(f[298 + 4], 1);   // loop start in bytes
    EXPECT_EQ(f[298 + 8], 2);   // loop length in bytes
    EXPECT_EQ(f[298 + 12], 64); // volume at most 64
    const std::size_t data = 298 + 16 * 40;
    ASSERT_EQ(f.size(), data + 4);
    EXPECT_EQ(f[data], 100);                       // (100, 101) -> 50 + 50
    // Each side is halved, rounding down, before the two are added, so -1 stays -1 and the pair
    // makes -2; from 100 that is a delta of -102.
    EXPECT_EQ(static_cast<s8>(f[data + 1]), -102); // (-1, -1) -> -2, stored as a delta
    EXPECT_EQ(std::string(f.begin() + 44, f.begin() + 58), "Quorvalind 2.0");

    // Read back, in XM mode this time.
    ASSERT_TRUE(LoadXIInstrument(path("out.xi"), 2, true));
    EXPECT_EQ(XMSampleData[2][0].load()[1], -2);
    EXPECT_EQ(Val(XMSampleHeaders[2][0].LoopEnd), 3u);
}

TEST_F(XIFileTest, OtherFilesAreRefused) {
    EXPECT_FALSE(load(Bytes().tag("Extended Module: ").zeros(400), 1, false));
    EXPECT_EQ(boxes().back(), Msg[MsgInvalidFormat]);
    EXPECT_FALSE(load(Bytes().tag("Ext"), 1, false));
    EXPECT_EQ(boxes().back(), Msg[MsgReadError]);
    Bytes cut = xiFile({{2, 0, 0, 64, 0, 0, 0, 0, {1, 1}}});
    // The first sample header starts at byte 298, so the cut falls two bytes into it. The name
    // lies well before that, yet it must not reach the instrument.
    cut.v.resize(300);
    InstrumentNames[1] = "kept";
    EXPECT_FALSE(load(cut, 1, false));
    EXPECT_EQ(boxes().back(), Msg[MsgReadError]);
    EXPECT_EQ(InstrumentNames[1].view(), "kept");
    // Sample lengths that run past the file: refused before anything changes, in both modes.
    for (const u32 length : {3u, 0xFFFFFFF0u}) {
        // The second sample's data starts at byte 380 of 382. Length 3 is one byte too long;
        // 0xFFFFFFF0 would wrap in 32 bits to 364 and seem to fit.
        for (const bool xm : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << (xm ? " XM" : " native"));
            Instruments[1].SlotCount = 1;
            EXPECT_FALSE(load(
                xiFile({{2, 0, 0, 64, 0, 0, 0, 0, {1, 1}}, {length, 0, 0, 64, 0, 0, 0, 0, {1, 1}}}), 1, xm));
            EXPECT_EQ(boxes().back(), Msg[MsgReadError]);
            EXPECT_EQ(InstrumentNames[1].view(), "kept");
            EXPECT_EQ(Val(Instruments[1].SlotCount), 1);
            EXPECT_EQ(SampleData[0].load(), nullptr);
            EXPECT_EQ(XMSampleData[1][0].load(), nullptr);
        }
    }
    EXPECT_FALSE(SaveXIInstrument(path("missing/x.xi"), 1, false));
    EXPECT_EQ(boxes().back(), MessageWithReason(Msg[MsgWriteError], SystemReasonText(ENOENT)));
}

} // namespace
} // namespace qv2
