// The native module file: the empty song byte for byte, and a song using every feature the file holds
// saved, loaded and saved again, identical, with one checker run on the song before and after.
#include <gtest/gtest.h>

#include <cstring>

#include "core/export_settings.h"
#include "core/groove.h"
#include "core/track_effect_link.h"
#include "file_fixture.h"
#include "formats/native/qv2_module.h"
#include "fuzz/file_fuzzing.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::FileTest;

TEST_F(FileTest, EmptySongIsWrittenByteForByte) {
    NumTracks = 16; // as at start-up (a clear keeps the track count)
    ASSERT_TRUE(SaveQV2Module(path("empty.qv2")));

    Bytes b;
    b.tag("QV20").u32v(0).u16v(0x0207).text("Quorvalind 2.0", 32).zeros(64);
    // Flag 2 says that automation entries follow the patterns, and 16 adds one for the master,
    // which is why 17 entries are written below for 16 tracks.
    b.u16v(1).u16v(0).u16v(1).u16v(16).u16v(882).u8v(6).u8v(4).u32v(1 + 2 + 16).u16v(0).u16v(0);
    b.zeros(256).u16v(0);
    // The area size covers each chunk's 8-byte head and its body: TRKS 8 + 2 + 16480, SUM 8 + 10
    // and TMAP 8 + 32, 16548 in all. A track takes 1030 bytes, 6 of settings and 1024 of
    // parameters; a change to either has to be made here and in the TRKS size below.
    b.u32v(8 + 2 + 1030 * 16 + 8 + 10 + 8 + 32);
    b.tag("TRKS").u32v(2 + 1030 * 16).u16v(32768);
    for (int t = 0; t < 16; ++t) {
        b.u16v(32768).u8v(0).u8v(0).u16v(0);
        for (const TTrackEffect& e : TrackEffects) // the saved parameters: every effect's defaults
            for (const TTrackEffectParam& p : e.Params) b.u16v(p.Default);
    }
    b.tag(std::string_view("SUM\0", 4)).u32v(10).zeros(10);
    b.tag("TMAP").u32v(32).zeros(32);
    b.u16v(64).u32v(0);                                // pattern 0: 64 rows, empty
    for (int e = 0; e < 17; ++e) b.u32v(0).u32v(0);    // automation: 16 tracks and the master
    for (int i = 0; i < 255; ++i) b.zeros(32).u32v(0); // instruments
    for (int s = 0; s < 256; ++s) b.zeros(32).u32v(0); // sample headers
    EXPECT_EQ(test::Difference(test::ReadBytes(path("empty.qv2")), b.v), "same");
    test::WriteFuzzSeed("fuzz_qv2_module", "empty-song", b.v);
}

// ---- A song with every feature ----

struct FullSong {
    // Selects PackPatterns, and with it whether buildSong gives pattern 2 a block.
    bool packed;
    const char* message;
};

void fillPattern0() {
    // Pattern 0 is written without allocating a block first, so its block has to exist before this
    // runs.
    u8* p = PatternData[0];
    for (int r = 0; r < 64; r += 4) *NativeCell(p, r, 0) = {static_cast<u8>(1 + r), 1, 0x30, 0, 0, 0x0C20};
    *NativeCell(p, 5, 3) = {49, 2, 0x40, 0x80, 0x10, 0x0102}; // every byte set: stored raw
    for (int r = 10; r < 20; ++r) *NativeCell(p, r, 5) = {NoteKeyOff, 0, 0, 0, 0, 0}; // a repeat run
}

