// Native modules that are damaged, hostile or unusual: structural values that would reach outside the
// song's tables refuse the file and leave the empty song; value fields are clamped; the chunk area, the
// magic, the version question and every truncation of a valid file end cleanly.
#include <gtest/gtest.h>

#include <cstring>

#include "core/engine_link.h"
#include "core/export_settings.h"
#include "core/groove.h"
#include "core/user_texts.h"
#include "formats/native/qv2_module.h"
#include "qv2_image.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::FileTest;
using test::ModuleImage;
using test::Val;

// The 26 stored bytes of a sample header.
Bytes sampleHeader(u32 size, u8 bps, u8 ch, u8 flags, u8 loopType, u32 loopStart, u32 loopEnd) {
    // The fields that no test varies are fixed here. The widths add up to 4 + 4 + 4 x 1 + 4 + 4 +
    // 2 + 1 + 1 + 2 = 26, and sampleRecord stores that sum as the record size, so a field added
    // here changes the size by itself.
    return Bytes()
        .u32v(size)
        .u32v(44100)
        .u8v(bps)
        .u8v(ch)
        .u8v(flags)
        .u8v(loopType)
        .u32v(loopStart)
        .u32v(loopEnd)
        .u16v(32768)
        .u8v(0)
        .u8v(49)
        .u16v(0);
}
// The name takes 32 bytes whatever its length, and the size counts the header alone.
Bytes sampleRecord(const char* name, const Bytes& header) {
    return Bytes().text(name, 32).u32v(static_cast<u32>(header.size())).add(header);
}
Bytes instrumentRecord(const char* name, unsigned slots, u8 noteMapEntry, const Bytes& envelopes,
                       u32 mask = 15) {
    // The note map is 96 bytes, of which only the last can be set, so a bad entry also shows that
    // the map is read to its end. Each bit of the mask stands for one envelope of 72 bytes in the
    // bytes that follow; the default of 15 therefore needs 4 x 72 = 288 of them.
    Bytes r;
    r.text(name, 32).u32v(396).u16v(slots).zeros(95).u8v(noteMapEntry).zeros(4).u16v(128).u16v(0).u16v(0);
    r.u32v(mask).add(envelopes);
    return r;
}

class DamagedTest : public FileTest {
protected:
    // Writes the image and loads it as a user's file would be. The same bytes become a fuzzing
    // seed named after the running test.
    bool load(const ModuleImage& m) {
        test::WriteBytes(path("m.qv2"), m.bytes());
        test::WriteFuzzSeed("fuzz_qv2_module",
                            ::testing::UnitTest::GetInstance()->current_test_info()->name(), m.bytes());
        return LoadQV2Module(path("m.qv2"));
    }
    // What a file refused halfway must leave: a single read error, no title, length 1, pattern 0
    // allocated and mode 0. The callers set a title beforehand, so an empty one proves that the
    // previous song is gone.
    void expectRefused() {
        EXPECT_EQ(boxes(), std::vector<std::string>{Msg[MsgReadError]});
        EXPECT_TRUE(ModuleTitle.empty());
        EXPECT_EQ(SongLength, 1);
        ASSERT_NE(PatternData[0], nullptr);
        EXPECT_EQ(ModuleMode, 0);
    }
};

// One way to spoil a valid image. The lambdas capture nothing and so convert to a plain function
// pointer.
struct Damage {
    const char* what;
    void (*apply)(ModuleImage&);
};

