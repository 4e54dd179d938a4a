// Extended modules: a golden file, export -> import round trips, the sample conversions before writing,
// what the reader takes, clamps and refuses, and every XM of the corpus.
#include <cerrno>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "core/config_state.h"
#include "core/file_state.h"
#include "core/song_ops.h"
#include "core/system_reasons.h"
#include "formats/modules/module_loader.h"
#include "formats/modules/xm_instrument_block.h"
#include "formats/modules/xm_module.h"
#include "support/corpus.h"
#include "support/file_size_limit.h"
#include "xm_fixtures.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::cat;
using test::le;
using test::padded;
using test::text;

// Fixture for the XM tests: each test starts in module mode 1, edits the global song tables
// directly and drives the exporter or importer through files in the fixture's own folder. import()
// passes on the importer's result, so a test can expect a refusal as well as a success.
class XMModule : public test::SampleFileTest {
protected:
    void SetUp() override {
        test::SampleFileTest::SetUp();
        ModuleMode = 1;
        RefreshAfterModuleChangeXM();
    }
    bool import(const Bytes& file) { return ImportXMModule(put("m.xm", file)); }
    // The song looks new: no title, one 64-row pattern, nothing in the tables.
    void expectUntouched(const char* title) {
        // Works only if the caller has set NumTracks to 7 and ModuleTitle to the given text before
        // the import; a refused file has to leave both as they were.
        EXPECT_EQ(ModuleTitle.str(), title);
        EXPECT_EQ(NumTracks, 7);
    }
};