// Writes straight into the global song without clearing it, so it counts on a fresh one: what is
// not set here keeps its start value. checkSong expects the values set here, so the two have to be
// changed together.
void buildSong(const std::string& folder, const FullSong& f) {
    ModuleAuthorId = 0x51A7E0;
    ModuleTitle = "Every feature of the file, in a title of 64 characters exactly!";
    NumTracks = 6;
    PackPatterns = f.packed ? 1 : 0;
    Speed = 5;
    LPB = 3;
    SamplesPerTick44k = 1000;
    // Positions 0 to 2 play patterns 0, 2 and 1. The highest pattern played is 2, which gives the
    // saved count of 3, and the swapped order keeps a pattern number from passing for a position.
    SongLength = 3;
    RestartPosition = 1;
    OrderList[1] = 2;
    OrderList[2] = 1;
    fillPattern0();
    PatternData[1] = AllocPatternBlock();
    // With 17 rows the last one is row 16, so the note set there is lost if the row count comes
    // back one short.
    PatternRows[1] = 17;
    *NativeCell(PatternData[1], 16, 2) = {13, 0, 0, 0, 0, 0}; // odd packed size
    PatternRows[2] = 256;
    // Packed, a pattern without a block is stored empty and loads as an empty block, which packs the same;
    // as rows of cells it would be stored as none and come back as 256 rows of zeros.
    if (!f.packed) PatternData[2] = AllocPatternBlock();
    PatternData[3] = AllocPatternBlock(); // no order position plays it
    NativeCell(PatternData[3], 0, 0)->Note = 1;

    DrumsEnabled = 1;
    // Each drum track gets a sample number of its own, so a shifted or swapped entry shows: track
    // 7 has 10 + 7 = 17, the value checkSong reads.
    for (int d = 0; d < NumDrumTracks; ++d) DrumSamples[d] = static_cast<u16>(10 + d);
    DrumOrderList[1] = DrumOrderList[2] = 1;
    DrumPatternData[0] = AllocDrumPatternBlock();
    DrumPatternRows[0] = 16;
    *DrumCell(DrumPatternData[0], 4, 2) = {0x83, 100, -5, 0};
    // This pattern has a block but no notes. Drum positions 1 and 2 play it, so it counts towards
    // the two drum patterns saved.
    DrumPatternData[1] = AllocDrumPatternBlock();

    TrackSettings[1].Volume = 20000;
    TrackSettings[1].Output = 3;
    TrackSettings[1].EffectSlot = 1;
    TrackSettings[1].EffectFlags = 1;
    TrackEffectEnabled[1] = 1;
    // The indexes are track, effect slot and parameter. Slot 1 is the effect selected on track 1,
    // but slot 6 is not selected on track 33, so its 63 comes back only if the parameters of
    // unselected effects are kept too.
    SavedEffectParams[1][1][0] = 36;
    SavedEffectParams[1][1][1] = 64;
    SavedEffectParams[33][6][0] = 63;
    TrackSettings[33].Output = 35;
    TrackSettings[MasterTrack].Volume = 30000;

    AutomationData[0][1] = AllocAutomationBlock();
    // Bit n of the mask stands for Slots[n]: 1 | 1 << 8 is 257, envelopes 0 and 8. Envelopes 0 to
    // 7 go with the eight parameters of the effect in AutomationEffect. Envelope 8 lies past them,
    // and the master's entry below uses it without setting an effect.
    AutomationMask[0][1] = 1 | 1 << 8;
    AutomationEffect[0][1] = 1;
    AutomationData[0][1]->Slots[0] = {2, {{0, 10}, {16, 90}}};
    AutomationData[0][1]->Slots[8] = {1, {{3, 40000}}};
    AutomationData[1][MasterTrack] = AllocAutomationBlock();
    AutomationMask[1][MasterTrack] = 1 << 8;
    AutomationData[1][MasterTrack]->Slots[8] = {1, {{0, 1000}}};
    AutomationData[2][34] = AllocAutomationBlock();
    AutomationMask[2][34] = 1 << 8;
    AutomationData[2][34]->Slots[8] = {2, {{0, 1}, {255, 2}}};

    std::strcpy(ModuleMessage, f.message);
    ShowMessageOnLoad = 1;
    const u8 tags[6] = {1, 0, 1, 0, 1, 1};
    std::memcpy(ExportSettings.IncludeTags, tags, 6);
    ExportSettings.Artist = "Me";
    ExportSettings.Copyright = "";
    ExportSettings.Comments = "line one\r\nline two";
    ExportSettings.Genre = "Test";
    GrooveTable[1] = 1;
    GrooveTable[2] = 2;

    // InstrumentUsed counts from 0, while the names, records, slots and envelopes count from 1:
    // InstrumentUsed[0] goes with Instruments[1], and InstrumentUsed[4] with InstrumentNames[5].
    InstrumentUsed[0] = 1;
    InstrumentNames[1] = "Lead";
    TInstrument& lead = Instruments[1];
    lead.SlotCount = 2;
    for (int n = 48; n < 96; ++n) lead.NoteMap[n] = 1;
    lead.VibratoType = 1;
    lead.VibratoDepth = 8;
    lead.FadeOut = 300;
    lead.NewNoteAction = 0x1203;
    InstrumentSlots[1][0] = {0, 100, -3, {}};
    InstrumentSlots[1][1] = {1, 128, 12, {}};
    // The second value is the point count and has to match the points listed at the end, 3 here
    // and 2 for the filter envelope.
    InstrumentEnvelopes[1][EnvVolume] = {EnvOn | EnvSustain, 3, 1, 0, 2, {}, {{0, 64}, {10, 32}, {40, 0}}};
    InstrumentEnvelopes[1][EnvFilter] = {EnvOn, 2, 0, 0, 0, {}, {{0, 10}, {100, 60}}};
    InstrumentUsed[1] = 1;
    InstrumentNames[2] = "Filtered";
    Instruments[2].SlotCount = 1;
    Instruments[2].SynthFlags = 2;
    Instruments[2].FilterType = 1;
    Instruments[2].Cutoff = 2000;
    Instruments[2].Resonance = 90;
    Instruments[2].Attack = 5;
    Instruments[2].Decay = 7;
    // Instruments 3 and 4 stay empty, so the saved count of 5 has to follow the highest number in
    // use and not the three instruments that are.
    InstrumentUsed[4] = 1;
    InstrumentNames[5] = "Only a name";

    TSampleHeader& s0 = SampleHeaders[0];
    s0.Size = 100;
    s0.LoopType = LoopForward;
    s0.LoopStart = 10;
    s0.LoopEnd = 90;
    s0.Volume = 32768;
    s0.Panning = -20;
    s0.Frames = 100;
    s0.BytesPerFrame = 1;
    SampleData[0] = AllocSampleData(100);
    // The product is cut to 8 bits, so the data takes negative values as well: byte 99 is 693,
    // stored as -75.
    for (int i = 0; i < 100; ++i) SampleData[0].load()[i] = static_cast<s8>(i * 7);
    SampleNames[0] = "Mono";

    TSampleHeader& s1 = SampleHeaders[1];
    // Size, frames and frame width have to agree: 2 bytes for each of 2 channels make 4 a frame,
    // and 256 bytes make 64 frames, with the loop end of 60 inside them.
    s1 = {256, 22050, 2, 2, SmpBeatSync, LoopPingPong, 4, 60, 16000, 10, 61, 300, 64, 4, 0};
    SampleData[1] = AllocSampleData(256);
    auto* words = reinterpret_cast<s16*>(SampleData[1].load());
    // Even words are one channel and odd words the other, each with its own slope, so swapped
    // channels show. The odd products leave the 16-bit range from word 111 on: -300 * 127 is
    // -38100, stored as 27436.
    for (int i = 0; i < 128; ++i) words[i] = static_cast<s16>(i % 2 ? -300 * i : 250 * i);
    SampleNames[1] = "Stereo sixteen";

    std::filesystem::create_directories(folder + "/sub");
    std::vector<u8> kept(50);
    for (int i = 0; i < 50; ++i) kept[std::size_t(i)] = static_cast<u8>(i * 3);
    test::WriteBytes(folder + "/sub/kept.raw", kept);
    // The path is set before the loader reads the file through it, and the header fields after it,
    // so that nothing the loader fills in replaces them. The file has to stay on disk until the
    // song is loaded again, as the module refers to it by path.
    SampleFilePaths[2] = folder + "/sub/kept.raw";
    test::RawSampleLoader(SampleFilePaths[2].str(), 0, 2, 0, 0, 0);
    SampleHeaders[2].Flags = SmpOnDisk;
    SampleHeaders[2].BaseNote = 52;
    SampleHeaders[2].Volume = 20000;
    SampleNames[2] = "Kept on disk";
    // A name without data does not raise the sample count, which stays at 3, but the name itself
    // has to come back.
    SampleNames[3] = "A name, no data";
}