// Each entry starts from a fresh image and puts one value just outside its range, such as 257
// where 256 is the limit. An index or a size like that would reach past a table, so the load must
// stop instead of clamping it.
const Damage Damages[] = {
    {"257 patterns", [](ModuleImage& m) { m.patterns = 257; }},
    {"no tracks", [](ModuleImage& m) { m.tracks = 0; }},
    {"33 tracks", [](ModuleImage& m) { m.tracks = 33; }},
    {"song length 257", [](ModuleImage& m) { m.songLength = 257; }},
    {"256 instruments", [](ModuleImage& m) { m.instruments = 256; }},
    {"257 samples", [](ModuleImage& m) { m.samples = 257; }},
    {"257 drum patterns",
     [](ModuleImage& m) {
         // The drum section is read only with a non-zero marker, so the marker has to be set for
         // the count of 257 to be seen.
         m.drumMarker = 1;
         m.drums = Bytes().u16v(257).zeros(16 + 256);
     }},
    {"pattern of 0 rows", [](ModuleImage& m) { m.patternRecords = Bytes().u16v(0).u32v(0); }},
    {"pattern of 257 rows", [](ModuleImage& m) { m.patternRecords = Bytes().u16v(257).u32v(0); }},
    {"rows of cells of the wrong size",
     [](ModuleImage& m) { m.patternRecords = Bytes().u16v(4).u32v(5).zeros(5); }},
    {"packed data above 64 KB",
     [](ModuleImage& m) {
         // Flag bit 0 says that the patterns are packed. 65537 is one byte above 64 KB; the record
         // holds one byte more than that, which brings the data to an even length, so the size is
         // what gets refused and not a lack of data.
         m.flags |= 1;
         m.patternRecords = Bytes().u16v(4).u32v(65537).zeros(65538);
     }},
    {"a run past the end of its column",
     [](ModuleImage& m) {
         m.flags |= 1;
         // $FF 9 $80 is a run of ten empty rows in a pattern of four.
         m.patternRecords = Bytes().u16v(4).u32v(3).u8v(0xFF).u8v(9).u8v(0x80).u8v(0);
     }},
    {"65 slots",
     [](ModuleImage& m) {
         m.instruments = 1;
         m.instrumentRecords =
             test::InstrumentRecords({{1, instrumentRecord("x", 65, 0, Bytes().zeros(288))}});
     }},
    {"envelope mask bit 4",
     [](ModuleImage& m) {
         // The four envelopes own bits 0 to 3, so 16 names a fifth.
         m.instruments = 1;
         m.instrumentRecords = test::InstrumentRecords({{1, instrumentRecord("x", 0, 0, Bytes(), 16)}});
     }},
    {"automation mask bit 16",
     [](ModuleImage& m) { m.automation = Bytes().u32v(0x10000).u32v(0).u32v(0).u32v(0); }},
    {"a chunk area past the end", [](ModuleImage& m) { m.area = 0x7FFFFFFF; }},
};

TEST_F(DamagedTest, StructuralValuesOutOfRangeLeaveTheEmptySong) {
    for (const Damage& d : Damages) {
        SCOPED_TRACE(d.what);
        ModuleTitle = "previous";
        // Boxes of the previous case would otherwise count in expectRefused, which wants exactly
        // one.
        prompter.shown.clear();
        ModuleImage m;
        d.apply(m);
        EXPECT_FALSE(load(m));
        expectRefused();
    }
}

TEST_F(DamagedTest, HeaderValuesOfZeroTakeTheirDefaults) {
    ModuleImage m;
    m.songLength = 0;
    m.speed = 0;
    m.lpb = 0;
    m.tick = 0;
    ASSERT_TRUE(load(m));
    EXPECT_EQ(SongLength, 1);
    EXPECT_EQ(Speed, 6);
    EXPECT_EQ(LPB, 4);
    // 882 samples at 44100 Hz are a fiftieth of a second. With speed 6 and LPB 4 a beat takes 24
    // ticks, and 50 x 60 / 24 gives the 125 below.
    EXPECT_EQ(SamplesPerTick44k, 882u);
    EXPECT_EQ(BPM, 125);
    EXPECT_EQ(ModuleAuthorId, 0x01020304u);
}

