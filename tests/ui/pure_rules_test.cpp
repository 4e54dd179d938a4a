// The main window's rules that need no window.
#include <QDir>
#include <gtest/gtest.h>

#include "formats/samples/save_names.h"
#include "ui/main/file_names.h"
#include "ui/main/layout/main_layout.h"
#include "ui/main/program/display_refresh.h"
#include "ui/main/program/hand_over.h"
#include "ui/main/window_toggle.h"

namespace qv2 {
namespace {

// The extension is compared without regard to case, so "/m/song.QV2" and "/m/song.Xm" come back
// untouched. A foreign extension is replaced and a missing one is added, but an empty name stays
// empty instead of turning into a bare ".qv2".
TEST(FileNames, SaveCorrectsTheExtensionOfTheFileNameOnly) {
    struct Case {
        const char* name;
        // True asks for ".xm", false for ".qv2".
        bool xm;
        const char* corrected;
    };
    const Case cases[] = {
        {"", false, ""},
        {"/m/song.it", false, "/m/song.qv2"},
        {"/m/song.QV2", false, "/m/song.QV2"},
        {"/m/song.qv2", true, "/m/song.xm"},
        {"/m/song.Xm", true, "/m/song.Xm"},
        {"/m/v1.2/song", false, "/m/v1.2/song.qv2"}, // a point in a folder name is no extension
        {"/m/song.tar.it", true, "/m/song.tar.xm"},
    };
    for (const Case& c : cases) EXPECT_EQ(CorrectModuleExtension(c.name, c.xm), c.corrected) << c.name;
}

// The sources of a name are tried in order: the path the song already has, then its title, then
// the fallback word. A title with a refused character, such as "a:b", is dropped whole for the
// fallback and not cleaned up.
TEST(FileNames, SaveAsProposesAName) {
    EXPECT_EQ(DefaultSaveName("", "", "Untitled", false), "Untitled.qv2");
    EXPECT_EQ(DefaultSaveName("", "", "Untitled", true), "Untitled.xm");
    EXPECT_EQ(DefaultSaveName("", "Intro", "Untitled", true), "Intro.xm");
    EXPECT_EQ(DefaultSaveName("", "a:b", "Untitled", false), "Untitled.qv2");
    // A known path beats the title "Intro"; only its extension changes, from ".s3m" to the one of
    // the wanted format.
    EXPECT_EQ(DefaultSaveName("/x/a.s3m", "Intro", "Untitled", false), "/x/a.qv2");
    EXPECT_EQ(WithSaveExtension("/x/a", false), "/x/a.qv2");
    EXPECT_EQ(WithSaveExtension("/x.d/a", true), "/x.d/a.xm");
    // Unlike CorrectModuleExtension, this function only fills in a missing extension: ".qv2" stays
    // although XM is asked for.
    EXPECT_EQ(WithSaveExtension("/x/a.qv2", true), "/x/a.qv2");
    // Entry 10 is captioned with the letter A, which the "&" makes its mnemonic in the menu, and
    // the folders are left out.
    EXPECT_EQ(RecentCaption(10, "/music/dir/song.xm"), "&A song.xm");
}

// The main window's default names and the sample's share one list of refused characters (two inline
// variables of one name and two types once made the linker keep one, read as the other: a crash).
TEST(FileNames, TheMainWindowAndTheSamplesRefuseTheSameCharacters) {
    for (const char bad : std::string_view("\\/:*?\"<>|")) {
        // The std::string must come first, since adding a char to the bare literal would move a
        // pointer instead of appending.
        const std::string name = std::string("a") + bad + "b";
        EXPECT_EQ(DefaultSaveName("", name, "Untitled", false), "Untitled.qv2") << name;
        // The refusal shows differently on the two sides: the song falls back to "Untitled.qv2",
        // the sample gets an empty name.
        EXPECT_EQ(SampleSaveDefault("", name).name, "") << name;
    }
    // The same shape of name with an allowed character passes on both sides, so the refusals above
    // come from the character alone.
    EXPECT_EQ(DefaultSaveName("", "a-b", "Untitled", false), "a-b.qv2");
    EXPECT_EQ(SampleSaveDefault("", "a-b").name, "a-b.qvs");
}

TEST(StartRequests, CommandLinesAndHandOvers) {
    EXPECT_EQ(DecideStart("", "/home").request, StartRequest::Nothing);
    EXPECT_EQ(DecideStart("-new", "/home").request, StartRequest::NewSong);
    EXPECT_EQ(DecideStart("-first", "/home").request, StartRequest::FirstRun);
    // The switches are matched in exact case. "-NEW" is therefore taken as a file name and
    // resolved against the folder given.
    StartAction a = DecideStart("-NEW", "/home");
    EXPECT_EQ(a.request, StartRequest::Open);
    EXPECT_EQ(a.path, "/home/-NEW");
    a = DecideStart("my song.qv2", "/home/u");
    EXPECT_EQ(a.path, "/home/u/my song.qv2");
    a = DecideStart("../x.xm", "/home/u");
    EXPECT_EQ(a.path, "/home/x.xm");
    a = DecideStart("/abs/x.xm", "/home/u");
    EXPECT_EQ(a.path, "/abs/x.xm");
    const QString longName = QString(250, QLatin1Char('n'));
    a = DecideStart(longName, "/home/u"); // 250 bytes given, 258 made absolute
    // The limit applies to the absolute path: "/home/u/" adds 8 bytes to the 250 given.
    EXPECT_EQ(a.request, StartRequest::TooLong);
    EXPECT_EQ(a.path, longName.toStdString()); // shown whole, never cut
    // The program's own name is skipped and the rest is joined with single spaces, so a file name
    // with a space typed without quotes still arrives as one name.
    EXPECT_EQ(JoinArguments({"qv2", "my", "song.qv2"}), "my song.qv2");
    EXPECT_EQ(JoinArguments({"qv2"}), "");
}

// An empty result has two meanings, told apart by the flag: with malformed false the message is
// merely incomplete and more bytes may follow, with malformed true no further bytes can mend it.
TEST(StartRequests, TheMessageDecodesWholeOrNotAtAll) {
    // The é takes more than one byte in UTF-8, so a length counted in characters would not fit the
    // encoded text.
    const HandOverMessage m{"/home/u/é", "a b.qv2"};
    const QByteArray bytes = EncodeHandOver(m);
    bool malformed = false;
    // Each proper prefix is tried, from no bytes at all to all but the last one.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(DecodeHandOver(bytes.left(n), malformed)) << n;
        EXPECT_FALSE(malformed) << n;
    }
    const auto decoded = DecodeHandOver(bytes, malformed);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->folder, m.folder);
    EXPECT_EQ(decoded->text, m.text);
    // One byte beyond a complete message makes it malformed; the surplus is not ignored.
    EXPECT_FALSE(DecodeHandOver(bytes + "x", malformed));
    EXPECT_TRUE(malformed);
    // Four 0xFF bytes stand where the first length belongs. Such a length must be refused at once,
    // not waited for.
    EXPECT_FALSE(DecodeHandOver(QByteArray("\xff\xff\xff\xff", 4), malformed));
    EXPECT_TRUE(malformed);
    QByteArray badUtf8 = EncodeHandOver({"", ""});
    // Byte 3 is the lowest byte of the first length, so the empty folder now claims one byte. The
    // 0xFF inserted at 4 is that byte, and it can't occur in UTF-8; the lengths fit, and only the
    // text is wrong.
    badUtf8[3] = 1;
    badUtf8.insert(4, '\xff');
    EXPECT_FALSE(DecodeHandOver(badUtf8, malformed));
    EXPECT_TRUE(malformed);
}