// What the song holds, checked on the song as built and as loaded.
void checkSong(const std::string& folder, const FullSong& f) {
    EXPECT_EQ(ModuleAuthorId, 0x51A7E0u);
    EXPECT_EQ(ModuleTitle.view(), "Every feature of the file, in a title of 64 characters exactly!");
    EXPECT_EQ(NumTracks, 6);
    EXPECT_EQ(PackPatterns, f.packed ? 1 : 0);
    EXPECT_EQ(Speed, 5);
    EXPECT_EQ(LPB, 3);
    EXPECT_EQ(SamplesPerTick44k, 1000u);
    EXPECT_EQ(SongLength, 3);
    EXPECT_EQ(RestartPosition, 1);
    EXPECT_EQ(OrderList[1], 2);
    EXPECT_EQ(test::Val(NativeCell(PatternData[0], 5, 3)->Param), 0x0102);
    EXPECT_EQ(NativeCell(PatternData[0], 19, 5)->Note, NoteKeyOff);
    EXPECT_EQ(PatternRows[1], 17);
    EXPECT_EQ(NativeCell(PatternData[1], 16, 2)->Note, 13);
    EXPECT_EQ(PatternRows[2], 256);
    EXPECT_EQ(DrumsEnabled, 1);
    EXPECT_EQ(DrumSamples[7], 17);
    EXPECT_EQ(DrumOrderList[2], 1);
    EXPECT_EQ(DrumPatternRows[0], 16);
    EXPECT_EQ(DrumCell(DrumPatternData[0], 4, 2)->FinePitch, -5);
    EXPECT_EQ(test::Val(TrackSettings[1].Volume), 20000);
    EXPECT_EQ(test::Val(TrackSettings[1].Output), 3);
    EXPECT_EQ(test::Val(TrackSettings[1].EffectSlot), 1);
    EXPECT_EQ(TrackEffectEnabled[1], 1);
    EXPECT_EQ(SavedEffectParams[1][1][1], 64);
    EXPECT_EQ(SavedEffectParams[33][6][0], 63);
    EXPECT_EQ(test::Val(TrackSettings[MasterTrack].Volume), 30000);
    EXPECT_EQ(AutomationMask[0][1], 1u | 1u << 8);
    EXPECT_EQ(AutomationEffect[0][1], 1u);
    EXPECT_EQ(test::Val(AutomationData[0][1]->Slots[0].Points[1].Value), 90);
    EXPECT_EQ(test::Val(AutomationData[1][MasterTrack]->Slots[8].Points[0].Value), 1000);
    EXPECT_EQ(test::Val(AutomationData[2][34]->Slots[8].Points[1].Line), 255);
    EXPECT_STREQ(ModuleMessage, f.message);
    EXPECT_EQ(ShowMessageOnLoad, 1);
    EXPECT_EQ(ExportSettings.IncludeTags[4], 1);
    EXPECT_EQ(ExportSettings.Comments.view(), "line one\r\nline two");
    EXPECT_EQ(ExportSettings.Genre.view(), "Test");
    EXPECT_EQ(GrooveTable[2], 2);
    EXPECT_EQ(InstrumentNames[1].view(), "Lead");
    EXPECT_EQ(test::Val(Instruments[1].FadeOut), 300);
    EXPECT_EQ(test::Val(InstrumentSlots[1][1].FinePitch), 12);
    EXPECT_EQ(test::Val(InstrumentEnvelopes[1][EnvVolume].Points[2].X), 40);
    EXPECT_EQ(test::Val(InstrumentEnvelopes[1][EnvFilter].Points[1].Y), 60);
    EXPECT_EQ(test::Val(Instruments[2].Cutoff), 2000);
    EXPECT_EQ(test::Val(Instruments[2].Decay), 7);
    EXPECT_EQ(InstrumentUsed[4], 1);
    EXPECT_EQ(test::Val(SampleHeaders[0].LoopEnd), 90u);
    EXPECT_EQ(SampleData[0].load()[99], static_cast<s8>(99 * 7));
    EXPECT_EQ(test::Val(SampleHeaders[1].Frames), 64u);
    EXPECT_EQ(reinterpret_cast<s16*>(SampleData[1].load())[127], static_cast<s16>(-300 * 127));
    // The load has to join the stored relative path to the module's folder and turn its separator
    // back into a slash to arrive at this path.
    EXPECT_EQ(SampleFilePaths[2].view(), folder + "/sub/kept.raw");
    EXPECT_EQ(test::Val(SampleHeaders[2].Size), 50u);
    EXPECT_EQ(test::Val(SampleHeaders[2].BaseNote), 52);
    EXPECT_EQ(SampleData[2].load()[49], static_cast<s8>(49 * 3));
    EXPECT_EQ(SampleNames[3].view(), "A name, no data");
}