TEST_F(DamagedTest, ValueFieldsAreClamped) {
    ModuleImage m;
    m.drumMarker = 1; // any non-zero marker
    // One drum pattern, and 300 as the first drum sample, which is out of range and becomes 0.
    m.drums = Bytes().u16v(1).u16v(300).zeros(14).zeros(256);
    // The row count of 0 turns into 64, yet the whole block of 8192 bytes is read: the last four
    // bytes are the cell of row 255, track 7.
    m.drumPatternRecords = Bytes().u16v(0).zeros(8192 - 4).u8v(0x85).u8v(1).u8v(2).u8v(3);
    Bytes track;
    // The bytes 7 and 200 come out as the effect switch, reduced to 1, and the output, limited to
    // 39.
    track.u16v(100).u8v(7).u8v(200).u16v(0).zeros(1024);
    Bytes tracks;
    tracks.u16v(32768).add(track);
    for (int t = 0; t < 8; ++t) tracks.u16v(32768).u8v(0).u8v(0).u16v(0).zeros(1024);
    m.chunks.tag("TRKS").u32v(static_cast<u32>(tracks.size())).add(tracks);
    m.flags |= 8;
    // One track of four rows at seven bytes a cell makes 28 bytes. Note 200 is dropped while
    // instrument 1 beside it stays.
    m.patternRecords = Bytes().u16v(4).u32v(28).u8v(200).u8v(1).zeros(26); // a note that is none
    m.instruments = 1;
    // An envelope has 16 points, so the count of 20 becomes 16, and the sustain and loop indexes
    // of 20 and 40 become 15. Eight bytes and 16 points of four make the 72 of one envelope; 216
    // zeros supply the other three.
    Bytes env = Bytes().u8v(7).u8v(20).u8v(20).u8v(30).u8v(40).zeros(3).zeros(64);
    m.instrumentRecords =
        test::InstrumentRecords({{1, instrumentRecord("x", 0, 70, env.add(Bytes().zeros(216)))}});
    m.samples = 3;
    // Loop type 5 is unknown and becomes none, and the start of 30 is pulled back to the sample's
    // 10 bytes. The third sample claims almost 4 GB, so its size has to follow from what the file
    // still holds.
    m.sampleRecords =
        test::SampleRecords({{0, sampleRecord("loops", sampleHeader(10, 1, 1, 0, 5, 30, 40))},
                             {1, sampleRecord("odd", sampleHeader(6, 3, 1, 0, 1, 0, 6))},
                             {2, sampleRecord("cut", sampleHeader(0xFFFFFF00u, 1, 1, 0, 0, 0, 0))}});
    m.data = Bytes().zeros(10).zeros(6).u8v(5).u8v(251).u8v(3); // 10 bytes, 6 skipped, 3 of a lying size

    ASSERT_TRUE(load(m));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(DrumsEnabled, 1);
    EXPECT_EQ(DrumSamples[0], 0);
    EXPECT_EQ(DrumPatternRows[0], 64);
    EXPECT_EQ(DrumCell(DrumPatternData[0], 255, 7)->Trigger, 0x85);
    EXPECT_EQ(Val(TrackSettings[0].Output), 39);
    EXPECT_EQ(TrackEffectEnabled[0], 1);
    EXPECT_EQ(NativeCell(PatternData[0], 0, 0)->Note, 0);
    EXPECT_EQ(NativeCell(PatternData[0], 0, 0)->Instrument, 1);
    EXPECT_EQ(Instruments[1].NoteMap[95], 0);
    const TEnvelope& e = InstrumentEnvelopes[1][EnvVolume];
    EXPECT_EQ(e.PointCount, 16);
    EXPECT_EQ(e.SustainPoint, 15);
    EXPECT_EQ(e.LoopEnd, 15);
    EXPECT_EQ(SampleHeaders[0].LoopType, LoopNone);
    EXPECT_EQ(Val(SampleHeaders[0].LoopStart), 10u);
    EXPECT_EQ(Val(SampleHeaders[1].Size), 0u); // 3 bytes per sample: no data, and the next sample is in step
    EXPECT_EQ(SampleHeaders[1].BytesPerSample, 1);
    EXPECT_EQ(SampleData[1].load(), nullptr);
    EXPECT_EQ(Val(SampleHeaders[2].Size), 3u);
    // Sample bytes are stored as differences and summed on loading: 251 is -5 as a signed byte, so
    // 5 - 5 + 3 gives 3.
    EXPECT_EQ(SampleData[2].load()[2], 5 + static_cast<s8>(251) + 3);
}

