// The fixed headers of the WAV, AIFF and IFF savers, byte for byte, the 80-bit rates, and the clipboard's
// WAV image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "formats/codecs/ieee_extended.h"
#include "formats/samples/sample_headers.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

using test::be;
using test::Bytes;
using test::cat;
using test::le;
using test::text;

// Pins the bytes of the WAV, AIFF and IFF headers and of the clipboard image, and checks the
// 80-bit rate conversion in both directions. A test sets up a song sample, asks for its header
// record and compares it with a byte string built field by field, so a wrong order, width or
// endianness fails. bytesOf copies the record as it lies in memory, so padding between its fields
// would also break the match.
template <class Record>
Bytes bytesOf(const Record& r) {
    const auto* p = reinterpret_cast<const u8*>(&r);
    return Bytes(p, p + sizeof r);
}

// Inside this namespace the name hides the song's header array, so the tests here set samples up
// through test::setBankSample and test::setXMSample.
class SampleHeaders : public test::SampleFileTest {};

TEST_F(SampleHeaders, WaveHeaderOfABankSampleAndOfARange) {
    test::setBankSample(3, 2, 2, 48000, Bytes(4000));
    // The RIFF size is the 36 header bytes after it plus 4000 of data, and the byte rate is 48000
    // times 4 bytes a frame.
    const Bytes expected = cat({text("RIFF"), le(4036, 4), text("WAVEfmt "), le(16, 4), le(1, 2), le(2, 2),
                                le(48000, 4), le(192000, 4), le(4, 2), le(16, 2), text("data"), le(4000, 4)});
    EXPECT_EQ(bytesOf(FillWaveHeader(0, 3, false, 0)), expected);
    // A last argument other than 0 is a length in bytes that replaces the sample's own size,
    // giving 36 + 400 = 436.
    const Bytes range = bytesOf(FillWaveHeader(0, 3, false, 400));
    EXPECT_EQ(Bytes(range.begin() + 4, range.begin() + 8), le(436, 4));
    EXPECT_EQ(Bytes(range.begin() + 40, range.end()), le(400, 4));
}

TEST_F(SampleHeaders, WaveHeaderOfAnXMSampleUsesItsSixteenBitRate) {
    test::setXMSample(2, 5, 1, 1, 8363, Bytes(10));
    const Bytes h = bytesOf(FillWaveHeader(2, 5, true, 0));
    EXPECT_EQ(Bytes(h.begin() + 22, h.begin() + 36),
              cat({le(1, 2), le(8363, 4), le(8363, 4), le(1, 2), le(8, 2)}));
}

