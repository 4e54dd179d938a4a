// Scream Tracker 3 import: orders, track counts, samples (lengths in frames, the left channel of stereo
// data, 16-bit, the 24-bit data pointer, the sample-format word), refusals, read errors, the corpus.
#include <gtest/gtest.h>

#include "formats/modules/s3m_module.h"
#include "module_import_fixture.h"

namespace qv2 {
namespace {

using test::FieldValue;
using test::Image;
using test::S3MFileSpec;
using test::S3MSampleSpec;

// Builds small S3M files from a spec, imports them and checks what the importer leaves in the
// global song state. A test fills an S3MFileSpec, load() turns it into a file image and passes it
// to ImportS3MModule, and the test then reads globals such as OrderList, XMSampleHeaders and
// PatternData. Where the spec can't describe the damage, a test cuts the image itself and calls
// the importer directly. Failure tests call markSong() before the import, because checking for an
// untouched or an emptied song needs a known song to start from.
class S3MModule : public test::ModuleImportTest {
protected:
    bool load(const S3MFileSpec& f) { return ImportS3MModule(module("m.s3m", test::s3mFile(f))); }
    template <class Change>
    static S3MFileSpec with(Change change) {
        return test::With<S3MFileSpec>(change);
    }
};

// Order 254 is a marker that is skipped and 255 ends the list, so {0, 254, 1, 255, 2} becomes 0, 1
// with length 2, and the 2 after the end is never taken. Speed 0 in the header falls back to 6. At
// tempo 150 a tick lasts 44100 * 2.5 / 150 = 735 samples.
TEST_F(S3MModule, HeaderOrdersAndTrackCounts) {
    S3MFileSpec f;
    f.orders = {0, 254, 1, 255, 2};
    f.speed = 0;
    f.tempo = 150;
    f.patterns = {{.packed = test::s3mPattern({{.channel = 3, .note = 0x40, .instrument = 1}})}, {}};
    ASSERT_TRUE(load(f));
    EXPECT_EQ(ModuleMode, 1);
    EXPECT_EQ(ModuleTitle.str(), "S3M Song");
    EXPECT_EQ(SongLength, 2);
    EXPECT_EQ(Image(OrderList, OrderList + 3), Image({0, 1, 0}));
    EXPECT_EQ(Speed.load(), 6);
    EXPECT_EQ(BPM.load(), 150);
    EXPECT_EQ(SamplesPerTick44k.load(), 735u);
    EXPECT_EQ(PatternRows[0], 64);
    EXPECT_EQ(XMCell(PatternData[0], 0, 3)->Instrument, 1);
    // The track count is the highest used channel plus one, rounded up to an even number and at
    // least 2: channel 4 makes 5 tracks, hence 6, and channel 0 makes 1, hence 2.
    const std::pair<u8, u16> tracks[] = {{3, 4}, {4, 6}, {1, 2}, {0, 2}};
    for (const auto& [channel, count] : tracks) {
        SCOPED_TRACE(channel);
        ASSERT_TRUE(load(with([&](S3MFileSpec& x) {
            x.patterns = {{.packed = test::s3mPattern({{.channel = channel, .note = 0x40}})}};
        })));
        EXPECT_EQ(NumTracks, count);
    }
}

TEST_F(S3MModule, SamplesCountFramesAndKeepTheLeftChannel) {
    // Stereo data holds the whole left channel first and the right one after it, not interleaved
    // frames. The halves differ, so a wrong read shows: left $81 becomes 1 once the sign bit is
    // flipped, while right $7F would become $FF.
    Image stereo(2000);
    for (std::size_t k = 0; k < stereo.size(); ++k) stereo[k] = k < 1000 ? 0x81 : 0x7F;
    // Little-endian 16-bit samples: the odd bytes are the high ones, and their $80 must turn into
    // 0. The low bytes count up and must stay as they are, which a flip applied to single bytes
    // would break.
    Image wide(2000);
    for (std::size_t k = 0; k < wide.size(); ++k) wide[k] = static_cast<u8>(k & 1 ? 0x80 : k);
    S3MFileSpec f;
    // Flag 1 is the loop, 2 stereo and 4 16-bit. Volume 100 and rate 100000 exceed what the header
    // may hold and come out as 64 and 65535. The gap of 1100000 bytes puts the last sample beyond
    // 65536 * 16 = 1048576, the reach of a 16-bit pointer in 16-byte units, so its high byte has
    // to be read too.
    f.instruments = {
        {.name = "Stereo", .length = 1000, .loopStart = 10, .loopEnd = 900, .flags = 1 | 2, .data = stereo},
        {.name = "Sixteen",
         .length = 1000,
         .loopStart = 100,
         .loopEnd = 1000,
         .volume = 100,
         .flags = 1 | 4,
         .c2Speed = 100000,
         .data = wide},
        {.name = "AdLib", .signature = "SCRI", .type = 2, .data = Image(16, 1)},
        {.name = "No data", .noData = true},
        {.name = "Far", .data = {0x80, 0x90}, .dataGap = 1100000},
    };
    ASSERT_TRUE(load(f));
    const TXMSampleHeader& s = XMSampleHeaders[1][0];
    EXPECT_EQ(InstrumentNames[1].str(), "Stereo");
    EXPECT_EQ(XMSampleNames[1][0].str(), "Stereo");
    EXPECT_EQ(s.Channels, 1);
    EXPECT_EQ(FieldValue(s.Frames), 1000u);
    EXPECT_EQ(FieldValue(s.Size), 1000u);
    EXPECT_EQ(test::xmData(1, 0), Image(1000, 1)) << "the left channel, made signed";
    EXPECT_EQ(FieldValue(s.LoopStart), 10u);
    EXPECT_EQ(FieldValue(s.LoopEnd), 900u);
    EXPECT_EQ(s.LoopType, LoopForward);
    const TXMSampleHeader& w = XMSampleHeaders[2][0];
    EXPECT_EQ(w.BytesPerSample, 2);
    EXPECT_EQ(FieldValue(w.Frames), 1000u);
    // Length and loop points in the file count frames: 1000 frames of 16 bits take 2000 bytes,
    // while the loop stays at 100 to 1000.
    EXPECT_EQ(FieldValue(w.Size), 2000u);
    EXPECT_EQ(FieldValue(w.LoopStart), 100u);
    EXPECT_EQ(FieldValue(w.LoopEnd), 1000u);
    EXPECT_EQ(FieldValue(w.Volume), 64);
    EXPECT_EQ(FieldValue(w.Rate), 65535);
    EXPECT_EQ(test::xmData(2, 0)[1], 0);
    EXPECT_EQ(test::xmData(2, 0)[2], 2);
    EXPECT_TRUE(InstrumentNames[3].empty());
    // InstrumentUsed counts from 0 but names and headers count from 1, so these two lines look at
    // the AdLib instrument 3 and the empty instrument 4. Both keep their numbers, which is why
    // "Far" is still 5.
    EXPECT_EQ(InstrumentUsed[2], 0);
    EXPECT_EQ(InstrumentUsed[3], 0);
    EXPECT_EQ(test::xmData(5, 0), Image({0, 0x10}));
    EXPECT_EQ(NumInstruments, 5);
}

TEST_F(S3MModule, SignedSamplesAreNotFlipped) {
    // Format word 1 marks the data as signed already. Flipping it as well would turn $80, $01 into
    // $00, $81.
    ASSERT_TRUE(load(with([](S3MFileSpec& x) {
        x.sampleFormat = 1;
        x.instruments = {{.data = {0x80, 0x01}}};
    })));
    EXPECT_EQ(test::xmData(1, 0), Image({0x80, 0x01}));
}

TEST_F(S3MModule, APatternMayEndTheFile) {
    S3MFileSpec f;
    f.instruments = {{.data = {1, 2}}};
    f.patterns = {{.packed = test::s3mPattern({{.channel = 0, .note = 0x40, .instrument = 1}})}};
    f.lastPatternAtEnd = true;
    ASSERT_TRUE(load(f));
    EXPECT_EQ(XMCell(PatternData[0], 0, 0)->Instrument, 1);
}

// The packed length word is not trusted: files leave out its own two bytes or a few more. The 64 rows are
// decoded from the pattern's offset to the file's end; a pattern cut by the end keeps what it holds.
TEST_F(S3MModule, PatternsAreDecodedToRow63WhateverTheirLengthWordSays) {
    const Image rows = test::s3mPattern({{.row = 0, .channel = 0, .note = 0x40, .instrument = 1},
                                         {.row = 63, .channel = 1, .note = 0x41, .instrument = 1}});
    // The row 63 entry comes last in the packed data, so a decoder that stopped at a shortened
    // length would lose it. The second pattern shows that a wrong length in the first doesn't
    // shift what follows.
    for (const s32 adjust : {0, -2, -5, 70}) {
        SCOPED_TRACE(adjust);
        S3MFileSpec f;
        f.instruments = {{.data = {1, 2}}};
        f.patterns = {{.packed = rows, .lengthAdjust = adjust}, {.packed = rows}};
        ASSERT_TRUE(load(f));
        EXPECT_EQ(XMCell(PatternData[0], 0, 0)->Instrument, 1);
        EXPECT_EQ(XMCell(PatternData[0], 63, 1)->Instrument, 1);
        EXPECT_EQ(XMCell(PatternData[1], 63, 1)->Instrument, 1);
    }
    S3MFileSpec cut;
    cut.instruments = {{.data = {1, 2}}};
    // $21 announces a note and an instrument for channel 1. Row 0 has both and its closing 0, but
    // the second $21 has nothing behind it, so row 1 stays blank and the import still succeeds.
    cut.patterns = {{.packed = {0x21, 0x40, 1, 0, 0x21}}}; // row 1's entry cut by the file's end
    cut.lastPatternAtEnd = true;
    ASSERT_TRUE(load(cut));
    EXPECT_EQ(XMCell(PatternData[0], 0, 1)->Instrument, 1);
    EXPECT_EQ(XMCell(PatternData[0], 1, 1)->Note, 0);
}

TEST_F(S3MModule, SpeedCommandsOfTempoSizeSetTheHighestSpeed) {
    S3MFileSpec f;
    f.instruments = {{.data = {1, 2}}};
    // Commands are numbered from A = 1, so 20 is T. In an XM cell effect $0F means speed below $20
    // and tempo from $20 on. A30 copied unchanged would set a tempo, so it is held at $1F, and T10
    // would set a speed, so it is dropped.
    f.patterns = {{.packed = test::s3mPattern(
                       {{.row = 0, .note = 0x40, .instrument = 1, .command = 1, .param = 0x30},
                        {.row = 1, .note = 0x40, .instrument = 1, .command = 20, .param = 0x10}})}};
    ASSERT_TRUE(load(f));
    EXPECT_EQ(XMCell(PatternData[0], 0, 0)->Effect, 0x0F);
    EXPECT_EQ(XMCell(PatternData[0], 0, 0)->Param, 0x1F);
    EXPECT_EQ(XMCell(PatternData[0], 1, 0)->Effect, 0) << "T below $20 is no speed";
}

TEST_F(S3MModule, RefusalsLeaveTheSongAndReadErrorsEmptyIt) {
    // These are found before the song is changed, so the marked song must survive. The two counts
    // are one past 128 and 256, and patternCount states 257 without any such patterns in the file.
    const std::pair<const char*, S3MFileSpec> refused[] = {
        {"signature", with([](S3MFileSpec& x) { x.signature = "SCRX"; })},
        {"129 instruments", with([](S3MFileSpec& x) { x.instruments.resize(129); })},
        {"257 patterns", with([](S3MFileSpec& x) { x.patternCount = 257; })},
    };
    for (const auto& [what, spec] : refused) {
        SCOPED_TRACE(what);
        markSong();
        EXPECT_FALSE(load(spec));
        expectUntouched(MsgInvalidFormat);
    }
    Image cut = test::s3mFile(with([](S3MFileSpec& x) { x.instruments.resize(3); }));
    // The fixed S3M header takes 96 bytes, so the file ends inside the tables behind it. That is a
    // read error, yet it comes early enough to leave the old song in place.
    cut.resize(100);
    markSong();
    EXPECT_FALSE(ImportS3MModule(module("cut.s3m", cut)));
    expectUntouched(MsgReadError);

    // Here the headers are good and the failure comes while sample data is read: 5000 frames are
    // stated and 1 byte exists. By then the old song is gone, so an empty one must remain.
    const std::pair<const char*, S3MFileSpec> broken[] = {
        {"data past the end", with([](S3MFileSpec& x) { x.instruments = {{.length = 5000, .data = {1}}}; })},
    };
    // A pattern whose offset lies past the file's end.
    Image gone = test::s3mFile(with([](S3MFileSpec& x) {
        x.instruments = {{.data = {1}}};
        x.patterns = {{}, {.packed = {0}}};
        x.lastPatternAtEnd = true;
    }));
    // The last pattern is a two-byte length word and one data byte. Cutting 3 bytes leaves its
    // offset at the very end of the file with nothing to read, which fails, unlike a pattern that
    // is merely cut short.
    gone.resize(gone.size() - 3);
    markSong();
    EXPECT_FALSE(ImportS3MModule(module("gone.s3m", gone)));
    expectEmptySong(1);
    for (const auto& [what, spec] : broken) {
        SCOPED_TRACE(what);
        markSong();
        EXPECT_FALSE(load(spec));
        expectEmptySong(1);
    }
}

TEST_F(S3MModule, EveryCorpusModuleLoadsOrIsRefusedCleanly) {
    checkCorpus("playback/s3m", ".s3m", ImportS3MModule, 1);
}

} // namespace
} // namespace qv2