TEST_F(DamagedTest, AnAutomationEffectThatNoRegisteredEffectHasDrivesNothing) {
    ModuleImage m;
    AutomationEffect[0][0] = 5; // left by the previous song
    // Mask bits 0 and 8 are set, and the effect number 5000 is not registered. Each slot in the
    // mask has a count and 256 bytes of points; slot 8 has the point (7, 99).
    m.automation = Bytes().u32v(1 | 1 << 8).u32v(5000).u32v(1).zeros(256).u32v(1).u16v(7).u16v(99).zeros(252);
    m.automation.u32v(0).u32v(0);
    ASSERT_TRUE(load(m));
    // Bit 0 is dropped with the unknown effect and bit 8 stays. Slot 0 must still be read past, or
    // slot 8 would start at the wrong byte.
    EXPECT_EQ(AutomationMask[0][0], 1u << 8);
    EXPECT_EQ(AutomationEffect[0][0], 0u);
    EXPECT_EQ(Val(AutomationData[0][0]->Slots[8].Points[0].Value), 99);
}

TEST_F(DamagedTest, TheChunkAreaIsWalkedSafelyAndLeftAtItsEnd) {
    ModuleImage m;
    m.chunks.tag("ZZZZ").u32v(3).zeros(3); // unknown: skipped
    // The tag includes its zero byte, which a plain literal would lose, hence the explicit length
    // of 4. The first content byte is the show flag, then come 2000 characters without an end, cut
    // to 1023.
    m.chunks.tag(std::string_view("MSG\0", 4)).u32v(2001).u8v(1).tag(std::string(2000, 'x')); // no zero
    m.chunks.tag(std::string_view("SUM\0", 4)).u32v(12).zeros(6).tag("ab").u8v(0).zeros(3);
    // This chunk has to be the last one: its claimed size swallows whatever follows in the area.
    m.chunks.tag("TMAP").u32v(1000).u8v(3); // claims more than the area holds
    ASSERT_TRUE(load(m));
    EXPECT_EQ(std::strlen(ModuleMessage), 1023u);
    EXPECT_EQ(ShowMessageOnLoad, 1);
    EXPECT_EQ(ExportSettings.Artist.view(), "ab");
    EXPECT_EQ(GrooveTable[0], 3);
    EXPECT_EQ(PatternRows[0], 4); // the patterns were read where the area ends
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DamagedTest, MagicInAnyCaseAndTheVersionQuestion) {
    // The image is kept as bytes because the magic is overwritten twice, here and for the foreign
    // file below.
    std::vector<u8> bytes = ModuleImage().bytes();
    std::memcpy(bytes.data(), "qv20", 4);
    test::WriteBytes(path("lower.qv2"), bytes);
    EXPECT_TRUE(LoadQV2Module(path("lower.qv2")));

    ModuleImage newer;
    newer.version = 0x0208;
    test::WriteBytes(path("newer.qv2"), newer.bytes());
    ModuleTitle = "kept";
    // The question comes before the current song is cleared, so No keeps the title and Yes loads
    // the newer file all the same.
    prompter.answers = {MsgAnswer::No};
    EXPECT_FALSE(LoadQV2Module(path("newer.qv2")));
    EXPECT_EQ(ModuleTitle.view(), "kept");
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(LoadQV2Module(path("newer.qv2")));
    EXPECT_EQ(ModuleTitle.view(), "Image");
    EXPECT_EQ(boxes(), (std::vector<std::string>{Msg[MsgNewerVersion], Msg[MsgNewerVersion]}));

    bytes[0] = 'X';
    test::WriteBytes(path("other.qv2"), bytes);
    EXPECT_FALSE(LoadQV2Module(path("other.qv2")));
    EXPECT_EQ(boxes().back(), Msg[MsgInvalidFormat]);
    // A wrong magic is noticed before anything is cleared, so the song loaded last is still there.
    // Damage found later empties the song instead.
    EXPECT_EQ(ModuleTitle.view(), "Image");
    EXPECT_FALSE(LoadQV2Module(path("missing.qv2")));
    EXPECT_EQ(prompter.shown.back().icon, MsgIcon::Stop);
    // The audio output is opened again after each load, whatever its end.
    EXPECT_EQ(engine.count("openSound"), engine.count("closeSound"));
}