TEST(Extended80, RatesAsTheFilesHoldThem) {
    const auto bytes = [](u32 v) {
        const auto a = ToExtended80(v);
        return Bytes(a.begin(), a.end());
    };
    // 44100 is $AC44, whose top bit is bit 15, so the exponent is $3FFF + 15 = $400E. 8363 is
    // $20AB and is shifted left by two to $82AC, with exponent $3FFF + 13.
    EXPECT_EQ(bytes(44100), Bytes({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytes(8363), Bytes({0x40, 0x0C, 0x82, 0xAC, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytes(1), Bytes({0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytes(0), Bytes(10, 0));
    for (u32 v : {1u, 8363u, 44100u, 96000u, 4294967295u}) {
        u8 raw[10];
        const auto a = ToExtended80(v);
        std::copy(a.begin(), a.end(), raw);
        EXPECT_EQ(Extended80ToRate(raw), v);
    }
}

TEST(Extended80, RefusesZeroNaNInfinityNegativeAndOutOfRange) {
    struct Case {
        const char* what;
        u16 signExponent;
        u64 mantissa;
    };
    // The exponent less $3FFF is the power of two: $401F gives 2^32, one more than a u32 holds,
    // and $3FFD gives 2^-2. $C00E is the exponent of 44100 with the sign bit set.
    const Case refused[] = {
        {"zero", 0, 0},
        {"NaN", 0x7FFF, 0xC000000000000000},
        {"infinity", 0x7FFF, 0x8000000000000000},
        {"negative", 0xC00E, 0xAC44000000000000},
        {"2^32", 0x401F, 0x8000000000000000},
        {"2^200", 0x40C7, 0x8000000000000000},
        {"0.25, rounds to 0", 0x3FFD, 0x8000000000000000},
    };
    for (const Case& c : refused) {
        const Bytes b = test::rate80(c.signExponent, c.mantissa);
        u8 raw[10];
        std::copy(b.begin(), b.end(), raw);
        EXPECT_FALSE(Extended80ToRate(raw)) << c.what;
    }
    // 22050.5 rounds to the even neighbour.
    const Bytes half = test::rate80(0x400D, static_cast<u64>(44101) << 48);
    u8 raw[10];
    std::copy(half.begin(), half.end(), raw);
    // 44101 at exponent 14 is half of 44101, or 22050.5; rounding halves up would give 22051.
    EXPECT_EQ(Extended80ToRate(raw), 22050u);
}

TEST_F(SampleHeaders, AiffHeaderByteForByte) {
    test::setBankSample(0, 2, 1, 44100, Bytes(1000));
    // 1000 bytes of 16-bit mono are 500 frames. The SSND size adds its 8 bytes of offset and block
    // size, and the FORM size is 4 + 26 + 16 + 1000 = 1046.
    const Bytes expected = cat({text("FORM"), be(1046, 4), text("AIFFCOMM"), be(18, 4), be(1, 2), be(500, 4),
                                be(16, 2), Bytes({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}), text("SSND"),
                                be(1008, 4), be(0, 4), be(0, 4)});
    EXPECT_EQ(bytesOf(FillAIFFHeader(0, 0, false, 0)), expected);
    const Bytes range = bytesOf(FillAIFFHeader(0, 0, false, 200));
    EXPECT_EQ(Bytes(range.begin() + 22, range.begin() + 26), be(100, 4)) << "frames of the range";
}

TEST_F(SampleHeaders, IffHeaderHalvesStereoAndCutsTheName) {
    test::setBankSample(1, 1, 2, 16726, Bytes(1000));
    SampleNames[1] = "A name of thirty characters!!!";
    // The 1000 stereo bytes become a 500-byte body, the name is cut to 22 characters, and the FORM
    // size is 4 + 30 + 28 + 508 = 570.
    const Bytes expected =
        cat({text("FORM"), be(570, 4), text("8SVXNAME"), be(22, 4), text("A name of thirty chara"),
             text("VHDR"), be(20, 4), be(500, 4), be(0, 4), be(0, 4), be(16726, 2), Bytes({1, 0}),
             be(0x10000, 4), text("BODY"), be(500, 4)});
    EXPECT_EQ(bytesOf(FillIFFHeader(0, 1, false, 0)), expected);
    test::setBankSample(2, 2, 1, 70000, Bytes(10));
    const Bytes wide = bytesOf(FillIFFHeader(0, 2, false, 0));
    EXPECT_EQ(Bytes(wide.begin() + 8, wide.begin() + 12), text("16SV"));
    // The rate field has 16 bits, so 70000 is stored as 4464.
    EXPECT_EQ(Bytes(wide.begin() + 62, wide.begin() + 64), be(70000 & 0xFFFF, 2)) << "the low 16 bits";
}

TEST_F(SampleHeaders, WaveImageCarriesUnsignedEightBitDataOfTheRange) {
    test::setBankSample(4, 1, 1, 22050, Bytes({0x80, 0x00, 0x7F, 0xFF}));
    // A length of 0 stands for the whole sample. The sign flip is made in the image, so $80 goes
    // out as $00.
    const Bytes whole = WaveImage(0, 4, false, 0, 0);
    ASSERT_EQ(whole.size(), 48u);
    EXPECT_EQ(Bytes(whole.begin() + 40, whole.begin() + 44), le(4, 4));
    EXPECT_EQ(Bytes(whole.begin() + 44, whole.end()), Bytes({0x00, 0x80, 0xFF, 0x7F}));
    const Bytes part = WaveImage(0, 4, false, 1, 2);
    EXPECT_EQ(Bytes(part.begin() + 4, part.begin() + 8), le(38, 4));
    EXPECT_EQ(Bytes(part.begin() + 44, part.end()), Bytes({0x80, 0xFF}));
    // From byte 3 only one byte is left, so 100 is cut to 1 and the image is 44 + 1 bytes.
    EXPECT_EQ(WaveImage(0, 4, false, 3, 100).size(), 45u) << "a range past the end is cut";
    EXPECT_EQ(test::bankData(4), Bytes({0x80, 0x00, 0x7F, 0xFF})) << "the song's data stays signed";
}

} // namespace
} // namespace qv2
