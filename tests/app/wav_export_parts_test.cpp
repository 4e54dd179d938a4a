// The WAV export's file parts on their own: the 24-bit scaling, the summary chunk, the 32-bit size limit and
// the temporary file that only a complete export renames over its target.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "info_chunk.h"
#include "pcm24.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "wave_file.h"
#include "wave_format.h"

namespace wavexport {
namespace {

// Compares the conversion, chunk and header functions with literal bytes and numbers, then drives
// WaveFileWriter against real files. A writer is used in the order open, write, finish, and
// abandon or the destructor ends an unfinished file. finish receives the chunk that InfoChunk
// builds, so that layout shows up again in the size of the finished file. The file tests judge the
// writer by the names left in the folder and by what the target holds.
TEST(WaveParts, TwentyFourBitsScaleByGainWithTheLastBitOutAddedAndClamp) {
    struct Case {
        int32_t mix;
        int gain;
        int32_t expected;
    };
    // Gain 4 leaves a value unchanged, and each step up doubles it. Below 4 it is shifted right
    // and the last bit out is added: 5 at gain 3 gives 2 plus 1, and -5 gives -3 plus 1. Gain 20
    // acts like 16. The clamp must see the full product, or 0x7FFFFFFF at gain 16 would wrap.
    const Case cases[] = {
        {1000, 4, 1000},
        {-1000, 4, -1000},
        {1000, 5, 2000},
        {3, 16, 3 << 12},
        {5, 3, 3},
        {4, 3, 2},
        {-5, 3, -2},
        {-6, 3, -3},
        {7, 1, 1},
        {3, 1, 0},
        {4, 1, 1},
        {-4, 1, 0},
        {-5, 1, -1},
        {0x7FFFFF, 4, 0x7FFFFF},
        {0x800000, 4, 0x7FFFFF},
        {-0x800000, 4, -0x800000},
        {-0x800001, 4, -0x800000},
        {0x7FFFFFFF, 16, 0x7FFFFF},
        {INT32_MIN, 16, -0x800000},
        {INT32_MIN, 1, -0x800000},
        {8, 0, 1},
        {3, 20, 3 << 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTo24(c.mix, c.gain), c.expected) << c.mix << " at gain " << c.gain;

    const int32_t mix[2] = {0x123456, -2};
    uint8_t out[6];
    ConvertTo24(mix, 2, 4, out);
    const uint8_t expected[6] = {0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(out, expected, 6));
}

TEST(WaveParts, TheSummaryChunkHoldsTheTextsWithTerminatorsOnEvenOffsets) {
    const std::vector<uint8_t> chunk =
        InfoChunk({{TagTitle, "Song"}, {TagArtist, ""}, {TagCreationDate, "2001-3-7"}, {TagGenre, "ab"}});
    const std::string bytes(chunk.begin(), chunk.end());
    // The explicit lengths keep the embedded zero bytes. 0x30 is 48: 4 for INFO plus entries of
    // 14, 18 and 12. An entry's size counts the terminator but not the pad byte, so "Song" says 5
    // and takes 6. The date is a separate literal because \0 directly before its digits would be
    // read as a longer octal escape.
    const std::string expected = std::string("LIST\x30\0\0\0INFO", 12) +
                                 std::string("INAM\5\0\0\0Song\0\0", 14) +
                                 std::string("ICRD\x09\0\0\0"
                                             "2001-3-7\0\0",
                                             18) +
                                 std::string("IGNR\3\0\0\0ab\0\0", 12);
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(InfoChunk({{TagComments, ""}}).empty());

    std::tm date{};
    // tm_year counts from 1900 and tm_mon from 0, so this is March 2001.
    date.tm_year = 101;
    date.tm_mon = 2;
    date.tm_mday = 7;
    EXPECT_EQ(CreationDateText(date), "2001-3-7");
    date.tm_year = 126;
    date.tm_mon = 11;
    date.tm_mday = 31;
    EXPECT_EQ(CreationDateText(date), "2026-12-31");
}

TEST(WaveParts, SizesStayWithinThirtyTwoBits) {
    const WaveFormat stereo16{44100, 2, 16};
    // The RIFF size counts 36 header bytes besides data and summary. In stereo16, mostBytes / 4
    // frames leave 3 bytes free, too few for another frame or a 4-byte summary.
    const uint64_t mostBytes = 0xFFFFFFFFull - 36;
    EXPECT_TRUE(FitsInRiff(stereo16, mostBytes / 4, 0));
    EXPECT_FALSE(FitsInRiff(stereo16, mostBytes / 4 + 1, 0));
    EXPECT_FALSE(FitsInRiff(stereo16, mostBytes / 4, 4));
    const WaveFormat mono8{8000, 1, 8};
    EXPECT_FALSE(FitsInRiff(mono8, mostBytes, 0)); // odd: its pad byte counts
    EXPECT_TRUE(FitsInRiff(mono8, mostBytes - 1, 1));
    EXPECT_FALSE(FitsInRiff(mono8, mostBytes - 1, 2));

    const WaveHeaderImage h = WaveHeader(WaveFormat{48000, 2, 24}, 600, 7);
    auto u32 = [&](int at) {
        return uint32_t{h[at]} | uint32_t{h[at + 1]} << 8 | uint32_t{h[at + 2]} << 16 |
               uint32_t{h[at + 3]} << 24;
    };
    auto u16 = [&](int at) { return uint32_t{h[at]} | uint32_t{h[at + 1]} << 8; };
    EXPECT_EQ(u32(4), 36u + 600 + 7);
    EXPECT_EQ(u16(22), 2u);
    EXPECT_EQ(u32(24), 48000u);
    // A frame is 2 channels of 3 bytes, hence the 6 here and in the block align.
    EXPECT_EQ(u32(28), 48000u * 6);
    EXPECT_EQ(u16(32), 6u);
    EXPECT_EQ(u16(34), 24u);
    EXPECT_EQ(u32(40), 600u);
}

class WaveFileTest : public ::testing::Test {
protected:
    qv2::test::TempFolder folder;
    // Initialised from folder, which therefore has to be declared first.
    std::string target = (folder / "out.wav").string();
    const WaveFormat mono8{8000, 1, 8};
};

TEST_F(WaveFileTest, OnlyACompleteFileReplacesTheTarget) {
    qv2::test::WriteFileText(target, "old");
    {
        WaveFileWriter w;
        ASSERT_TRUE(w.open(target, mono8));
        ASSERT_TRUE(w.write("abc", 3));
        EXPECT_EQ(qv2::test::ReadFileText(target), "old");
        // The old target and the temporary file still being written.
        EXPECT_EQ(qv2::test::FolderNames(folder.path()).size(), 2u);
        ASSERT_TRUE(w.finish(InfoChunk({{TagGenre, "x"}})));
    }
    const std::string file = qv2::test::ReadFileText(target);
    // Header, data, pad byte, LIST with INFO, then one entry: 8 bytes of id and size, 2 for "x"
    // and its terminator.
    ASSERT_EQ(file.size(), 44u + 3 + 1 + 12 + 10);
    EXPECT_EQ(file.substr(44, 4), std::string("abc\0", 4)); // the pad byte after odd data
    EXPECT_EQ(file.substr(48, 4), "LIST");
    EXPECT_EQ(qv2::test::FolderNames(folder.path()), std::vector<std::string>{"out.wav"});

    // Abandoned, or destroyed unfinished: the target keeps what it had and nothing else is left.
    for (bool abandon : {false, true}) {
        WaveFileWriter w;
        ASSERT_TRUE(w.open(target, mono8));
        w.write("zz", 2);
        if (abandon) w.abandon();
    }
    EXPECT_EQ(qv2::test::ReadFileText(target), file);
    EXPECT_EQ(qv2::test::FolderNames(folder.path()), std::vector<std::string>{"out.wav"});
}

TEST_F(WaveFileTest, AFailedWriteOrAProtectedTargetLeavesNothing) {
    {
        WaveFileWriter w;
        ASSERT_TRUE(w.open(target, mono8));
        const std::vector<uint8_t> data(4096, 0x80);
        {
            // The limit ends with this block, so the one-byte write after it is refused only
            // because of the earlier failure.
            const qv2::test::FileSizeLimit limit(1000);
            EXPECT_FALSE(w.write(data.data(), data.size()));
        }
        EXPECT_FALSE(w.write(data.data(), 1)); // once failed, it stays failed
        EXPECT_FALSE(w.finish({}));
    }
    EXPECT_TRUE(qv2::test::FolderNames(folder.path()).empty());

    qv2::test::WriteFileText(target, "keep");
    ::chmod(target.c_str(), 0444);
    WaveFileWriter w;
    if (::access(target.c_str(), W_OK) != 0) { // root may write anyway
        EXPECT_FALSE(w.open(target, mono8));
    }
    EXPECT_FALSE(w.open((folder / "missing" / "x.wav").string(), mono8));
    // A path ending in a slash names a folder, so there is no file to create.
    EXPECT_FALSE(w.open(folder.path().string() + "/", mono8));
    EXPECT_EQ(qv2::test::ReadFileText(target), "keep");
    EXPECT_EQ(qv2::test::FolderNames(folder.path()), std::vector<std::string>{"out.wav"});
}

} // namespace
} // namespace wavexport
