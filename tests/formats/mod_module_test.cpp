// ProTracker-style import: the tag table, periods to notes, cells, sample records, orders, data cut short
// by the file, refusals, read errors and the corpus.
#include <gtest/gtest.h>

#include "formats/modules/mod_module.h"
#include "module_import_fixture.h"

namespace qv2 {
namespace {

using test::FieldValue;
using test::Image;
using test::MODFileSpec;
using test::MODSampleSpec;

// Both helpers start from a MODFileSpec. load() turns the spec into file bytes, writes them as
// m.mod and runs the importer on that path, so the tests read the outcome from the global song
// state (NumTracks, PatternData, XMSampleHeaders) and not from a returned object.
class MODModule : public test::ModuleImportTest {
protected:
    bool load(const MODFileSpec& f) { return ImportMODModule(module("m.mod", test::modFile(f))); }
    template <class Change>
    static MODFileSpec with(Change change) {
        return test::With<MODFileSpec>(change);
    }
};

TEST_F(MODModule, TagsChooseSamplesAndTracks) {
    struct Case {
        const char* tag;
        int tracks;
        u16 instruments;
    };
    // The empty tag is the case with 15 instruments; each named tag gives 31.
    const Case cases[] = {{"M.K.", 4, 31}, {"M!K!", 4, 31},  {"FLT4", 4, 31},  {"FLT8", 8, 31},
                          {"8CHN", 8, 31}, {"16CH", 16, 31}, {"32CH", 32, 31}, {"", 4, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        MODFileSpec f;
        f.tag = c.tag;
        f.tracks = c.tracks;
        // Two rows of 4-byte cells. Only the last cell is filled, so a wrong track count or
        // pattern start moves it away from row 1, last track, where note 49 is looked for.
        Image cells(std::size_t{4} * c.tracks * 2, 0);
        const Image last = test::modCell(428, 1, 0, 0);
        std::copy(last.begin(), last.end(), cells.end() - 4);
        f.patterns = {cells};
        f.samples = {{.data = Image(8, 1)}};
        ASSERT_TRUE(load(f));
        EXPECT_EQ(NumTracks, c.tracks);
        EXPECT_EQ(NumInstruments, c.instruments);
        EXPECT_EQ(XMCell(PatternData[0], 1, c.tracks - 1)->Note, 49) << "patterns start after the header";
        EXPECT_EQ(test::xmData(1, 0), Image(8, 1)) << "sample data follows the patterns";
    }
    for (const char* tag : {"99CH", "1CHN", "33CH", "0CHN"}) {
        SCOPED_TRACE(tag);
        // Inside the loop because expectUntouched wants exactly one message; markSong also clears
        // those of the previous tag.
        markSong();
        EXPECT_FALSE(load(with([&](MODFileSpec& x) { x.tag = tag; })));
        expectUntouched(MsgInvalidFormat);
    }
}

TEST_F(MODModule, PeriodsAndCells) {
    // Halving the period adds 12 to the note: 856, 428, 214 give 37, 49, 61. By that rule 27 would
    // come to 97, but notes stop at 96. Period 0 is an empty cell, not a very high note.
    const std::pair<u16, u8> notes[] = {{856, 37}, {428, 49}, {214, 61}, {0, 0},
                                        {27, 96},  {1, 96},   {4095, 10}};
    for (const auto& [period, note] : notes) EXPECT_EQ(MODPeriodNote(period), note) << period;
    MODFileSpec f;
    // An instrument number is split over two bytes. In the raw cell, bit 4 comes from $F1 and the
    // low four bits from the high half of $10: 16 + 1 = 17. Taking the whole high half of $F1
    // would give 241.
    f.patterns = {test::cat(
        {test::modCell(0, 0, 0xC, 0x20), test::modCell(27, 17, 0xF, 0x7D), Image({0xF1, 0xAC, 0x10, 0x00})})};
    ASSERT_TRUE(load(f));
    const TXMPatternCell* a = XMCell(PatternData[0], 0, 0);
    EXPECT_EQ(a->Note, 0);
    EXPECT_EQ(a->Instrument, 0);
    EXPECT_EQ(a->Effect, 12);
    EXPECT_EQ(a->Param, 0x20);
    const TXMPatternCell* b = XMCell(PatternData[0], 0, 1);
    EXPECT_EQ(b->Note, 96);
    EXPECT_EQ(b->Instrument, 17);
    EXPECT_EQ(b->Effect, 15);
    EXPECT_EQ(b->Volume, 0);
    // Bits 13..15 of the period word are not part of the period: $F1AC is period $1AC (428), instrument 17.
    const TXMPatternCell* c = XMCell(PatternData[0], 0, 2);
    EXPECT_EQ(c->Note, 49);
    EXPECT_EQ(c->Instrument, 17);
}

TEST_F(MODModule, SampleRecordsAndOrders) {
    MODFileSpec f;
    f.title = "Twenty characters!!!";
    f.songLength = 200;
    f.orders = {0, 2};
    f.orders.resize(128, 0);
    f.orders[127] = 1; // beyond the song length, still counted
    f.patterns.resize(3);
    f.samples = {{.name = "Fine",
                  .fineTune = 15,
                  .volume = 100,
                  .loopStart = 100,
                  .loopWords = 1,
                  .data = Image(600, 2)},
                 {.fineTune = 7, .loopStart = 100, .loopWords = 50, .data = Image(600, 3)},
                 {.name = "Named only"}};
    ASSERT_TRUE(load(f));
    EXPECT_EQ(ModuleTitle.str(), "Twenty characters!!!");
    // The stored length of 200 is limited to the 128 entries of the order table.
    EXPECT_EQ(SongLength, 128);
    EXPECT_EQ(NumPatterns, 3);
    EXPECT_EQ(Speed.load(), 6);
    // 125 BPM: 44100 x 2.5 / 125 = 882 frames a tick.
    EXPECT_EQ(SamplesPerTick44k.load(), 882u);
    const TXMSampleHeader& a = XMSampleHeaders[1][0];
    EXPECT_EQ(InstrumentNames[1].str(), "Fine");
    // The fine tune is a signed 4-bit value scaled by 16: 15 means -1 and gives -16, while 7 gives
    // 112 below.
    EXPECT_EQ(a.FineTune, -16);
    EXPECT_EQ(FieldValue(a.Volume), 64);
    // A loop length of one word means no loop, even with a loop start set.
    EXPECT_EQ(a.LoopType, LoopNone);
    EXPECT_EQ(FieldValue(a.Frames), 600u);
    EXPECT_EQ(FieldValue(a.Rate), 8363);
    const TXMSampleHeader& b = XMSampleHeaders[2][0];
    EXPECT_EQ(b.FineTune, 112);
    EXPECT_EQ(b.LoopType, LoopForward);
    // Loop fields count words of two bytes: start 100 x 2 = 200, end 200 + 50 x 2 = 300.
    EXPECT_EQ(FieldValue(b.LoopStart), 200u);
    EXPECT_EQ(FieldValue(b.LoopEnd), 300u);
    EXPECT_EQ(InstrumentNames[3].str(), "Named only");
    // InstrumentUsed counts from 0, while the names, headers and data count from 1, so this is
    // instrument 3 too.
    EXPECT_EQ(InstrumentUsed[2], 0);
    EXPECT_EQ(XMSampleData[3][0].load(), nullptr);
    ASSERT_TRUE(load(with([](MODFileSpec& x) { x.songLength = 0; })));
    EXPECT_EQ(SongLength, 1);
}

TEST_F(MODModule, SampleDataCutShortKeepsWhatThereIs) {
    MODFileSpec f;
    f.samples = {{.data = Image(100, 1)}, {.data = Image(8000, 2)}, {.data = Image(50, 3)}};
    Image image = test::modFile(f);
    // Sample data is stored in order at the end of the file: the cut takes all 50 bytes of the
    // third sample and 7000 of the second, leaving 1000.
    image.resize(image.size() - 50 - 7000);
    ASSERT_TRUE(ImportMODModule(module("short.mod", image)));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(test::xmData(1, 0), Image(100, 1));
    EXPECT_EQ(test::xmData(2, 0), Image(1000, 2));
    EXPECT_EQ(FieldValue(XMSampleHeaders[2][0].Frames), 1000u);
    EXPECT_EQ(XMSampleData[3][0].load(), nullptr);
    EXPECT_EQ(FieldValue(XMSampleHeaders[3][0].Size), 0u);
    EXPECT_EQ(InstrumentUsed[2], 0) << "a sample cut to nothing has no data";
}

TEST_F(MODModule, HeadersAndPatternsCutShort) {
    Image image = test::modFile(MODFileSpec{});
    Image header = test::modFile(with([](MODFileSpec& x) { x.tag.clear(); }));
    // Too short even for the header without a tag. This fails before the current song is given up,
    // so the marked song survives.
    header.resize(500);
    markSong();
    EXPECT_FALSE(ImportMODModule(module("header.mod", header)));
    expectUntouched(MsgReadError);
    // One byte short in the pattern data. By then the old song has been cleared, so the empty song
    // of mode 1 is left instead of the marked one.
    image.resize(image.size() - 1);
    markSong();
    EXPECT_FALSE(ImportMODModule(module("pattern.mod", image)));
    expectEmptySong(1);
}

TEST_F(MODModule, EveryCorpusModuleLoadsOrIsRefusedCleanly) {
    checkCorpus("playback/mod", ".mod", ImportMODModule, 1);
}

} // namespace
} // namespace qv2