TEST_F(XMModule, WritesTheGoldenFile) {
    NumTracks = 2;
    SongLength = 2;
    OrderList[1] = 1;
    ModuleTitle = "A title longer than twenty";
    // The id shares the 20-byte tracker name field: 14 characters of name, a 0, the four id bytes
    // with the low one first, and a closing 0.
    ModuleAuthorId = 0x01020304;
    PatternRows[0] = 2;
    PatternRows[1] = 4;
    PatternData[1] = AllocPatternBlock();
    // None of the five bytes of a cell is 0, so the packer writes each cell raw, without a mask
    // byte: 4 cells of 5 bytes give the 20 in the pattern header below.
    const u8 cells[4][5] = {
        {49, 1, 0x40, 0x0F, 6}, {97, 2, 0x10, 0x0A, 0x0F}, {1, 128, 0xC0, 35, 0xFF}, {96, 3, 0x50, 1, 1}};
    for (int c = 0; c < 4; ++c) std::memcpy(XMCell(PatternData[0], c / 2, c % 2), cells[c], 5);
    test::setXMInstrument(1, "Only a name", 0);
    const std::string file = path("golden.xm");
    ASSERT_TRUE(ExportXMModule(file));

    Bytes orders(256, 0);
    orders[1] = 1;
    Bytes packed;
    for (const auto& c : cells) packed.insert(packed.end(), c, c + 5);
    // The sizes count their own fields. The header's 276 is a 4-byte size, eight 2-byte words and
    // 256 orders; a pattern header's 9 is 4 + 1 + 2 + 2; the 33 of an instrument without samples
    // is 4 + 22 + 1 + 2 + 4. The header size itself lies at offset 60, after 17 + 20 + 1 + 20 + 2
    // bytes.
    const Bytes expected = cat({
        text("Extended Module: "),
        padded("A title longer than ", 20),
        Bytes({0x1A}),
        text("Quorvalind 2.0"),
        Bytes({0}),
        le(0x01020304, 4),
        Bytes({0}),
        le(0x0104, 2),
        le(276, 4),
        le(2, 2),
        le(0, 2),
        le(2, 2),
        le(2, 2),
        le(1, 2),
        le(1, 2),
        le(6, 2),
        le(125, 2),
        orders,
        le(9, 4),
        Bytes({0}),
        le(2, 2),
        le(20, 2),
        packed, // pattern 0
        le(9, 4),
        Bytes({0}),
        le(4, 2),
        le(0, 2), // pattern 1: empty
        le(33, 4),
        padded("Only a name", 22),
        Bytes({0}),
        le(0, 2),
        le(40, 4),
    });
    EXPECT_EQ(test::readFile(file), expected);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(XMModule, ExportThenImportGivesTheSameTables) {
    NumTracks = 5;
    SongLength = 3;
    RestartPosition = 1;
    OrderList[0] = 2;
    OrderList[2] = 1;
    Speed = 4;
    BPM = 140;
    ModuleTitle = "Round trip";
    for (int p = 0; p < 3; ++p) {
        PatternData[p] = PatternData[p] ? PatternData[p] : AllocPatternBlock();
        PatternRows[p] = static_cast<u16>(16 * (p + 1));
        for (int r = 0; r < PatternRows[p]; r += 3)
            *XMCell(PatternData[p], r, r % 5) = {static_cast<u8>(1 + r), 2, 0x30, 0x0C, 0x20};
    }
    test::setXMInstrument(2, "Lead", 2);
    test::setXMInstrument(4, "Named only", 0);
    TInstrument& ins = Instruments[2];
    for (int n = 0; n < 96; ++n) ins.NoteMap[n] = static_cast<u8>(n / 48);
    ins.VibratoType = 1;
    ins.VibratoSweep = 2;
    ins.VibratoDepth = 3;
    ins.VibratoRate = 4;
    ins.FadeOut = 256;
    TEnvelope& vol = InstrumentEnvelopes[2][EnvVolume];
    vol = {EnvOn | EnvSustain, 3, 1, 0, 2, {}, {{0, 64}, {10, 32}, {20, 0}}};
    InstrumentEnvelopes[2][EnvPanning] = {EnvOn | EnvLoop, 2, 0, 0, 1, {}, {{0, 10}, {5, 50}}};
    test::setXMSample(2, 0, 1, 1, 8363, test::ramp(100, 3));
    test::setXMSample(2, 1, 2, 1, 8363, test::ramp(400, 5));
    TXMSampleHeader& s1 = XMSampleHeaders[2][1];
    s1.LoopType = LoopPingPong;
    s1.LoopStart = 20;
    s1.LoopEnd = 150;
    s1.Volume = 40;
    s1.FineTune = -7;
    s1.Panning = 200;
    s1.RelativeNote = 12;
    XMSampleNames[2][1] = "Second";
    BuildEnvelopeTables(0, EnvTablesBoth);

    // What the song holds, to compare after the round trip.
    const TInstrument insBefore = Instruments[2];
    TEnvelope envBefore[2];
    std::memcpy(envBefore, InstrumentEnvelopes[2], sizeof envBefore);
    TXMSampleHeader samplesBefore[2];
    std::memcpy(samplesBefore, XMSampleHeaders[2], sizeof samplesBefore);
    const Bytes data0 = test::xmData(2, 0), data1 = test::xmData(2, 1);
    std::vector<Bytes> patterns;
    for (int p = 0; p < 3; ++p) patterns.emplace_back(PatternData[p], PatternData[p] + XMPatternBytes);

    const std::string file = path("trip.xm");
    ASSERT_TRUE(ExportXMModule(file));
    ClearModule(ClearAll);
    ASSERT_TRUE(LoadModule(file));
    EXPECT_EQ(ModuleMode, 1);
    EXPECT_EQ(ModuleTitle.str(), "Round trip");
    EXPECT_EQ(NumTracks, 5);
    EXPECT_EQ(SongLength, 3);
    EXPECT_EQ(RestartPosition, 1);
    EXPECT_EQ(Speed.load(), 4);
    EXPECT_EQ(BPM.load(), 140);
    // 44100 * 2.5 / 140 is 787.5, rounded up to 788.
    EXPECT_EQ(SamplesPerTick44k.load(), 788u);
    EXPECT_EQ(NumPatterns, 3);
    EXPECT_EQ(NumInstruments, 4);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(PatternRows[p], 16 * (p + 1));
        EXPECT_EQ(Bytes(PatternData[p], PatternData[p] + XMPatternBytes), patterns[p]) << "pattern " << p;
    }
    EXPECT_EQ(std::memcmp(&Instruments[2], &insBefore, sizeof insBefore), 0);
    EXPECT_EQ(std::memcmp(InstrumentEnvelopes[2], envBefore, sizeof envBefore), 0);
    EXPECT_EQ(std::memcmp(XMSampleHeaders[2], samplesBefore, sizeof samplesBefore), 0);
    EXPECT_EQ(test::xmData(2, 0), data0);
    EXPECT_EQ(test::xmData(2, 1), data1);
    EXPECT_EQ(XMSampleNames[2][1].str(), "Second");
    EXPECT_EQ(InstrumentNames[4].str(), "Named only");
    // InstrumentUsed counts from 0 while the instrument tables count from 1: entry 3 belongs to
    // instrument 4, the one with only a name, and entry 1 to instrument 2.
    EXPECT_EQ(InstrumentUsed[3], 0) << "a 0-sample instrument is not marked used";
    EXPECT_EQ(InstrumentUsed[1], 1);
    EXPECT_EQ(ModuleAuthorId, 0u);
    EXPECT_TRUE(prompter.shown.empty());
}

