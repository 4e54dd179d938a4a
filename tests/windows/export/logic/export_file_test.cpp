// The export dialog's file rules and the summary's texts, without the dialogs.
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

#include "core/export_settings.h"
#include "formats/samples/sample_registry.h"
#include "support/temp_folder.h"
#include "ui/windows/export/logic/export_file.h"
#include "ui/windows/export/logic/summary_rules.h"

namespace qv2 {
namespace {

// Checks the rules behind the export dialog and its summary by calling plain functions on paths
// and texts. Formats are added to a registry first, since the summary switch, the proposed name
// and the added extension all depend on what is registered there. The file check runs against a
// real temporary folder and answers with an errno value, 0 meaning the path can be written. The
// summary tests follow text from the dialog's UTF-8 with LF to the stored single-byte form with CR
// LF, and end in the global ExportSettings.
TEST(ExportFile, SaveSummaryFollowsCapabilityBit0OfTheClaimingFormat) {
    TSampleFormat wav = MakeFormatEntry(".WAV", "Wave");
    wav.First.Capabilities = 1;
    TSampleFormat raw = MakeFormatEntry(".RAW", "Raw");
    raw.First.Capabilities = 2;
    ASSERT_TRUE(AddExportFormat(wav));
    ASSERT_TRUE(AddExportFormat(raw));
    EXPECT_EQ(SummaryEnabling("/music/take.wav"), true);
    EXPECT_EQ(SummaryEnabling("/music/take.Raw"), false);
    EXPECT_EQ(SummaryEnabling("/music/take.mp9"), std::nullopt);
    EXPECT_EQ(SummaryEnabling("/music.wav/take"), std::nullopt);
}

TEST(ExportFile, BrowseProposesAName) {
    ASSERT_TRUE(AddExportFormat(MakeFormatEntry(".WAV", "Wave")));
    EXPECT_EQ(ExportBrowseName("/a/b.wav", "Song", "Untitled"), "/a/b.wav");
    // With no file chosen yet, the song's title takes the extension as registered, in capitals. A
    // title holding a slash would name a folder, so it gives way to the third argument, as an
    // empty title does.
    EXPECT_EQ(ExportBrowseName("", "Song", "Untitled"), "Song.WAV");
    EXPECT_EQ(ExportBrowseName("", "AC/DC", "Untitled"), "Untitled.WAV");
    EXPECT_EQ(ExportBrowseName("", "", "Sans titre"), "Sans titre.WAV");
    // A name no format claims gets the first one's extension.
    const std::pair<const char*, const char*> names[] = {
        {"/a/take", "/a/take.wav"},
        {"/a.b/take", "/a.b/take.wav"},
        {"/a/take.aif", "/a/take.aif.wav"},
        {"/a/take.1", "/a/take.1.wav"},
        {"/a/take.Wav", "/a/take.Wav"},
        {"/a/dir/", "/a/dir/"},
        {"", ""},
    };
    // The extension is added in lower case and after whatever is there: ".aif" and ".1" stay in
    // the name because no format claims them. A dot in a folder's name does not count, a claimed
    // extension matches in either case, and a path without a file name comes back unchanged.
    for (const auto& [typed, named] : names) EXPECT_EQ(WithExportExtension(typed), named) << typed;
}

TEST(ExportFile, TheCheckLeavesTheDiskAsItWas) {
    test::TempFolder folder;
    const std::string existing = (folder / "old.wav").string();
    test::WriteFileText(existing, "RIFF data");
    EXPECT_EQ(ExportFileError(existing), 0);
    EXPECT_EQ(test::ReadFileText(existing), "RIFF data");

    const std::string missing = (folder / "new.wav").string();
    EXPECT_EQ(ExportFileError(missing), 0);
    // A check that creates the file to try the path has to remove it again, or cancelling the
    // dialog would leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(missing));

    EXPECT_EQ(ExportFileError((folder / "no/such/folder.wav").string()), ENOENT);
    EXPECT_EQ(ExportFileError(folder.path().string()), EISDIR); // a folder
    EXPECT_EQ(ExportFileError(""), ENOENT);
    if (::geteuid() != 0) { // root writes anywhere
        const std::filesystem::path locked = folder / "locked";
        std::filesystem::create_directory(locked);
        // Read and execute let the folder be entered but not written, so creating a file in it
        // fails with EACCES.
        std::filesystem::permissions(locked,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EQ(ExportFileError((locked / "take.wav").string()), EACCES);
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }
}

TEST(SummaryRules, TheDateHasNoLeadingZeros) {
    EXPECT_EQ(SummaryDateText({2001, 3, 7}), "2001-3-7");
    EXPECT_EQ(SummaryDateText({2024, 12, 31}), "2024-12-31");
}

TEST(SummaryRules, StoredTextsAreWindows1252CutTo255Bytes) {
    EXPECT_EQ(StoredSummaryText("Caf\xC3\xA9"), "Caf\xE9");
    EXPECT_EQ(StoredSummaryText("one\ntwo"), "one\r\ntwo");
    EXPECT_EQ(ShownSummaryText("one\r\ntwo \xE9"), "one\ntwo \xC3\xA9");
    const std::string longText(300, 'x');
    EXPECT_EQ(StoredSummaryText(longText).size(), 255u);
    // The cut would fall between CR and LF: the CR goes too.
    const std::string lines = std::string(254, 'a') + "\nb";
    // Stored, the text is 254 + 2 + 1 = 257 bytes. A cut at 255 would keep a lone CR, so 254 bytes
    // remain.
    EXPECT_EQ(StoredSummaryText(lines), std::string(254, 'a'));
    // A two-byte UTF-8 character is one stored byte.
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
    // The limit counts converted bytes: 600 bytes of UTF-8 become 300, then 255. Cutting before
    // the conversion would leave 127 whole characters and half of another.
    EXPECT_EQ(StoredSummaryText(accents), std::string(255, '\xE9'));
}

TEST(SummaryRules, OkStoresTheFlagsAndTexts) {
    SummaryChoices c;
    c.tags = {true, false, true, true, false, true};
    c.artist = "Me";
    c.copyright = "(c) 2001";
    c.comments = "line 1\nline 2";
    c.genre = "Tracker";
    StoreSummary(c);
    const TExportSettings& s = ExportSettings;
    const u8 tags[6] = {1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.IncludeTags[i], tags[i]) << i;
    EXPECT_EQ(s.Artist.str(), "Me");
    EXPECT_EQ(s.Copyright.str(), "(c) 2001");
    EXPECT_EQ(s.Comments.str(), "line 1\r\nline 2");
    EXPECT_EQ(s.Genre.str(), "Tracker");
}

} // namespace
} // namespace qv2
