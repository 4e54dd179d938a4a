// The bounded reader and the buffered writer: values, bounds, the sticky failure, files and their errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <numeric>

#include "formats/io/byte_reader.h"
#include "formats/io/byte_writer.h"

namespace qv2 {
namespace {

namespace fs = std::filesystem;

// The reader tests take known bytes from memory, from a range of a source or from a file, and
// check values, position and ok(); the writer tests write to memory or a file and check what
// arrives. Failure is sticky in the reader: once a read or check fails, ok() stays false. The
// writer buffers, so an error of the disk may not show before finish(), which has to be called and
// tested. TempDir makes a unique folder and deletes it with its contents on destruction, so paths
// from file() are useful only while it lives.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "qv2-byteio-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable local string; path_ keeps
        // a copy of the result.
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const char* name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

TEST(ByteReader, ReadsLittleAndBigEndianValuesAndTexts) {
    const std::vector<u8> bytes = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0x12, 0x34, 0x12, 0x34,
                                   0x56, 0x78, 'Q',  'V',  '2',  '0',  3,    'a',  'b',  'c',  'x',
                                   'a',  0,    'z',  0x80, 0xFE, 0x00, 0xFF, 0xFF, 0xFF};
    ByteReader r(bytes);
    EXPECT_EQ(r.readU16(), 0x1234);
    EXPECT_EQ(r.readU32(), 0x12345678u);
    EXPECT_EQ(r.readS8(), -1);
    EXPECT_EQ(r.readU16BE(), 0x1234);
    EXPECT_EQ(r.readU32BE(), 0x12345678u);
    const auto tag = r.readTag();
    EXPECT_EQ(std::string(tag.data(), 4), "QV20");
    // A ShortString<4> occupies five bytes whatever its length: the count 3, the text abc and the
    // filler x, which must be consumed too.
    ShortString<4> s;
    r.readShortString(s);
    EXPECT_EQ(s, "abc");
    // The text ends at the zero, but all three bytes are consumed, including the z behind it.
    EXPECT_EQ(r.readFixedText(3), "a");
    EXPECT_EQ(r.readS16(), -384); // $FE80
    // The last four bytes are 00 FF FF FF, or -256, and the shift by 8 leaves -1. They end the
    // 31-byte input exactly, so ok() still holds.
    EXPECT_EQ(r.readS32() >> 8, -1) << "sign from the top byte";
    EXPECT_TRUE(r.ok());
}

TEST(ByteReader, ReadPastTheEndGivesZerosAndStaysFailed) {
    const std::vector<u8> bytes = {1, 2, 3};
    ByteReader r(bytes);
    EXPECT_EQ(r.readU16(), 0x0201);
    EXPECT_EQ(r.readU32(), 3u); // the byte there, then zeros
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.atEnd());
    // Seeking back makes the bytes readable again but does not clear the failure, so a caller can
    // read a whole structure and test ok() once at the end.
    r.seek(0);
    EXPECT_EQ(r.readU8(), 1);
    EXPECT_FALSE(r.ok()) << "the failure is sticky";

    ByteReader checked(bytes);
    checked.require(checked.readU8() == 1);
    EXPECT_TRUE(checked.ok());
    checked.require(checked.readU8() > 2);
    EXPECT_FALSE(checked.ok()) << "a reader's own check takes the same path";
}

TEST(ByteReader, LyingSizesFailWithoutAllocating) {
    const std::vector<u8> bytes(16, 7);
    ByteReader r(bytes);
    r.skip(4);
    // Only 12 bytes remain. The size is checked against them before any memory is taken, the
    // result is empty and the position moves to the end.
    EXPECT_TRUE(r.readBlock(0xFFFFFFFFFFull).empty());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.tell(), r.size());

    ByteReader s(bytes);
    // One past the end of 16 bytes fails and stops at 16; position 16 itself is the end.
    s.seek(17);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.tell(), 16u);
    ByteReader t(bytes);
    t.skip(~u64{0});
    EXPECT_FALSE(t.ok());
}

TEST(ByteReader, RangeOfASourceReadsAsAWholeFile) {
    std::vector<u8> bytes(100);
    std::iota(bytes.begin(), bytes.end(), 0);
    MemorySource src(bytes);
    // The range runs from 40 up to but not including 50, so position 9 holds 49. The next read
    // fails and gives 0 although the source goes on.
    ByteReader r(src, 40, 50);
    EXPECT_EQ(r.size(), 10u);
    EXPECT_EQ(r.readU8(), 40);
    r.seek(9);
    EXPECT_EQ(r.readU8(), 49);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.readU8(), 0);
    EXPECT_FALSE(r.ok());

    // A start beyond the 100 bytes gives an empty reader rather than an access outside the source.
    ByteReader past(src, 200, 10);
    EXPECT_EQ(past.size(), 0u);
}

