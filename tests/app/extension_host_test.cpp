// The extension host: where libraries are found and in which order, slots, unloading, and what each entry
// kind of a table becomes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/config_state.h"
#include "core/track_effect_link.h"
#include "engine/effect_registry.h"
#include "engine/mix/mixing_methods.h"
#include "extension_fixture.h"

namespace qv2 {
namespace {

using test::ExtensionTest;
using Strings = std::vector<std::string>;

// Byte order puts '.' (0x2E) before 'A' (0x41) before 'b' (0x62), so the hidden file comes first
// and the capital precedes the small letter. Files directly in a folder come before those of its
// subfolder.
TEST_F(ExtensionTest, FoldersAreScannedInByteOrderOneSubfolderDeep) {
    Put("empty", "Extensions/b_empty.qvx");
    Put("noinit", "Extensions/A_noinit.qvx");
    // The mixed-case ending must still be accepted.
    Put("empty", "Extensions/sub/x.QvX");
    // Two levels down, so it must not appear among the expected paths.
    Put("empty", "Extensions/sub/deeper/y.qvx");
    Put("empty", "Extensions/.hidden.qvx");
    Put("empty", "Extensions/other.dll");
    Put("empty", "CSource/VST/v.qvx");
    std::ofstream(app / "Extensions/notlib.qvx") << "not a library";
    const Strings expected = {"Extensions/.hidden.qvx", "Extensions/A_noinit.qvx", "Extensions/b_empty.qvx",
                              "Extensions/sub/x.QvX", "CSource/VST/v.qvx"};
    // The second round must give the same result as the first, which shows that unloading leaves
    // no slots or menu records behind.
    for (int run = 0; run < 2; ++run) {
        hooks.clear();
        prompter.shown.clear();
        LoadExtensions();
        EXPECT_EQ(Loaded(), expected);
        EXPECT_TRUE(prompter.shown.empty()); // the file that is no library is skipped silently
        EXPECT_EQ(hooks.count("extensionMenusChanged"), 1);
        // The library without QV2Initialize keeps its slot but gets no menu item.
        const ExtensionMenus& menus = ExtensionMenuRecords();
        // Five libraries but four records: the one in slot 1 has none, so the second record
        // belongs to slot 2.
        ASSERT_EQ(menus.about.size(), 4u);
        EXPECT_EQ(menus.about[0].slot, 0);
        EXPECT_EQ(menus.about[1].slot, 2);
        EXPECT_EQ(menus.about[1].caption, "Empty");
        UnloadExtensions();
        // "noinit" is in the list, so the terminate function runs even for a library without an
        // initialise function.
        EXPECT_EQ(Messages(), (Strings{"empty", "noinit", "empty", "empty", "empty"})); // slot order
        EXPECT_EQ(ExtensionCount(), 0);
        EXPECT_TRUE(ExtensionMenuRecords().about.empty());
    }
}

TEST_F(ExtensionTest, AFolderReachedTwiceIsScannedOnce) {
    Put("empty", "Extensions/e.qvx");
    std::filesystem::create_directories(app / "CSource");
    // The link makes both scanned folders the same directory; the library must be listed once,
    // under the path found first.
    std::filesystem::create_directory_symlink(app / "Extensions", app / "CSource/VST");
    LoadExtensions();
    EXPECT_EQ(Loaded(), Strings{"Extensions/e.qvx"});
}

TEST_F(ExtensionTest, NoMoreThan32LibrariesLoad) {
    // Adding 100 keeps the numbers at three digits, so byte order equals numeric order: e100 to
    // e131 fill the 32 slots and e132 is left over.
    for (int i = 0; i < 33; ++i) Put("empty", "Extensions/e" + std::to_string(100 + i) + ".qvx");
    LoadExtensions();
    EXPECT_EQ(ExtensionCount(), MaxExtensions);
    EXPECT_EQ(Loaded().back(), "Extensions/e131.qvx");
    // A direct load must respect the limit too, not only the folder scan.
    EXPECT_FALSE(LoadExtension((app / "Extensions/e132.qvx").string()));
    UnloadExtensions();
    EXPECT_EQ(Messages(), Strings(32, "empty"));
}

TEST_F(ExtensionTest, OnlyAbsolutePathsOfRegularFilesLoad) {
    Put("empty", "Extensions/e.qvx");
    // A directory with a library's ending, to show that the name alone is not enough.
    std::filesystem::create_directories(app / "Extensions/d.qvx");
    EXPECT_FALSE(LoadExtension("Extensions/e.qvx"));
    EXPECT_FALSE(LoadExtension((app / "Extensions/d.qvx").string()));
    EXPECT_TRUE(LoadExtension((app / "Extensions/e.qvx").string()));
}

TEST_F(ExtensionTest, EveryKindReachesItsRegistryAndUnloadingPutsThemBack) {
    const TEffectHandler builtinHandler30 = EffectCommandHandlers[0x30];
    const s32 formats = SampleFormatCount;
    // A copy, since loading replaces the entry in this slot and the old name is needed for the
    // comparison at the end.
    const TTrackEffect filter = TrackEffects[TrackEffectSlotOfId(3)];
    // The digits fix the scan order: "kinds" gets slot 0 and "command" slot 1, which the checks
    // below rely on.
    Put("kinds", "Extensions/1_kinds.qvx");
    Put("command", "Extensions/2_command.qvx");
    Language = 1;
    LoadExtensions();

    const TSampleFormat* tst = FindSampleFormat(".TST");
    ASSERT_NE(tst, nullptr);
    EXPECT_EQ(FormatDescription(*tst), "Test samples");
    const TSampleFormat* txp = FindExportFormat(".TXP");
    ASSERT_NE(txp, nullptr);
    EXPECT_EQ(val(txp->First.Capabilities), 1u);
    // The space at the end is the 32nd byte and belongs to the expected text.
    EXPECT_EQ(FormatDescription(*txp), "Test export, a description that "); // the field's 32 bytes
    // $30 from both libraries: the later slot's.
    EXPECT_EQ(EffectCommands[0x30].Name.view(), "Second");
    EXPECT_NE(EffectCommandHandlers[0x30], builtinHandler30);
    // Id 300 takes slot 7 after the six built-ins; Id 3 replaces Filter.
    EXPECT_EQ(TrackEffectSlotOfId(300), 7);
    EXPECT_STREQ(TrackEffects[TrackEffectSlotOfId(3)].Name, "Test filter");
    EXPECT_EQ(MixingMethodCount, BuiltInMixingMethods + 1);
    // The name is built from its stored length, not read up to a terminating zero.
    EXPECT_EQ(std::string(MixingMethods[2].Name, MixingMethods[2].NameLength), "Silence");

    const ExtensionMenus& m = ExtensionMenuRecords();
    ASSERT_EQ(m.about.size(), 2u);
    EXPECT_EQ(m.about[0].caption, "Every kind");
    EXPECT_EQ(m.about[1].caption, std::string(63, 'N')); // a name without terminator: 63 bytes
    ASSERT_EQ(m.pattern.size(), 2u);
    // Only the first extension item in the pattern menu has a separator before it; the export
    // menu's item has none.
    EXPECT_TRUE(m.pattern[0].separatorBefore);
    EXPECT_FALSE(m.pattern[1].separatorBefore);
    EXPECT_EQ(m.pattern[1].caption, "Inert command");
    ASSERT_EQ(m.exports.size(), 1u);
    EXPECT_FALSE(m.exports[0].separatorBefore);
    ASSERT_EQ(ExtensionSampleFunctionItems().size(), 1u);
    EXPECT_EQ(ExtensionSampleFunctionItems()[0].tag, 3);
    EXPECT_EQ(ExtensionSampleFunctionItems()[0].caption, "Sample item");
    // This is slot 1, the "command" library, so the index is not one of the KindsCounter names,
    // which describe "kinds".
    EXPECT_EQ(Counter(1, 1), 3); // the three exports, found by name on the program's handle

    RunExtensionCommand(ExtensionMenu::Pattern, 0);
    RunExtensionCommand(ExtensionMenu::Pattern, 1); // no procedure: nothing
    RunExtensionCommand(ExtensionMenu::Export, 0);
    RunExtensionCommand(ExtensionMenu::Export, 1); // no such item
    RunExtensionAbout(0);
    RunExtensionAbout(1); // no QV2About
    // Pattern item 0 and export item 0 count one each; the item without a procedure and the index
    // past the end add nothing. The counters must be read before unloading, as they are looked up
    // in the loaded library.
    EXPECT_EQ(Counter(0, test::Menu), 2);
    EXPECT_EQ(Counter(0, test::About), 1);

    UnloadExtensions();
    EXPECT_EQ(Messages(), (Strings{"kinds", "command"}));
    // From here on each registry is compared with its state before loading: the counts, the
    // handler for $30 and the name under Id 3 are back, and Id 300 has no slot.
    EXPECT_EQ(SampleFormatCount, formats);
    EXPECT_EQ(FindExportFormat(".TXP"), nullptr);
    EXPECT_EQ(EffectCommandHandlers[0x30], builtinHandler30);
    EXPECT_EQ(TrackEffectSlotOfId(300), -1);
    EXPECT_STREQ(TrackEffects[TrackEffectSlotOfId(3)].Name, filter.Name);
    EXPECT_EQ(MixingMethodCount, BuiltInMixingMethods);
    EXPECT_TRUE(ExtensionMenuRecords().pattern.empty());
    EXPECT_TRUE(ExtensionSampleFunctionItems().empty());
}

TEST_F(ExtensionTest, InitialisationFindsTheSongTablesFilled) {
    // Both tables are emptied first, so the pointers found afterwards must have been set during
    // LoadExtensions.
    std::fill(std::begin(SamplePtrs), std::end(SamplePtrs), nullptr);
    std::fill(std::begin(InstrumentPtrs), std::end(InstrumentPtrs), nullptr);
    Put("kinds", "Extensions/kinds.qvx");
    LoadExtensions();
    EXPECT_EQ(SamplePtrs[5], &SampleHeaders[5]);
    EXPECT_EQ(InstrumentPtrs[255], &Instruments[255]);
    // Entry 0 stays null although entry 255 is filled.
    EXPECT_EQ(InstrumentPtrs[0], nullptr);
}

} // namespace
} // namespace qv2
