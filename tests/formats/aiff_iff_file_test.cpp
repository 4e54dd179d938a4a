// AIFF, AIFF-C and IFF 8SVX/16SV samples: round trips, the byte orders, chunks in any order, and what the
// readers refuse, leaving the sample as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/samples/sample_files.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

using test::be;
using test::Bytes;
using test::cat;
using test::chunk;
using test::text;

// The tests put a sample into the global tables and save it, or build a file chunk by chunk, then
// load it into a slot and compare header, name, data and message boxes with what is expected.
// Sample data in memory has its low byte first; the AIFF tests expect it swapped in the file, the
// IFF tests expect it unchanged. The loaders take instrument, slot and kind after the path, where
// kind 0 addresses the bank tables and kind 1 the XM tables. The refusal tests fill the slot
// beforehand, so that any change to it would show.
const Bytes Rate44100 = test::rate80(0x400E, 0xAC44000000000000);

class AiffFile : public test::SampleFileTest {};

TEST_F(AiffFile, RoundTripKeepsFormatRateAndDataInBigEndianOrder) {
    test::setBankSample(1, 2, 2, 44100, Bytes({0x34, 0x12, 0xFE, 0xFF, 1, 0, 2, 0}));
    const std::string file = path("s.aif");
    ASSERT_EQ(SaveAIFFSample(file.c_str(), 0, 1, 0, 0), 0);
    const Bytes saved = test::readFile(file);
    // The sound data starts at 54: 12 bytes of FORM header, 26 of COMM chunk, then 16 of SSND
    // header and its two leading fields.
    ASSERT_EQ(saved.size(), 54u + 8);
    EXPECT_EQ(Bytes(saved.begin() + 54, saved.end()), Bytes({0x12, 0x34, 0xFF, 0xFE, 0, 1, 0, 2}));
    ASSERT_EQ(LoadAIFFSample(file.c_str(), 0, 2, 0, 0, 0), 0);
    const TSampleHeader& h = SampleHeaders[2];
    EXPECT_EQ(+h.Size, 8u);
    EXPECT_EQ(+h.Rate, 44100u);
    EXPECT_EQ(h.Channels, 2);
    EXPECT_EQ(h.BytesPerFrame, 4);
    EXPECT_EQ(test::bankData(2), test::bankData(1));
    // No name was given to slot 1, and the loaded slot is named after the file, with a capital
    // first letter.
    EXPECT_EQ(SampleNames[2].str(), "S.aif");
}