// With the first argument true, the second chooses between Hide and Show. With it false, the third
// decides between MainForward and ShowAndForward.
TEST(WindowToggle, OneKeyGoesToTheWindowAndBack) {
    EXPECT_EQ(DecideWindowToggle(true, true, false), WindowToggle::Hide);
    EXPECT_EQ(DecideWindowToggle(true, false, false), WindowToggle::Show);
    EXPECT_EQ(DecideWindowToggle(false, true, true), WindowToggle::MainForward);
    EXPECT_EQ(DecideWindowToggle(false, true, false), WindowToggle::ShowAndForward);
    EXPECT_EQ(DecideWindowToggle(false, false, false), WindowToggle::ShowAndForward);
    // The fourth argument, left at its default above, is false here, and the answer is MainForward
    // where the first call gave Hide.
    EXPECT_EQ(DecideWindowToggle(true, true, true, false), WindowToggle::MainForward); // the recorder
}

TEST(MainLayout, PlacementAndLayouts) {
    // The window is centred across and keeps 16 pixels above and below: (1280 - 624) / 2 = 328 and
    // 1024 - 32 = 992. The odd width 1281 below rounds down to the same 328.
    EXPECT_EQ(DefaultPlacement(1280, 1024, 624), (Placement{328, 16, 624, 992}));
    EXPECT_EQ(DefaultPlacement(1281, 800, 624), (Placement{328, 16, 624, 768}));
    const MainLayout compact = ComputeMainLayout(624, 232, false);
    // The status box sits on the bottom edge, 232 - 20 = 212, and the progress box follows after a
    // gap of 2, at 252.
    EXPECT_EQ(compact.status, (Box{0, 212, 250, 20}));
    EXPECT_EQ(compact.progress.x, 252);
    EXPECT_EQ(compact.page, (Box{416, 32, 208, 180}));
    const MainLayout docked = ComputeMainLayout(800, 600, true);
    EXPECT_EQ(docked.status, (Box{0, 580, 394, 20}));
    // Docked, the progress box runs to the right edge, 396 + 404 = 800, and lies 2 pixels inside
    // the status row at top and bottom.
    EXPECT_EQ(docked.progress, (Box{396, 582, 404, 16}));
    EXPECT_EQ(docked.page.x, 800 - 208); // anchored right
    EXPECT_EQ(docked.pane.y, 218);
}

TEST(DisplayRefresh, WaitsOneBufferLessTheRefreshAtLeastFiveMs) {
    // 21168 bytes at 4 bytes a frame are 5292 frames, which last 120 ms at 44100 Hz. The last
    // argument is taken off that, and the result never falls below 5.
    EXPECT_EQ(DisplayInterval(21168, 44100, 4, 0), 120);
    EXPECT_EQ(DisplayInterval(21168, 44100, 4, 30), 90);
    EXPECT_EQ(DisplayInterval(21168, 44100, 4, 500), 5);
    EXPECT_EQ(DisplayInterval(0, 44100, 4, 0), 120); // the default buffer
    // A rate of zero must not be divided by; it gives the minimum.
    EXPECT_EQ(DisplayInterval(21168, 0, 4, 0), 5);
}

} // namespace
} // namespace qv2
