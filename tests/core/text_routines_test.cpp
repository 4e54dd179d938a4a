// File-name, number-field and size texts.
#include <gtest/gtest.h>

#include <string>

#include "core/config_state.h"
#include "core/text_routines.h"

namespace qv2 {
namespace {

// Name and extension are judged apart, and only a part written in a single case is changed. In
// "song.Mod" the name gains a capital while the mixed "Mod" stays. Directories keep their case,
// and the dot in "/dir.d/FILE" starts no extension.
TEST(TextRoutines, NiceFileNameEvensOutOneCaseNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"SONG.MOD", "Song.mod"},
        {"song.Mod", "Song.Mod"},
        {"/music/SONGS/MY_SONG.XM", "/music/SONGS/My_song.xm"},
        {"MixedCase.Wav", "MixedCase.Wav"},
        {"noext", "Noext"},
        {"/dir.d/FILE", "/dir.d/File"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NiceFileName(in), out) << in;
}

// The position counts from 1, so 0 can mean that nothing was found. In "dir.x/name" the slash at 6
// hides the dot at 4, so a caller must look at the character there before taking it for an
// extension.
TEST(TextRoutines, ExtensionPosStopsAtTheLastDotOrSeparator) {
    EXPECT_EQ(ExtensionPos("a\\b"), 2u);
    EXPECT_EQ(ExtensionPos("a/b"), 2u);
    EXPECT_EQ(ExtensionPos("dir.x/name"), 6u);
    EXPECT_EQ(ExtensionPos("song.xm"), 5u);
    EXPECT_EQ(ExtensionPos("song"), 0u);
}

TEST(TextRoutines, MakeRelativePathComparesWithCase) {
    EXPECT_EQ(MakeRelativePath("/home/u/music", "/home/u/music/samples/kick.wav"), "samples/kick.wav");
    EXPECT_EQ(MakeRelativePath("/home/u/music/", "/home/u/music/kick.wav"), "kick.wav");
    EXPECT_EQ(MakeRelativePath("/home/u/Music", "/home/u/music/kick.wav"), "/home/u/music/kick.wav");
    // A base that ends in the middle of a directory name is no match, or "/home/u/mus" would leave
    // "ic/kick.wav".
    EXPECT_EQ(MakeRelativePath("/home/u/mus", "/home/u/music/kick.wav"), "/home/u/music/kick.wav");
    EXPECT_EQ(MakeRelativePath("", "/a/b"), "/a/b");
    EXPECT_EQ(MakeRelativePath("/a/b/c/d", "/a/b"), "/a/b");
}

TEST(TextRoutines, DigitsToIntKeepsOnlyDigits) {
    EXPECT_EQ(DigitsToInt("1a2b3"), 123);
    EXPECT_EQ(DigitsToInt("abc"), 0);
    EXPECT_EQ(DigitsToInt("2147483647"), 2147483647);
    // One above the largest int gives 0, not a clamped value.
    EXPECT_EQ(DigitsToInt("2147483648"), 0);
    EXPECT_EQ(DigitsToInt("99999999999999999999"), 0);
    // Leading zeros do not count towards overflow, however long the text is.
    EXPECT_EQ(DigitsToInt("000000000000042"), 42);
    EXPECT_EQ(DigitsToIntSigned("-12"), -12);
    // A minus counts only in front; later it is dropped like any other non-digit.
    EXPECT_EQ(DigitsToIntSigned("5-3"), 53);
    EXPECT_EQ(DigitsToIntSigned("-"), 0);
}

TEST(TextRoutines, FormatSizeInBothLanguages) {
    Language = 1;
    const std::pair<s64, std::string> english[] = {
        {1023, "1023 bytes"},        {1024, "1.00 kb"},
        {1152, "1.12 kb"}, // 1.125: halves to even
        {1048575, "1,024.00 kb"},    {1572864, "1.50 Mb"},
        {1073741823, "1,024.00 Mb"}, {2147483647, "2.00 Gb"},
        {1610612736, "1.50 Gb"},     {0, "0 bytes"},
        {6442450944, "6.00 Gb"},     {2199023255552, "2,048.00 Gb"},
    };
    for (const auto& [bytes, text] : english) EXPECT_EQ(FormatSize(bytes), text) << bytes;
    Language = 0;
    EXPECT_EQ(FormatSize(1023), "1023 octets");
    EXPECT_EQ(FormatSize(1024), "1.00 ko");
    EXPECT_EQ(FormatSize(5 << 20), "5.00 Mo");
    EXPECT_EQ(FormatSize(1 << 30), "1.00 Go");
}

TEST(TextRoutines, Swap32ReversesTheBytes) {
    EXPECT_EQ(Swap32(0x12345678u), 0x78563412u);
    // Being a static_assert, this also requires Swap32 to be usable in constant expressions.
    static_assert(Swap32(0x000000FFu) == 0xFF000000u);
}

} // namespace
} // namespace qv2