TEST_F(DamagedTest, AShortRecordSizeIsAFullRecord) {
    ModuleImage m;
    m.instruments = 1;
    Bytes r;
    // The size field says 32, but the record goes on at full length. The 2 before the mask goes
    // with the 32 bytes at the end, where 3000 is the cutoff; a reader that trusted the size would
    // miss it and lose its place in the file.
    r.text("Short", 32).u32v(32).u16v(0).zeros(96).zeros(4).u16v(128).u16v(0).u16v(2);
    r.u32v(1).u8v(1).u8v(1).zeros(70).u8v(0).u8v(1).u16v(3000).u8v(70).zeros(27);
    m.instrumentRecords = test::InstrumentRecords({{1, r}});
    ASSERT_TRUE(load(m));
    // Instrument numbers start at 1 but the used flags at 0, so instrument 1 has its flag at index
    // 0.
    EXPECT_EQ(InstrumentUsed[0], 1);
    EXPECT_EQ(InstrumentEnvelopes[1][EnvVolume].PointCount, 1);
    EXPECT_EQ(Val(Instruments[1].Cutoff), 3000);
}

// ---- Kept-on-disk samples ----

ModuleImage keptImage(const std::string& stored) {
    ModuleImage m;
    m.samples = 1;
    // Flag 4 marks the sample as kept on disk: the module holds the path of a file in place of the
    // sample data.
    m.sampleRecords = test::SampleRecords({{0, sampleRecord("kept", sampleHeader(4, 1, 1, 4, 1, 1, 3))}});
    // Room for the path and at least one zero, rounded to an even length: the 9 characters of
    // sub\a.raw take 10 bytes, a path of 10 takes 12.
    const u32 q = static_cast<u32>((stored.size() + 2) & ~std::size_t{1});
    m.data.u32v(q).zeros(12).text(stored, q);
    return m;
}

TEST_F(DamagedTest, AKeptSampleIsFoundBelowTheModulesFolder) {
    std::filesystem::create_directories(dir / "sub");
    test::WriteBytes(dir / "sub" / "a.raw", {1, 2, 3, 4, 5, 6});
    // The stored path has a backslash, which must become the platform's separator for the file to
    // be found.
    ASSERT_TRUE(load(keptImage("sub\\a.raw")));
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(SampleFilePaths[0].view(), (dir / "sub" / "a.raw").string());
    // The size is that of the file on disk, not the 4 in the module's header.
    EXPECT_EQ(Val(SampleHeaders[0].Size), 6u);
    EXPECT_EQ(Val(SampleHeaders[0].LoopEnd), 3u); // the module's loop stays
    EXPECT_EQ(SampleHeaders[0].Flags, SmpOnDisk);
}

TEST_F(DamagedTest, AMovedKeptSampleIsLookedForThroughTheOpenDialog) {
    test::WriteBytes(dir / "moved.raw", {9, 9});
    // The first answer names a file that does not exist, so the dialog comes up a second time and
    // asks for that name instead of the original one.
    prompter.texts = {path("elsewhere.raw"), path("moved.raw")};
    ASSERT_TRUE(load(keptImage("D:\\s\\a.raw")));
    EXPECT_EQ(prompter.asked, (std::vector<std::string>{MsgWith(MsgSearching, "a.raw"),
                                                        MsgWith(MsgSearching, "elsewhere.raw")}));
    EXPECT_EQ(SampleFilePaths[0].view(), path("moved.raw"));
    EXPECT_EQ(Val(SampleHeaders[0].Size), 2u);

    // Cancelled: the sample keeps its name, header values and path, without data.
    ClearModule(ClearAll);
    // Both texts are used up by now, so this dialog is cancelled; the load succeeds nonetheless.
    ASSERT_TRUE(load(keptImage("gone\\a.raw")));
    EXPECT_EQ(SampleFilePaths[0].view(), path("gone/a.raw"));
    EXPECT_EQ(SampleNames[0].view(), "kept");
    EXPECT_EQ(Val(SampleHeaders[0].Size), 0u);
    EXPECT_EQ(Val(SampleHeaders[0].Frames), 0u);
    EXPECT_EQ(SampleData[0].load(), nullptr);
}

// ---- Every truncation of a valid file ----