class FullSongTest : public FileTest, public ::testing::WithParamInterface<FullSong> {};

TEST_P(FullSongTest, SavesLoadsAndSavesAgainIdentically) {
    const FullSong f = GetParam();
    const std::string folder = dir.string();
    buildSong(folder, f);
    // Checking before the save shows that buildSong and checkSong agree, so a failure after the
    // load points at the file code.
    checkSong(folder, f);
    ASSERT_TRUE(SaveQV2Module(path("first.qv2")));
    test::WriteFuzzSeed("fuzz_qv2_module", f.packed ? "full-packed" : "full-rows",
                        test::ReadBytes(path("first.qv2")));
    // The counts follow the song: pattern 3, which no position plays, is not saved.
    EXPECT_EQ(NumPatterns, 3);
    EXPECT_EQ(NumDrumPatterns, 2);
    EXPECT_EQ(NumInstruments, 5);
    EXPECT_EQ(NumSamples, 3);

    // Without the clear, values left over from buildSong could pass for loaded ones.
    ClearModule(ClearAll);
    ASSERT_TRUE(LoadQV2Module(path("first.qv2")));
    EXPECT_TRUE(boxes().empty());
    checkSong(folder, f);
    EXPECT_EQ(PatternData[3], nullptr);
    // The second save covers what checkSong does not read: a saved value that the load drops or
    // changes makes the two files differ.
    ASSERT_TRUE(SaveQV2Module(path("second.qv2")));
    EXPECT_EQ(test::Difference(test::ReadBytes(path("first.qv2")), test::ReadBytes(path("second.qv2"))),
              "same");

    // The kept-on-disk sample is stored relative to the module's folder, with a backslash.
    const std::vector<u8> bytes = test::ReadBytes(path("first.qv2"));
    const std::string stored = "sub\\kept.raw";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end()), bytes.end());
}

