// Pattern files: song patterns in either packing and drum patterns, saved and loaded back; files of another
// kind or with a header that does not fit a pattern are refused and change nothing.
#include <cerrno>
#include <gtest/gtest.h>

#include <cstring>

#include "core/system_reasons.h"
#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/native/pattern_file.h"
#include "fuzz/file_fuzzing.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::FileTest;

class PatternFileTest : public FileTest {
protected:
    // Saves a pattern to p.qvp and returns the bytes of the file. It also leaves them as a fuzzing
    // seed with the kind in front as selector, so the tests that call it feed the fuzz corpus too.
    // The file stays in place for a load afterwards.
    std::vector<u8> saved(u8 pattern, u16 kind) {
        EXPECT_TRUE(SavePatternFile(path("p.qvp"), pattern, kind));
        const std::vector<u8> file = test::ReadBytes(path("p.qvp"));
        test::WriteFuzzSeed("fuzz_pattern_file",
                            "kind" + std::to_string(kind) + "-" + std::to_string(file.size()),
                            fuzz::SelectorAndFile(static_cast<u8>(kind), file));
        return file;
    }
    // Writes the image to a file of its own, in.qvp, so a p.qvp from saved() is not overwritten.
    bool load(const Bytes& file, u8 pattern, u16 kind) {
        test::WriteBytes(path("in.qvp"), file.v);
        return LoadPatternFile(path("in.qvp"), pattern, kind);
    }
};

TEST_F(PatternFileTest, AnEmptyPatternIsAHeaderAlone) {
    PatternRows[0] = 48;
    // The header is 14 bytes: the magic, then kind, track count and row count with two bytes each,
    // and the data size with four. A blank pattern packs to nothing, so the size is 0 and no data
    // follows.
    EXPECT_EQ(saved(0, PatternKindNative), Bytes().tag("QVP2").u16v(0).u16v(16).u16v(48).u32v(0).v);
    PatternRows[0] = 64;
    // Rows and a note are changed so that the load has something to undo: size 0 must clear the
    // existing block, not leave it as it is.
    NativeCell(PatternData[0], 3, 3)->Note = 1;
    ASSERT_TRUE(LoadPatternFile(path("p.qvp"), 0, PatternKindNative));
    EXPECT_EQ(PatternRows[0], 48);
    EXPECT_EQ(NativeCell(PatternData[0], 3, 3)->Note, 0);
    EXPECT_TRUE(hooks.called("patternReplaced"));
    // One call in the whole test, so it is the load that refreshes the row pointers and the save
    // does not.
    EXPECT_EQ(engine.count("updateRowPointers"), 1);
}

TEST_F(PatternFileTest, SongPatternsComeBackAsTheyWere) {
    NumTracks = 5;
    PatternData[7] = AllocPatternBlock();
    PatternRows[7] = 33;
    *NativeCell(PatternData[7], 32, 4) = {97, 3, 0x50, 0x20, 0x10, 0x0401};
    *NativeCell(PatternData[7], 0, 0) = {1, 0, 0, 0, 0, 0};
    // The copy is taken before the block is freed; the table entry is then set to null, so the
    // load also has to provide a new block. The cells set are in the first row and in the last row
    // and track of 33 x 5.
    std::vector<u8> block(PatternData[7], PatternData[7] + PatternBlockBytes);
    saved(7, PatternKindNative);
    FreeSongBlock(PatternData[7]);
    PatternData[7] = nullptr;
    ASSERT_TRUE(LoadPatternFile(path("p.qvp"), 7, PatternKindNative));
    EXPECT_EQ(std::memcmp(PatternData[7], block.data(), block.size()), 0);
    EXPECT_EQ(PatternRows[7], 33);

    // XM mode: its own packing, with the row and track counts of the file.
    std::memset(PatternData[0], 0, PatternBlockBytes);
    *XMCell(PatternData[0], 2, 4) = {49, 1, 0x40, 0x0F, 0x06};
    PatternRows[0] = 3;
    const std::vector<u8> file = saved(0, PatternKindXM);
    // The kind follows the four bytes of magic, low byte first.
    EXPECT_EQ(file[4], PatternKindXM);
    std::memset(PatternData[0], 0, PatternBlockBytes);
    ASSERT_TRUE(LoadPatternFile(path("p.qvp"), 0, PatternKindXM));
    EXPECT_EQ(XMCell(PatternData[0], 2, 4)->Param, 0x06);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PatternFileTest, DrumPatternsAreStoredRowByRow) {
    DrumPatternData[2] = AllocDrumPatternBlock();
    DrumPatternRows[2] = 16;
    *DrumCell(DrumPatternData[2], 15, 7) = {0x81, 90, 4, 0};
    const std::vector<u8> file = saved(2, PatternKindDrum);
    // 16 rows of 8 cells with 4 bytes each are 512 bytes, unpacked, behind the 14 of the header.
    // The size field begins at offset 10.
    EXPECT_EQ(file.size(), 14u + 512u);
    EXPECT_EQ(file[10] | file[11] << 8, 512);
    // Loaded into another slot than it was saved from, since the file does not bind a pattern to
    // its number.
    ASSERT_TRUE(LoadPatternFile(path("p.qvp"), 9, PatternKindDrum));
    EXPECT_EQ(DrumPatternRows[9], 16);
    EXPECT_EQ(DrumCell(DrumPatternData[9], 15, 7)->Volume, 90);
    // Row 16 is the first one behind the stored rows and must read as empty.
    EXPECT_EQ(DrumCell(DrumPatternData[9], 16, 0)->Trigger, 0);
    EXPECT_TRUE(hooks.called("drumsChanged"));
}