// An octave is 12 notes of 128 fine steps, so a rate is worth 1536 * log2(rate / 8363) steps.
// 44100 gives 3684; the nearest note is 29 * 128 = 3712, which leaves -28. The fine tune already
// set is added before the split: 8439 is worth 20, and 20 + 120 = 140 becomes one note and 12. A
// rate of 0 leaves the tuning alone.
TEST(RetuneForXM, RatesFoldIntoTheTuning) {
    struct Case {
        u32 rate;
        s8 fineTune;
        s8 relative, fine;
    };
    const Case cases[] = {
        {44100, 0, 29, -28},   {48000, 0, 30, 32}, {8000, 0, -1, 30},
        {16726, 0, 12, 0},     {8363, 5, 0, 5},    {8439, 120, 1, 12}, // f = +20 carries into the note
        {8288, -120, -1, -12},                                         // f = -20 borrows from it
        {0, 9, 0, 9},
    };
    for (const Case& c : cases) {
        const XMTuning t = RetuneForXM(c.rate, 0, c.fineTune);
        EXPECT_EQ(t.relativeNote, c.relative) << c.rate;
        EXPECT_EQ(t.fineTune, c.fine) << c.rate;
    }
    // 120 plus the 29 notes of 44100 would be 149, past the top of a signed byte.
    EXPECT_EQ(RetuneForXM(44100, 120, 0).relativeNote, 127) << "kept within a byte";
}

// Exports the same song twice, answering No and then Yes. The conversion rewrites the samples in
// memory as well as in the file, so the No run must leave the header byte for byte as it was.
TEST_F(XMModule, SamplesAreConvertedOnlyAfterYes) {
    test::setXMInstrument(1, "Stereo", 2);
    // 4000 bytes of 2-byte stereo are 1000 frames of 4 bytes; as mono they stay 1000 frames, now
    // of 2 bytes, hence the size of 2000. Both channels hold the same value, so a mix that summed
    // them without halving would not give the 0x10 bytes back.
    test::setXMSample(1, 0, 2, 2, 44100, Bytes(4000, 0x10));
    XMSampleHeaders[1][0].Volume = 100;
    test::setXMSample(1, 1, 1, 1, 0, Bytes(10, 1));
    const TXMSampleHeader before = XMSampleHeaders[1][0];

    prompter.answers = {MsgAnswer::No};
    EXPECT_FALSE(ExportXMModule(path("no.xm")));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Msg[MsgXMConversion]);
    EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_FALSE(std::filesystem::exists(folder / "no.xm"));
    EXPECT_EQ(std::memcmp(&XMSampleHeaders[1][0], &before, sizeof before), 0);

    prompter.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(ExportXMModule(path("yes.xm")));
    const TXMSampleHeader& h = XMSampleHeaders[1][0];
    EXPECT_EQ(h.Channels, 1);
    EXPECT_EQ(+h.Size, 2000u);
    EXPECT_EQ(h.BytesPerFrame, 2);
    EXPECT_EQ(h.Rate, 8363);
    EXPECT_EQ(h.RelativeNote, 29);
    EXPECT_EQ(h.FineTune, -28);
    EXPECT_EQ(h.Volume, 64);
    EXPECT_EQ(test::xmData(1, 0), Bytes(2000, 0x10));
    EXPECT_EQ(XMSampleHeaders[1][1].Rate, 8363) << "a rate of 0 is not retuned";
    EXPECT_EQ(XMSampleHeaders[1][1].RelativeNote, 0);
    EXPECT_EQ(engine.count("stopVoices(1,0,xm)"), 1);
    ClearModule(ClearAll);
    ASSERT_TRUE(ImportXMModule(path("yes.xm")));
    EXPECT_EQ(+XMSampleHeaders[1][0].Size, 2000u);
}