TEST_F(AiffFile, SoundDataBeforeTheCommonChunkAndUncompressedAifc) {
    const Bytes data = Bytes({0x12, 0x34, 0x80, 0x00});
    // The reader meets the data before it knows the sample width, so it cannot decide on swapping
    // while reading SSND. Four bytes at 16 bits mono make the two frames checked below.
    ASSERT_EQ(LoadAIFFSample(put("a.aif", test::form("AIFF", cat({test::ssnd(data),
                                                                  test::aiffComm(1, 2, 16, Rate44100)})))
                                 .c_str(),
                             0, 0, 0, 0, 0),
              0);
    EXPECT_EQ(test::bankData(0), Bytes({0x34, 0x12, 0x00, 0x80})) << "swapped with the format found later";
    EXPECT_EQ(+SampleHeaders[0].Frames, 2u);
    const Bytes aifc = test::form(
        "AIFC", cat({chunk("FVER", be(0xA2805140, 4), true), test::aiffComm(1, 3, 8, Rate44100, "NONE"),
                     test::ssnd(Bytes({1, 0xFF, 3}))}));
    ASSERT_EQ(LoadAIFFSample(put("c.aifc", aifc).c_str(), 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(test::bankData(0), Bytes({1, 0xFF, 3})) << "8-bit AIFF data is signed";
    // A 24-bit sample is cut to its upper 16 bits: $123456 loses $56, and $1234 is stored as 34
    // 12.
    const Bytes wide =
        test::form("AIFF", cat({test::aiffComm(1, 1, 24, Rate44100), test::ssnd(Bytes({0x12, 0x34, 0x56}))}));
    ASSERT_EQ(LoadAIFFSample(put("w.aif", wide).c_str(), 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(test::bankData(0), Bytes({0x34, 0x12}));
}

TEST_F(AiffFile, RefusedFilesLeaveTheSampleAsItWas) {
    // Four bytes match the two 16-bit mono frames that most cases declare, which leaves the named
    // defect as the reason for refusal.
    const Bytes data = test::ssnd(Bytes(4));
    struct Case {
        const char* what;
        Bytes file;
        int msg;
    };
    // The exponents of the 80-bit rates are biased by $3FFF. $400E means 2^15, which with the
    // mantissa $AC44... gives 44100; $4027 with only the top mantissa bit set is exactly 2^40, too
    // large for a 32-bit rate. The last two cases fail on the container itself and so expect the
    // read error.
    const Case cases[] = {
        {"sowt", test::form("AIFC", cat({test::aiffComm(1, 2, 16, Rate44100, "sowt"), data})),
         MsgCompressedFiles},
        {"no COMM", test::form("AIFF", data), MsgInvalidFormat},
        {"rate 0", test::form("AIFF", cat({test::aiffComm(1, 2, 16, test::rate80(0, 0)), data})),
         MsgInvalidFormat},
        {"rate NaN", test::form("AIFF", cat({test::aiffComm(1, 2, 16, test::rate80(0x7FFF, ~0ull)), data})),
         MsgInvalidFormat},
        {"rate 2^40",
         test::form("AIFF", cat({test::aiffComm(1, 2, 16, test::rate80(0x4027, 1ull << 63)), data})),
         MsgInvalidFormat},
        {"six channels", test::form("AIFF", cat({test::aiffComm(6, 2, 16, Rate44100), data})),
         MsgInvalidFormat},
        {"40 bits", test::form("AIFF", cat({test::aiffComm(1, 2, 40, Rate44100), data})), MsgInvalidFormat},
        {"not a FORM", cat({text("RIFF"), be(4, 4), text("AIFF")}), MsgReadError},
        {"8SVX", test::form("8SVX", data), MsgReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up anew for each case, so that damage done by one file cannot carry over into the
        // next check.
        test::setBankSample(3, 1, 1, 1000, Bytes({1, 2, 3}));
        const TSampleHeader before = SampleHeaders[3];
        // Emptied so that the size check below counts this file's messages alone: exactly one box
        // per refusal.
        prompter.shown.clear();
        EXPECT_NE(LoadAIFFSample(put("bad.aif", c.file).c_str(), 0, 3, 0, 0, 0), 0);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], Msg[c.msg]);
        EXPECT_EQ(std::memcmp(&SampleHeaders[3], &before, sizeof before), 0);
        // The header comparison would not notice bytes overwritten in place, so the data is
        // compared as well.
        EXPECT_EQ(test::bankData(3), Bytes({1, 2, 3}));
    }
}

class IffFile : public test::SampleFileTest {};

TEST_F(IffFile, MonoRoundTripsExactlyAndSixteenBitDataStaysLowByteFirst) {
    test::setBankSample(0, 2, 1, 16726, Bytes({0x34, 0x12, 0xFE, 0xFF}));
    SampleNames[0] = "Snare";
    SampleHeaders[0].Volume = 1000;
    const std::string file = path("snare.iff");
    ASSERT_EQ(SaveIFFSample(file.c_str(), 0, 0, 0, 0), 0);
    const Bytes saved = test::readFile(file);
    EXPECT_EQ(Bytes(saved.begin() + 78, saved.end()), Bytes({0x34, 0x12, 0xFE, 0xFF}));
    // Cleared before loading, so the name found in slot 1 can only have come from the file.
    SampleNames[0].clear();
    ASSERT_EQ(LoadIFFSample(file.c_str(), 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(test::bankData(1), test::bankData(0));
    EXPECT_EQ(+SampleHeaders[1].Rate, 16726u);
    EXPECT_EQ(SampleHeaders[1].BytesPerSample, 2);
    EXPECT_EQ(SampleNames[1].str(), "Snare");
}

TEST_F(IffFile, StereoIsSavedAsAMixdownOfACopy) {
    Bytes stereo(1000);
    // Even bytes are the left channel at 100, odd ones the right at 20, so each mixed sample is
    // (100 + 20) / 2 = 60.
    for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<u8>(i % 2 ? 20 : 100);
    test::setBankSample(2, 1, 2, 8363, stereo);
    const std::string file = path("st.iff");
    ASSERT_EQ(SaveIFFSample(file.c_str(), 0, 2, 0, 0), 0);
    const Bytes saved = test::readFile(file);
    ASSERT_EQ(saved.size(), 78u + 500);
    // The 1000 stereo bytes become 500 mono samples, and both length fields must say so: the one
    // in VHDR at 50 and the BODY size at 74, just before the data.
    EXPECT_EQ(Bytes(saved.begin() + 50, saved.begin() + 54), be(500, 4));
    EXPECT_EQ(Bytes(saved.begin() + 74, saved.begin() + 78), be(500, 4));
    EXPECT_EQ(saved[78], 60);
    // The slot itself must still be stereo with its old bytes, since saving may not alter the
    // sample in memory.
    EXPECT_EQ(SampleHeaders[2].Channels, 2);
    EXPECT_EQ(test::bankData(2), stereo);
}

TEST_F(IffFile, ChunksTheReaderPassesOverAndFilesItRefuses) {
    // Three samples at 22050 Hz. ANNO, NAME and BODY in the file below all have odd sizes (5, 25
    // and 3), so a reader that ignored the pad byte would look for the next chunk one byte too
    // early.
    const Bytes vhdr =
        chunk("VHDR", cat({be(3, 4), be(0, 4), be(0, 4), be(22050, 2), Bytes({1, 0}), be(0x10000, 4)}), true);
    // An unknown chunk of odd size, a NAME longer than a sample name, BODY, and a chunk after it.
    const Bytes file =
        test::form("8SVX", cat({chunk("ANNO", text("hello"), true),
                                chunk("NAME", text("A rather long name for it"), true), vhdr,
                                chunk("BODY", Bytes({1, 2, 3}), true), chunk("BODY", Bytes({9}), true)}));
    // A value other than zero, so that the 0 expected after loading proves that the load resets
    // it.
    XMSampleHeaders[4][1].FineTune = 12;
    ASSERT_EQ(LoadIFFSample(put("x.iff", file).c_str(), 4, 1, 1, 0, 0), 0);
    EXPECT_EQ(test::xmData(4, 1), Bytes({1, 2, 3}));
    EXPECT_EQ(XMSampleHeaders[4][1].Rate, 22050);
    EXPECT_EQ(XMSampleHeaders[4][1].FineTune, 0);
    // The 25 characters of the NAME chunk are cut to the 22 that a sample name holds.
    EXPECT_EQ(XMSampleNames[4][1].str(), "A rather long name for");

    // A file without BODY is accepted and gives an empty sample, unlike an AIFF without COMM,
    // which is refused.
    ASSERT_EQ(LoadIFFSample(put("nobody.iff", test::form("8SVX", vhdr)).c_str(), 0, 5, 0, 0, 0), 0);
    EXPECT_EQ(+SampleHeaders[5].Size, 0u);
    EXPECT_EQ(SampleData[5].load(), nullptr) << "no BODY: no data";

    test::setBankSample(6, 1, 1, 1000, Bytes({7}));
    EXPECT_NE(LoadIFFSample(put("aiff.iff", test::form("AIFF", vhdr)).c_str(), 0, 6, 0, 0, 0), 0);
    EXPECT_EQ(messages().back(), Msg[MsgInvalidFormat]);
    // A file that cannot be opened reports the same message as one of the wrong form.
    EXPECT_NE(LoadIFFSample(path("missing.iff").c_str(), 0, 6, 0, 0, 0), 0);
    EXPECT_EQ(messages().back(), Msg[MsgInvalidFormat]);
    EXPECT_EQ(test::bankData(6), Bytes({7}));
}

} // namespace
} // namespace qv2