TEST_F(PatternFileTest, WrongKindsAndHeadersAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        Bytes file;
        u16 kind;
        const char* message;
    };
    // Each case copies this and appends its own fields in header order: kind, tracks, rows, data
    // size.
    const Bytes empty = Bytes().tag("QVP2");
    // A header that does not fit gives the invalid format message; data that ends early or cannot
    // be unpacked gives the read error, as do three bytes, too few for the magic. The drum size of
    // 8196 is one 4-byte cell above 256 rows x 8 tracks x 4 bytes. In the last but one case $FF 8
    // asks for nine rows of four.
    const Case cases[] = {
        {"native into XM", Bytes(empty).u16v(0).u16v(4).u16v(4).u32v(0), PatternKindXM,
         Msg[MsgInvalidFormat]},
        {"drum into a song pattern", Bytes(empty).u16v(2).u16v(4).u16v(4).u32v(0), PatternKindNative,
         Msg[MsgInvalidFormat]},
        {"song into a drum pattern", Bytes(empty).u16v(0).u16v(4).u16v(4).u32v(0), PatternKindDrum,
         Msg[MsgInvalidFormat]},
        {"no rows", Bytes(empty).u16v(0).u16v(4).u16v(0).u32v(0), PatternKindNative, Msg[MsgInvalidFormat]},
        {"257 rows", Bytes(empty).u16v(0).u16v(4).u16v(257).u32v(0), PatternKindNative,
         Msg[MsgInvalidFormat]},
        {"XM without tracks", Bytes(empty).u16v(1).u16v(0).u16v(4).u32v(0), PatternKindXM,
         Msg[MsgInvalidFormat]},
        {"XM with 33 tracks", Bytes(empty).u16v(1).u16v(33).u16v(4).u32v(0), PatternKindXM,
         Msg[MsgInvalidFormat]},
        {"drum data above a block", Bytes(empty).u16v(2).u16v(4).u16v(4).u32v(8196).zeros(8196),
         PatternKindDrum, Msg[MsgInvalidFormat]},
        {"another magic", Bytes().tag("QVP3").u16v(0).u16v(4).u16v(4).u32v(0), PatternKindNative,
         Msg[MsgInvalidFormat]},
        {"data cut short", Bytes(empty).u16v(0).u16v(4).u16v(4).u32v(10).u8v(0x81), PatternKindNative,
         Msg[MsgReadError]},
        {"data past its column", Bytes(empty).u16v(0).u16v(4).u16v(4).u32v(3).u8v(0xFF).u8v(8).u8v(0x80),
         PatternKindNative, Msg[MsgReadError]},
        {"three bytes", Bytes().tag("QVP"), PatternKindNative, Msg[MsgReadError]},
    };
    // A marker in the pattern that each refused load targets; if a load cleared or replaced the
    // block before checking the file, the 5 would be gone.
    NativeCell(PatternData[0], 0, 0)->Note = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied per case, so that exactly one box is expected below.
        prompter.shown.clear();
        EXPECT_FALSE(load(c.file, 0, c.kind));
        EXPECT_EQ(boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(NativeCell(PatternData[0], 0, 0)->Note, 5);
        EXPECT_EQ(PatternRows[0], 64);
        // The drum cases must be refused without leaving a newly allocated block in the table.
        EXPECT_EQ(DrumPatternData[0], nullptr);
    }
    // The magic in any case.
    EXPECT_TRUE(load(Bytes().tag("qvp2").u16v(0).u16v(4).u16v(4).u32v(0), 0, PatternKindNative));
}

TEST_F(PatternFileTest, AFileThatCannotBeWrittenIsReported) {
    // The folder does not exist, so opening the file for writing fails with ENOENT, and the box
    // joins the system's reason to the write error.
    EXPECT_FALSE(SavePatternFile(path("missing/p.qvp"), 0, PatternKindNative));
    EXPECT_EQ(boxes(),
              std::vector<std::string>{MessageWithReason(Msg[MsgWriteError], SystemReasonText(ENOENT))});
}

} // namespace
} // namespace qv2