// The pattern count comes from the whole order table, not only from the orders inside SongLength:
// entry 200 names pattern 9, so 10 patterns are written. The instrument claims 20 slots, but 16
// samples are the most that reach the file.
TEST_F(XMModule, CountsOfPatternsAndSamplesWritten) {
    SongLength = 3;
    OrderList[200] = 9;
    test::setXMInstrument(1, "Many", 20);
    for (int j = 0; j < 16; ++j) test::setXMSample(1, j, 1, 1, 8363, Bytes(2, static_cast<u8>(j)));
    const std::string file = path("counts.xm");
    ASSERT_TRUE(ExportXMModule(file));
    EXPECT_EQ(NumPatterns, 10);
    const Bytes saved = test::readFile(file);
    // The pattern count lies at offset 70: 60 bytes before the header size, 4 for the size itself,
    // and three 2-byte words for length, restart and channels.
    EXPECT_EQ(Bytes(saved.begin() + 70, saved.begin() + 72), le(10, 2));
    ClearModule(ClearAll);
    ASSERT_TRUE(ImportXMModule(file));
    EXPECT_EQ(Instruments[1].SlotCount, 16);
    EXPECT_EQ(test::xmData(1, 15), Bytes(2, 15));
    EXPECT_EQ(NumPatterns, 10);
}