// A one-character and a two-character message are both stored with N = 4.
INSTANTIATE_TEST_SUITE_P(Forms, FullSongTest, ::testing::Values(FullSong{true, "a"}, FullSong{false, "ab"}));

TEST_F(FileTest, MessagesOfOneAndTwoCharactersTakeFourBytes) {
    for (const char* message : {"a", "ab", "abc"}) {
        std::strcpy(ModuleMessage, message);
        ASSERT_TRUE(SaveQV2Module(path("m.qv2")));
        const std::vector<u8> bytes = test::ReadBytes(path("m.qv2"));
        // The length is given because the id ends in a zero byte, which a plain C string would
        // lose.
        const std::string id("MSG\0", 4);
        const auto at = std::search(bytes.begin(), bytes.end(), id.begin(), id.end());
        ASSERT_NE(at, bytes.end());
        // The size is the little-endian 32-bit number right after the 4-byte id. "ab" gives 4 and
        // "abc" 6, two bytes a character; "a" would give 2 that way but is stored with 4.
        const u32 n = at[4] | at[5] << 8 | at[6] << 16 | at[7] << 24;
        EXPECT_EQ(n, std::strlen(message) == 3 ? 6u : 4u) << message;
    }
}

// "TRKS" keeps the low 16 bits of an effect's Id: an extension's effect with a wider Id is found again.
TEST_F(FileTest, ATrackEffectWithAWideIdComesBack) {
    TTrackEffect wide{};
    wide.Id = 0x00012345;
    // The stored Id is 0x2345, so the loader has to compare low halves to find this effect. It
    // also has to stay registered through ClearModule, or slot 7 would have nothing to match.
    ASSERT_EQ(RegisterExtensionEffect(wide, nullptr, nullptr), 7);
    SwitchTrackEffect(1, 7);
    ASSERT_TRUE(SaveQV2Module(path("wide.qv2")));
    ClearModule(ClearAll);
    ASSERT_TRUE(LoadQV2Module(path("wide.qv2")));
    EXPECT_EQ(test::Val(TrackSettings[1].EffectSlot), 7);
}

TEST_F(FileTest, ALongTickIsStoredAsTheLongestTheFieldHolds) {
    SamplesPerTick44k = 70000;
    ASSERT_TRUE(SaveQV2Module(path("t.qv2")));
    const std::vector<u8> bytes = test::ReadBytes(path("t.qv2"));
    // Offset 114 is the tick field: the magic, author, version, program name and title take 4 + 4
    // + 2 + 32 + 64 = 106 bytes, and four 16-bit fields follow. Plain truncation of 70000 would
    // give 4464 here instead of 65535.
    EXPECT_EQ(bytes[114] | bytes[115] << 8, 0xFFFF);
}

TEST_F(FileTest, ASampleWithASizeButNoDataIsStoredWithoutIt) {
    SampleHeaders[4].Size = 1; // an instrument load's reservation
    SampleNames[4] = "reserved";
    ASSERT_TRUE(SaveQV2Module(path("r.qv2")));
    // The sample does not count without data, yet its name survives, because the file has a header
    // entry for each of the 256 samples, used or not.
    EXPECT_EQ(NumSamples, 0);
    ClearModule(ClearAll);
    ASSERT_TRUE(LoadQV2Module(path("r.qv2")));
    EXPECT_EQ(test::Val(SampleHeaders[4].Size), 0u);
    EXPECT_EQ(SampleNames[4].view(), "reserved");
}

} // namespace
} // namespace qv2