// A small song that uses most sections, written by the writer.
std::vector<u8> validFile(const std::string& file) {
    // The song is set up directly in the global state and then saved, so the tables must agree
    // with each other: the mask bit matches the slot that is filled, and the used flag goes with
    // instrument 1.
    NumTracks = 2;
    DrumsEnabled = 1;
    DrumPatternData[0] = AllocDrumPatternBlock();
    DrumPatternRows[0] = 2;
    *NativeCell(PatternData[0], 3, 1) = {49, 1, 0x20, 0, 0, 0x0A04};
    AutomationData[0][1] = AllocAutomationBlock();
    AutomationMask[0][1] = 1 << 8;
    AutomationData[0][1]->Slots[8] = {1, {{2, 500}}};
    std::strcpy(ModuleMessage, "hi");
    InstrumentUsed[0] = 1;
    Instruments[1].SlotCount = 1;
    Instruments[1].SynthFlags = 2;
    InstrumentEnvelopes[1][EnvVolume] = {EnvOn, 2, 0, 0, 0, {}, {{0, 64}, {9, 0}}};
    // 40 bytes at two bytes and two channels are 10 frames of 4 bytes, the 10 and 4 near the end
    // of the list. The loop ends at frame 10.
    SampleHeaders[0] = {40, 44100, 2, 2, 0, 1, 0, 10, 32768, 0, 49, 0, 10, 4, 0};
    SampleData[0] = AllocSampleData(40);
    SampleData[0].load()[5] = 77;
    // The last sample in the file, with 10 bytes, which makes it the one that a cut near the end
    // shortens.
    SampleHeaders[1] = {10, 8000, 1, 1, 0, 0, 0, 0, 32768, 0, 49, 0, 10, 1, 0};
    SampleData[1] = AllocSampleData(10);
    EXPECT_TRUE(SaveQV2Module(file));
    return test::ReadBytes(file);
}

// Runs of empty records and zero parameters repeat every 36 bytes: inside them every 37th cut point is
// enough to reach every field position; everywhere else every cut point is tried.
bool repeats(const std::vector<u8>& b, std::size_t i) {
    // The comparison reaches back 72 bytes, so the start has to be excluded. The last 72 bytes
    // count as not repeating and have each of their cut points tried.
    if (i < 72 || i + 72 > b.size()) return false;
    return std::equal(b.begin() + std::ptrdiff_t(i - 36), b.begin() + std::ptrdiff_t(i + 36),
                      b.begin() + std::ptrdiff_t(i - 72));
}

// The parameter is the shard that an instance works on, so the many loads can be spread over
// parallel test runs.
class TruncationTest : public FileTest, public ::testing::WithParamInterface<int> {};

TEST_P(TruncationTest, EveryCutEndsCleanly) {
    const std::vector<u8> bytes = validFile(path("valid.qv2"));
    UiHooks quiet; // the windows' hooks would record thousands of loads
    ScopedServices lean(&prompter, &quiet, &clock);
    ResetEngineLink();
    // Must equal the upper end of the range in the instantiation below; with fewer instances than
    // shards, some cuts would go untested without any failure.
    constexpr int Shards = 4;
    int tried = 0;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // 37 is one more than the period of 36, so each multiple falls one field position further
        // along the repeating record.
        if (repeats(bytes, cut) && cut % 37 != 0) continue;
        // Only cuts that were not skipped are counted, in the same order in each instance, so the
        // shards split them evenly and without overlap.
        if (tried++ % Shards != GetParam()) continue;
        test::WriteBytes(path("cut.qv2"), {bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)});
        prompter.shown.clear();
        // Set before each load, since an earlier cut has emptied the song and the check for an
        // empty title would prove nothing.
        ModuleTitle = "previous";
        const bool loaded = LoadQV2Module(path("cut.qv2"));
        if (loaded) {
            // Only a cut inside the last sample's data loads: that sample is cut to the bytes there.
            EXPECT_TRUE(boxes().empty()) << cut;
            EXPECT_LT(Val(SampleHeaders[1].Size), 10u) << cut;
        } else if (cut < 4) {
            // Fewer than four bytes cannot hold the magic, so the file counts as one of another
            // kind and not as a damaged module.
            EXPECT_EQ(boxes(), std::vector<std::string>{Msg[MsgInvalidFormat]}) << cut;
        } else {
            EXPECT_EQ(boxes(), std::vector<std::string>{Msg[MsgReadError]}) << cut;
            EXPECT_TRUE(ModuleTitle.empty()) << cut;
            EXPECT_EQ(InstrumentUsed[0], 0) << cut;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, TruncationTest, ::testing::Range(0, 4));

} // namespace
} // namespace qv2