// The file system refuses the writing halfway (the size limit here): the old file stays, no temporary file is
// left beside it, and the failure is said once.
TEST_F(XMModule, AWriteThatFailsHalfwayLeavesTheOldFile) {
    test::setXMInstrument(1, "Big", 1);
    // 64 KiB of sample data cannot fit below the 16 KiB limit, so the write has to fail; mono at
    // 8363 keeps the conversion question from adding a second message.
    test::setXMSample(1, 0, 1, 1, 8363, Bytes(64 * 1024, 7));
    const std::string file = path("keep.xm");
    test::writeFile(folder / "keep.xm", Bytes({1, 2, 3}));
    {
        const test::FileSizeLimit limit(16 * 1024);
        EXPECT_FALSE(ExportXMModule(file));
    }
    EXPECT_EQ(messages(),
              std::vector<std::string>{MessageWithReason(Msg[MsgSaveError], SystemReasonText(EFBIG))});
    EXPECT_EQ(test::readFile(folder / "keep.xm"), Bytes({1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A save stopped by the file-size limit is a failed write, not the end of the program.
TEST_F(XMModule, AFileSizeLimitFailsTheSaveWithoutEndingTheProgram) {
    test::setXMInstrument(1, "Big", 1);
    test::setXMSample(1, 0, 1, 1, 8363, Bytes(64 * 1024, 7));
    const std::string file = path("limited.xm");
    // The threadsafe style starts the test binary afresh for the child, which runs the test up to
    // the statement below, so the child has a song and a folder of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child puts SIGXFSZ back to its default, which ends a process that writes past its limit,
    // so the export has to cope with the signal itself. It exits with 0 only when the save
    // returned false and the one message gives the EFBIG reason; death by signal would not match
    // ExitedWithCode(0). The lowered limit ends with the child.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 16 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const bool saved = ExportXMModule(file);
            const std::string said = MessageWithReason(Msg[MsgSaveError], SystemReasonText(EFBIG));
            // The child ends without destructors: its own test folder goes first.
            std::error_code ec;
            std::filesystem::remove_all(folder.path(), ec);
            std::_Exit(!saved && messages() == std::vector<std::string>{said} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

TEST_F(XMModule, ReaderTakesAndClampsTheHeader) {
    test::XMFileSpec f;
    f.magic = "EXTENDED MODULE: ";
    f.title = "Title   ";
    // 0x100 is not 0 as a word, but its low byte is; the speed still has to come out as 6.
    f.tempo = 0x100;
    f.bpm = 0;
    // The length is cut to the 256 orders of the table. The restart of 280 would fit the claimed
    // 300 but not the 256 kept, so it falls back to 0.
    f.songLength = 300;
    f.restart = 280;
    f.orders = {0, 3};
    // 0 rows become 1 and 300 rows become 256. The file holds patterns 0 and 1 only, though an
    // order names 3, so the reader has to supply pattern 3 as an empty block of 64 rows.
    f.patternList = {{0, {}}, {300, {}}};
    f.tracker = std::string("Quorvalind 2.0") + '\0' + "\x05\x06\x07\x08";
    ASSERT_TRUE(import(test::xmFile(f)));
    EXPECT_EQ(ModuleTitle.str(), "Title");
    EXPECT_EQ(Speed.load(), 6);
    EXPECT_EQ(BPM.load(), 125);
    EXPECT_EQ(SamplesPerTick44k.load(), 882u);
    EXPECT_EQ(SongLength, 256);
    EXPECT_EQ(RestartPosition, 0);
    EXPECT_EQ(PatternRows[0], 1);
    EXPECT_EQ(PatternRows[1], 256);
    EXPECT_NE(PatternData[3], nullptr) << "an order's missing pattern gets an empty block";
    EXPECT_EQ(PatternRows[3], 64);
    EXPECT_EQ(ModuleAuthorId, 0x08070605u);
}

// The stored sizes tell the reader where the next part starts. 22 is 20 bytes of fixed fields and
// 2 orders, so only two of the 4 orders are read and pattern 0 follows at once. Pattern 1 claims
// 20 header bytes instead of 9, so its packed data, 0x81 and note 49, is looked for 11 bytes
// further on.
TEST_F(XMModule, HeaderAndPatternHeaderSizesAreRespected) {
    test::XMFileSpec f;
    f.headerSize = 22; // two orders
    f.songLength = 4;
    f.orders = {1, 1, 1, 1};
    f.patternList = {{.rows = 8}, {.rows = 2, .packed = {0x81, 49}, .headerLength = 20}};
    ASSERT_TRUE(import(test::xmFile(f)));
    EXPECT_EQ(OrderList[1], 1);
    EXPECT_EQ(OrderList[2], 0) << "past the header's order table";
    EXPECT_EQ(PatternRows[1], 2);
    EXPECT_EQ(XMCell(PatternData[1], 0, 0)->Note, 49);
}

TEST_F(XMModule, ReaderClampsPatternsEnvelopesAndSamples) {
    test::XMFileSpec f;
    f.channels = 2;
    // Row 0: a note 98 with instrument 200, a key-off with instrument 128; then 256 more rows of data.
    Bytes packed = {0x83, 98, 200, 0x83, 97, 128};
    // 0x80 is an empty cell in one byte. With row 0 the data holds 257 rows of 2 tracks, one more
    // than a block has room for, while the pattern claims 64; the import must still succeed.
    packed.resize(packed.size() + 2 * 256, 0x80);
    f.patternList = {{64, packed}};
    test::XMBodySpec body;
    body.noteSample = 20;
    // Twelve points are the limit: a count of 14 becomes 12, and the sustain point 13 and the loop
    // end 200 both drop to 11, the last index. Of the flags 0xFF the low three bits stay, which is
    // 7.
    body.volumeCount = 14;
    body.volumeSustain = 13;
    body.volumeLoopEnd = 200;
    body.volumeFlags = 0xFF;
    // Type 0x13 is 16-bit data with a ping-pong loop. The file counts in bytes and the song in
    // frames: 20 bytes are 10 frames, the loop start 4 becomes 2, and the length 8 becomes 4,
    // which puts the loop end at 6.
    test::XMSampleSpec s16{
        .loopStart = 4, .loopLength = 8, .volume = 100, .type = 0x13, .name = "Wide  ", .data = Bytes(20, 1)};
    test::XMSampleSpec pingPong{.type = 0x03, .data = Bytes(4, 2)};
    test::XMSampleSpec none{.type = 0x05, .data = Bytes(4, 3)};
    f.instrumentList = {{.name = "Ins", .body = test::xmBody(body), .samples = {s16, pingPong, none}}};
    ASSERT_TRUE(import(test::xmFile(f)));
    const TXMPatternCell* c0 = XMCell(PatternData[0], 0, 0);
    const TXMPatternCell* c1 = XMCell(PatternData[0], 0, 1);
    EXPECT_EQ(c0->Note, 0);
    EXPECT_EQ(c0->Instrument, 0);
    EXPECT_EQ(c1->Note, 97);
    EXPECT_EQ(c1->Instrument, 128);
    const TEnvelope& e = InstrumentEnvelopes[1][EnvVolume];
    EXPECT_EQ(e.PointCount, 12);
    EXPECT_EQ(e.SustainPoint, 11);
    EXPECT_EQ(e.LoopEnd, 11);
    EXPECT_EQ(e.Flags, 7);
    EXPECT_EQ(Instruments[1].NoteMap[0], 0) << "a sample number above 15";
    const TXMSampleHeader& w = XMSampleHeaders[1][0];
    EXPECT_EQ(w.BytesPerSample, 2);
    EXPECT_EQ(+w.Frames, 10u);
    EXPECT_EQ(+w.LoopStart, 2u);
    EXPECT_EQ(+w.LoopEnd, 6u);
    EXPECT_EQ(w.LoopType, LoopPingPong);
    EXPECT_EQ(w.Volume, 100) << "volumes above 64 are kept";
    EXPECT_EQ(w.Rate, 8363);
    EXPECT_EQ(XMSampleNames[1][0].str(), "Wide");
    EXPECT_EQ(XMSampleHeaders[1][1].LoopType, LoopPingPong);
    EXPECT_EQ(XMSampleHeaders[1][2].LoopType, LoopNone);
    EXPECT_EQ(test::xmData(1, 2), Bytes({3, 6, 9, 12})) << "delta-decoded";
}

TEST_F(XMModule, OddHeaderSizesAndMoreThanSixteenSamples) {
    test::XMFileSpec f;
    std::vector<test::XMSampleSpec> many;
    for (int j = 0; j < 18; ++j) many.push_back({.data = Bytes(3, static_cast<u8>(j))});
    // Instrument 1: a header of 243 bytes and sample headers of size 0 (taken as 40); instrument 2: 18
    // samples.
    f.instrumentList = {{.name = "Short", .headerSize = 243, .sampleHeaderSize = 0, .samples = {many[5]}},
                        {.name = "Many", .samples = many},
                        {.name = "After"}};
    ASSERT_TRUE(import(test::xmFile(f)));
    EXPECT_EQ(test::xmData(1, 0), Bytes({5, 10, 15}));
    EXPECT_EQ(Instruments[2].SlotCount, 16);
    EXPECT_EQ(test::xmData(2, 15), Bytes({15, 30, 45}));
    // The name is found only if the reader steps over 18 sample headers and 18 * 3 = 54 data
    // bytes, although it keeps 16 samples.
    EXPECT_EQ(InstrumentNames[3].str(), "After") << "the samples past 16 were passed over with their data";
}

// Two kinds of failure: a bad header is noticed before the song is touched, so title and track
// count stay, while an error further on in the file comes when the song is already being replaced
// and leaves an empty one in mode 1.
TEST_F(XMModule, RefusalsLeaveTheSongAndReadErrorsEmptyIt) {
    ModuleTitle = "Current";
    NumTracks = 7;
    struct Case {
        const char* what;
        test::XMFileSpec spec;
        int msg;
    };
    auto with = [](auto change) {
        test::XMFileSpec f;
        change(f);
        return f;
    };
    const Case refused[] = {
        {"no blank after the colon", with([](auto& f) { f.magic = "Extended Module:"; }), MsgInvalidFormat},
        {"0 channels", with([](auto& f) { f.channels = 0; }), MsgInvalidFormat},
        {"33 channels", with([](auto& f) { f.channels = 33; }), MsgInvalidFormat},
        {"257 patterns", with([](auto& f) { f.patterns = 257; }), MsgInvalidFormat},
        {"129 instruments", with([](auto& f) { f.instruments = 129; }), MsgInvalidFormat},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        EXPECT_FALSE(import(test::xmFile(c.spec)));
        EXPECT_EQ(messages(), std::vector<std::string>{Msg[c.msg]});
        expectUntouched("Current");
    }
    prompter.shown.clear();
    EXPECT_FALSE(import(text("Extended")));
    EXPECT_EQ(messages(), std::vector<std::string>{Msg[MsgInvalidFormat]});
    expectUntouched("Current");

    test::XMFileSpec cut;
    cut.instrumentList = {{.name = "Cut", .samples = {{.data = Bytes(100, 1)}}}};
    Bytes file = test::xmFile(cut);
    file.resize(file.size() - 1);
    prompter.shown.clear();
    EXPECT_FALSE(import(file));
    EXPECT_EQ(messages(), std::vector<std::string>{Msg[MsgReadError]});
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(ModuleTitle.empty());
    EXPECT_EQ(ModuleMode, 1);
    EXPECT_EQ(InstrumentUsed[0], 0);

    prompter.shown.clear();
    EXPECT_FALSE(ImportXMModule(path("missing.xm")));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
    // Holds over the failed imports as well: each close of the sound needs its open, or the output
    // would stay shut after an error.
    EXPECT_EQ(engine.count("closeSound"), engine.count("openSound"));
}

// A file that ends before or inside an instrument header holds fewer instruments than it claims.
TEST_F(XMModule, MissingInstrumentHeadersAreReadErrors) {
    test::XMFileSpec claims;
    claims.instrumentList = {{.name = "One"}};
    claims.instruments = 2;
    test::XMFileSpec two;
    two.instrumentList = {{.name = "One"}, {.name = "Two"}};
    Bytes inside = test::xmFile(two);
    inside.resize(inside.size() - 10);
    for (const Bytes& file : {test::xmFile(claims), inside}) {
        ModuleTitle = "Current";
        prompter.shown.clear();
        EXPECT_FALSE(import(file));
        EXPECT_EQ(messages(), std::vector<std::string>{Msg[MsgReadError]});
        EXPECT_TRUE(ModuleTitle.empty());
        EXPECT_EQ(InstrumentNames[1].str(), "");
    }
    const auto corpus = test::CorpusFiles("broken", ".xm");
    for (const auto& file : corpus) {
        if (file.filename() != "load_xm_orders_mismatch.xm") continue;
        prompter.shown.clear();
        EXPECT_FALSE(ImportXMModule(file.string()));
        EXPECT_EQ(messages(), std::vector<std::string>{Msg[MsgReadError]});
    }
}

TEST_F(XMModule, EmbeddedModulesAreReadFromTheirOffset) {
    test::XMFileSpec f;
    f.title = "Inner";
    // 1000 bytes that are not an XM come first, so the import succeeds only if reading starts at
    // the offset. The offset is a global and goes back to 0 afterwards.
    const Bytes file = cat({Bytes(1000, 0xAA), test::xmFile(f)});
    EmbeddedModuleOffset = 1000;
    ASSERT_TRUE(import(file));
    EmbeddedModuleOffset = 0;
    EXPECT_EQ(ModuleTitle.str(), "Inner");
}

// Every XM of the corpus loads or is refused with the right message: the playback set loads, the damaged
// files may be refused (the song untouched) or end in a read error (the empty song).
TEST_F(XMModule, EveryCorpusModuleLoadsOrIsRefusedCleanly) {
    std::size_t files = 0;
    for (const char* folderName : {"playback/xm", "broken"}) {
        const bool playback = std::string(folderName) == "playback/xm";
        for (const auto& file : test::CorpusFiles(folderName, ".xm")) {
            SCOPED_TRACE(file.string());
            ++files;
            ModuleTitle = "Before";
            prompter.shown.clear();
            const bool loaded = ImportXMModule(file.string());
            test::WriteFuzzSeed("fuzz_xm_module", file.filename().string(), test::ReadWholeFile(file));
            if (playback || loaded) {
                EXPECT_TRUE(loaded);
                EXPECT_TRUE(prompter.shown.empty());
                EXPECT_GE(NumTracks, 1);
                continue;
            }
            ASSERT_EQ(prompter.shown.size(), 1u);
            const std::string shown = prompter.shown[0].text;
            EXPECT_TRUE(shown == Msg[MsgInvalidFormat] || shown == Msg[MsgReadError]) << shown;
            // Refused before the song was touched, or cleared by a read error.
            if (shown == Msg[MsgInvalidFormat] || ModuleTitle == "Before") {
                EXPECT_EQ(ModuleTitle.str(), "Before");
            } else {
                EXPECT_TRUE(ModuleTitle.empty());
                EXPECT_EQ(ModuleMode, 1);
            }
        }
    }
    // A run that found no corpus files is reported as skipped, so it cannot pass for a successful
    // one.
    if (files == 0) GTEST_SKIP() << test::NoCorpusText();
}

} // namespace
} // namespace qv2