TEST(ByteReader, FileReadsAcrossItsBufferAndSeeksBack) {
    TempDir dir;
    const std::string path = dir.file("data.bin");
    std::vector<u8> bytes(200000);
    // Adding i >> 8 makes neighbouring runs of 256 bytes differ by one, so a read that lands 256
    // bytes off is noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<u8>(i * 7 + (i >> 8));
    {
        std::string error;
        auto sink = FileSink::create(path, error);
        ASSERT_TRUE(sink) << error;
        ByteWriter w(*sink);
        w.writeBytes(bytes);
        ASSERT_TRUE(w.finish());
    }
    std::string error;
    auto src = FileSource::open(path, error);
    ASSERT_TRUE(src) << error;
    // Positions in this reader are three less than in the file, which explains the offsets in the
    // comparisons below.
    ByteReader r(*src, 3);
    EXPECT_EQ(r.size(), bytes.size() - 3);
    // Small reads across the buffer's edge, a large read straight through, then back into the buffer.
    r.seek(65536 - 5);
    // Reader position 65531 is file offset 65534, so these ten bytes straddle 65536 and the large
    // read goes on from 65544.
    std::vector<u8> got(10);
    r.readBytes(got);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + 65536 - 2));
    const std::vector<u8> big = r.readBlock(100000);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), bytes.begin() + 65536 + 8));
    r.seek(1);
    EXPECT_EQ(r.readU32(), u32(bytes[4]) | u32(bytes[5]) << 8 | u32(bytes[6]) << 16 | u32(bytes[7]) << 24);
    r.seek(r.size() - 1);
    EXPECT_EQ(r.readU8(), bytes.back());
    EXPECT_TRUE(r.ok());
    r.readU8();
    EXPECT_FALSE(r.ok());
}

TEST(ByteReader, MissingFileGivesTheSystemText) {
    std::string error;
    EXPECT_FALSE(FileSource::open("/nonexistent/qv2/file", error));
    EXPECT_FALSE(error.empty());
    // The text of the first failure would otherwise satisfy the check after the second.
    error.clear();
    // On POSIX systems a folder can be opened for reading and fails only when read, so open has to
    // recognise it.
    EXPECT_FALSE(FileSource::open("/", error)) << "a folder is not a file";
    EXPECT_FALSE(error.empty());
}

TEST(ByteWriter, WritesTheValuesTheReaderReads) {
    MemorySink sink;
    {
        ByteWriter w(sink);
        w.writeU8(1);
        w.writeS16(-2);
        w.writeU32(0xA1B2C3D4);
        w.writeU16BE(0x1234);
        w.writeU32BE(0x89ABCDEF);
        w.writeTag("QVP2");
        // Cut to five characters and written as six bytes, the length first; this is the 6 in the
        // sums below.
        w.writeShortString<5>("toolong");
        w.writeFixedText("ab", 4);
        w.writeZeros(70000); // more than the buffer
        w.writeU8(9);
        // tell() includes bytes still in the buffer: 27 before the zeros, 70000 zeros and one more
        // make 70028.
        EXPECT_EQ(w.tell(), 1 + 2 + 4 + 2 + 4 + 4 + 6 + 4 + 70000 + 1u);
        EXPECT_TRUE(w.finish());
    }
    ByteReader r(sink.bytes);
    EXPECT_EQ(r.size(), 1 + 2 + 4 + 2 + 4 + 4 + 6 + 4 + 70000 + 1u);
    EXPECT_EQ(r.readU8(), 1);
    EXPECT_EQ(r.readS16(), -2);
    EXPECT_EQ(r.readU32(), 0xA1B2C3D4u);
    EXPECT_EQ(r.readU16BE(), 0x1234);
    EXPECT_EQ(r.readU32BE(), 0x89ABCDEFu);
    EXPECT_EQ(std::string(r.readTag().data(), 4), "QVP2");
    ShortString<5> s;
    r.readShortString(s);
    EXPECT_EQ(s, "toolo");
    EXPECT_EQ(r.readFixedText(4), "ab");
    r.skip(70000);
    EXPECT_EQ(r.readU8(), 9);
    EXPECT_TRUE(r.ok() && r.atEnd());
}

TEST(ByteWriter, ReportsAFullDisk) {
    // /dev/full is a Linux device that refuses every write for lack of space.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    std::string error;
    auto sink = FileSink::create("/dev/full", error);
    ASSERT_TRUE(sink) << error;
    ByteWriter w(*sink);
    w.writeZeros(100);
    // A hundred bytes fit the buffer, so nothing has reached the device yet and ok() cannot know
    // of the error.
    EXPECT_TRUE(w.ok()) << "still buffered";
    EXPECT_FALSE(w.finish());
    EXPECT_FALSE(sink->error().empty());
}

TEST(ByteWriter, CreatingInAMissingFolderFails) {
    std::string error;
    EXPECT_FALSE(FileSink::create("/nonexistent/qv2/out.bin", error));
    EXPECT_FALSE(error.empty());
}

TEST(ByteWriter, ReplacesTheWholeOldContent) {
    TempDir dir;
    const std::string path = dir.file("out.bin");
    // The long file comes first: without truncation the second pass would leave 1000 bytes instead
    // of 10.
    for (const u64 n : {1000u, 10u}) {
        std::string error;
        auto sink = FileSink::create(path, error);
        ASSERT_TRUE(sink);
        ByteWriter w(*sink);
        w.writeZeros(n);
        ASSERT_TRUE(w.finish());
    }
    EXPECT_EQ(fs::file_size(path), 10u) << "no stale tail";
}

} // namespace
} // namespace qv2
