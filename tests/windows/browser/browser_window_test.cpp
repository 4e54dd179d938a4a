// The browser with real widgets on the offscreen platform, over a main window made as the program makes it:
// a folder's files and their loads, the song tree and its notices, the item menu, sorting, the view styles
// and the tree's width.
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSplitter>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "core/config_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/samples/sample_loading.h"
#include "ui/form_fixture.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/browser/browser_form.h"
#include "ui/windows/browser/browser_images.h"
#include "ui/windows/browser/browser_nodes.h"
#include "ui/windows/browser/browser_window.h"
#include "ui/windows/browser/logic/browser_codes.h"
#include "ui/windows/shared/main_icons.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/browser/logic/wave_image.h"

namespace qv2 {
namespace {

using test::WaveImage;

class BrowserTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ToolWindowsHub::Instance().Install();
        MakeBrowser(&form);
    }
    void TearDown() override {
        DestroyBrowser();
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    static TBrowserForm& browser() { return *Browser(); }
    static std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const BrowserItem& i : browser().items()) out.push_back(i.caption);
        return out;
    }
    static QString cell(int row, int column) { return browser().model().item(row, column)->text(); }
    // A double click as the system delivers it: a click, then the second press as a double click.
    static void doubleClick(QWidget* viewport, QPoint at) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    // A folder holding the files of the browser's own example, and a few that must not show.
    std::string musicFolder() {
        const std::filesystem::path music = folder / "music";
        std::filesystem::create_directories(music / "sub");
        for (const char* name : {"song.QV2", "bass.xi", "beat.qvp", "readme.txt"})
            test::WriteFileText(music / name, "x");
        test::WriteFileText(music / "kick.wav", WaveImage(50));
        test::WriteFileText(music / "LOOP.WAV", WaveImage(80));
        test::WriteFileText(music / "\xE9t\xE9.wav", WaveImage(20)); // a name that is not UTF-8
        EXPECT_EQ(::mkfifo((music / "pipe.wav").c_str(), 0600), 0);
        return music.string();
    }
};

TEST_F(BrowserTest, ItIsTheMainWindowsBrowser) {
    EXPECT_EQ(Entries().toolWindows->Window(ToolWindow::Browser), &browser());
    EXPECT_TRUE(Entries().toolWindows->LetsWheelThrough(&browser()));
    EXPECT_EQ(browser().property(WindowTagProperty).toInt(), 3); // the editors take every key
    EXPECT_EQ(browser().minimumSize(), QSize(256, 192));
    // The roots: the computer with the home folder and the file system, then the song.
    QTreeWidget& tree = browser().tree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* computer = tree.topLevelItem(0);
    EXPECT_EQ(computer->text(0), "Ordinateur");
    ASSERT_GE(computer->childCount(), 2);
    EXPECT_EQ(computer->child(0)->text(0), "Dossier personnel");
    EXPECT_EQ(computer->child(1)->text(0), QString::fromUtf8("Système de fichiers"));
    EXPECT_EQ(NodePath(computer->child(1)), "/");
    EXPECT_EQ(tree.topLevelItem(1), browser().songNode());
    EXPECT_EQ(browser().songNode()->text(0), "Sans titre");
}

TEST_F(BrowserTest, AFolderListsItsFilesByTypeAndLoadsByTheRealName) {
    Options[OptBrowserReplace] = 0; // a loaded sample goes to the first free bank sample
    const std::string music = musicFolder();
    QTreeWidgetItem* node = browser().RevealFolder(music);
    ASSERT_NE(node, nullptr);
    node->setExpanded(true);
    ASSERT_EQ(node->childCount(), 1); // the subfolder, not the files
    // Folders and files by their names as they are on disk.
    EXPECT_EQ(node->child(0)->text(0), "sub");
    EXPECT_EQ(captions(), (std::vector<std::string>{"song.QV2", "beat.qvp", "kick.wav", "LOOP.WAV",
                                                    "\xE9t\xE9.wav", "bass.xi"}));
    EXPECT_EQ(cell(3, 1), "WAV");
    EXPECT_EQ(browser().status().text(), "6 objet(s)");
    EXPECT_EQ(browser().model().headerData(1, Qt::Horizontal).toString(), "Type");

    // LOOP.WAV loads into the first free bank sample, and its path is the real one.
    Options[OptBrowserReplace] = 0;
    browser().SelectRows({3});
    EXPECT_EQ(browser().status().text(), QString::fromUtf8("1 objet(s) sélectionné(s)"));
    browser().Load();
    EXPECT_EQ(SampleHeaders[0].Size, 80u);
    EXPECT_EQ(SampleFilePaths[0].str(), music + "/LOOP.WAV");
    // The name that is not UTF-8 opens by its bytes.
    browser().SelectRows({4});
    browser().ActivateSelected();
    EXPECT_EQ(SampleHeaders[1].Size, 20u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserTest, TheItemMenuFollowsTheSelection) {
    browser().RevealFolder(musicFolder());
    QMenu& menu = browser().itemMenu();
    const auto enabling = [&menu](const std::vector<int>& rows) {
        browser().SelectRows(rows);
        emit menu.aboutToShow();
        return std::vector<bool>{browser().loadAction().isEnabled(), browser().saveAction().isEnabled(),
                                 browser().deleteAction().isEnabled()};
    };
    EXPECT_EQ(enabling({0}), (std::vector<bool>{true, false, false}));     // one module
    EXPECT_EQ(enabling({2, 3}), (std::vector<bool>{true, false, false}));  // two samples
    EXPECT_EQ(enabling({0, 2}), (std::vector<bool>{false, false, false})); // a module among others
    EXPECT_EQ(&browser().PopupFor(), &menu);
    // A double click loads only what Load would: nothing of a module among others.
    browser().SelectRows({0, 2});
    browser().ActivateSelected();
    EXPECT_EQ(SampleHeaders[0].Size, 0u);
    EXPECT_TRUE(prompter.shown.empty());
    browser().SelectRows({});
    EXPECT_EQ(&browser().PopupFor(), &browser().viewMenu());
}

TEST_F(BrowserTest, ColumnClicksSortAscendingThenDescending) {
    browser().RevealFolder(musicFolder());
    QHeaderView* header = browser().details().header();
    browser().SelectRows({1}); // beat.qvp stays selected through the sorts
    emit header->sectionClicked(0);
    EXPECT_EQ(captions().front(), "bass.xi");
    emit header->sectionClicked(0);
    EXPECT_EQ(captions().front(), "\xE9t\xE9.wav");
    emit header->sectionClicked(0);
    EXPECT_EQ(captions().front(), "bass.xi");
    ASSERT_EQ(browser().SelectedRows().size(), 1u);
    EXPECT_EQ(captions()[static_cast<std::size_t>(browser().SelectedRows()[0])], "beat.qvp");
    // The last click sorted the name column: a refill lists by type, ascending.
    browser().FillContent();
    EXPECT_EQ(captions().front(), "song.QV2");
}

TEST_F(BrowserTest, TheSongTreeAndItsGroups) {
    Language = 1;
    SetLanguage();
    DestroyBrowser();
    MakeBrowser(&form);
    for (int i : {1, 3}) {
        InstrumentUsed[i - 1] = 1;
        InstrumentNames[i] = "Ins " + std::to_string(i);
    }
    InstrumentNames[5] = "Named only";
    ModuleTitle = "My song";
    browser().BuildSongTree();
    EXPECT_EQ(browser().songNode()->text(0), "My song");
    QTreeWidgetItem* instruments = browser().groupNode(0);
    EXPECT_EQ(instruments->text(0), "Instruments");
    EXPECT_EQ(browser().groupNode(1)->text(0), "Samples");
    ASSERT_EQ(instruments->childCount(), 3);
    EXPECT_EQ(instruments->child(2)->text(0), "Named only");

    browser().tree().setCurrentItem(instruments);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Ins 1", "Ins 3", "Named only"}));
    EXPECT_EQ(browser().model().headerData(1, Qt::Horizontal).toString(), "Samples");
    // Selecting an item makes it the current instrument; the list keeps its place.
    browser().SelectRows({1});
    EXPECT_EQ(CurInstrument, 3);

    // A rename reaches the list and the tree while the instruments are listed.
    SetInstrumentName(3, false, "Renamed");
    EXPECT_EQ(cell(1, 0), "Renamed");
    EXPECT_EQ(instruments->child(1)->text(0), "Renamed");
    // While the patterns are listed, the tree keeps the old name until it is built again.
    browser().tree().setCurrentItem(browser().groupNode(2));
    SetInstrumentName(1, false, "Other");
    EXPECT_EQ(instruments->child(0)->text(0), "Ins 1");
    browser().BuildSongTree();
    EXPECT_EQ(browser().groupNode(0)->child(0)->text(0), "Other");
    EXPECT_EQ(browser().tree().currentItem(), browser().groupNode(2)); // the group stays selected
    EXPECT_EQ(captions(), (std::vector<std::string>{"Pattern 00"}));
    EXPECT_EQ(cell(0, 1), "64");
}

TEST_F(BrowserTest, DeletingSongSamplesAndTheDeleteNotice) {
    const std::string music = musicFolder();
    for (const char* name : {"kick.wav", "LOOP.WAV", "\xE9t\xE9.wav"})
        ASSERT_TRUE(LoadSample(music + "/" + name, 0, static_cast<u8>(CurSample++), 0, 0, 0));
    browser().tree().setCurrentItem(browser().groupNode(1));
    ASSERT_EQ(browser().items().size(), 3u);
    EXPECT_EQ(cell(1, 1), "8-bit mono");
    EXPECT_EQ(cell(1, 2), "80 octets");
    // A deletion elsewhere takes its item out of the list.
    DeleteSample(0, 2, false, 0);
    EXPECT_EQ(browser().items().size(), 2u);
    browser().SelectRows({0, 1});
    browser().Delete();
    EXPECT_TRUE(browser().items().empty());
    EXPECT_EQ(SampleHeaders[0].Size, 0u);
    EXPECT_EQ(SampleHeaders[1].Size, 0u);
    EXPECT_EQ(browser().status().text(), "0 objet(s)");
}

TEST_F(BrowserTest, ViewStylesShareOneModelAndSelection) {
    browser().RevealFolder(musicFolder());
    browser().SelectRows({2});
    browser().SetViewStyle(TBrowserForm::LargeIcons);
    EXPECT_EQ(browser().icons().viewMode(), QListView::IconMode);
    EXPECT_EQ(browser().icons().iconSize(), QSize(32, 32));
    EXPECT_EQ(browser().icons().selectionModel(), &browser().selection());
    browser().SetViewStyle(TBrowserForm::List);
    EXPECT_EQ(browser().icons().viewMode(), QListView::ListMode);
    EXPECT_EQ(browser().SelectedRows(), std::vector<int>{2});
}

TEST_F(BrowserTest, TheTreeKeepsItsShareOfTheWidth) {
    browser().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser()));
    browser().resize(600, 300);
    QApplication::processEvents();
    browser().splitter().setSizes({200, 400});
    QApplication::processEvents();
    const int tree = browser().tree().width();
    browser().resize(900, 300);
    QApplication::processEvents();
    EXPECT_NEAR(browser().tree().width(), tree * 900 / 600, 2);
    browser().resize(256, 300);
    QApplication::processEvents();
    EXPECT_EQ(browser().tree().width(), 128);
    browser().resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(browser().width(), 256);
    EXPECT_GE(browser().height(), 192);
}

// Every view style is clicked, double-clicked and menued as a musician would, with the mouse.
TEST_F(BrowserTest, EveryViewSelectsLoadsAndOffersTheItemMenu) {
    Options[OptBrowserReplace] = 0;
    browser().RevealFolder(musicFolder());
    browser().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser()));
    ASSERT_EQ(captions()[3], "LOOP.WAV");
    const TBrowserForm::ViewStyle styles[] = {TBrowserForm::LargeIcons, TBrowserForm::SmallIcons,
                                              TBrowserForm::List, TBrowserForm::Details};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        browser().SetViewStyle(styles[k]);
        browser().SelectRows({});
        QAbstractItemView& view = styles[k] == TBrowserForm::Details
                                      ? static_cast<QAbstractItemView&>(browser().details())
                                      : static_cast<QAbstractItemView&>(browser().icons());
        QApplication::processEvents();
        const QPoint at = view.visualRect(browser().model().index(3, 0)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(browser().SelectedRows(), std::vector<int>{3});
        EXPECT_EQ(browser().status().text().toStdString(), "1 objet(s) sélectionné(s)");
        EXPECT_EQ(&browser().PopupFor(), &browser().itemMenu());
        emit browser().itemMenu().aboutToShow();
        EXPECT_TRUE(browser().loadAction().isEnabled());
        // A double click loads the file into the next free bank sample.
        doubleClick(view.viewport(), at);
        EXPECT_EQ(SampleHeaders[k].Size, 80u);
    }
    EXPECT_EQ(SampleHeaders[4].Size, 0u); // one load per double click
    EXPECT_TRUE(prompter.shown.empty());
}

// The tree opens and closes by the mouse: arrows on the computer and the song, a double click on a folder.
TEST_F(BrowserTest, TheTreeOpensAndClosesByTheMouse) {
    const std::string music = musicFolder();
    QTreeWidgetItem* folderNode = browser().RevealFolder(std::filesystem::path(music).parent_path().string());
    ASSERT_NE(folderNode, nullptr);
    folderNode->setExpanded(false);
    QTreeWidget& tree = browser().tree();
    browser().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser()));
    const auto arrowOf = [&tree](QTreeWidgetItem* node) {
        tree.scrollToItem(node);
        const QRect r = tree.visualItemRect(node);
        return QPoint(r.left() - tree.indentation() / 2, r.center().y());
    };
    const auto centreOf = [&tree](QTreeWidgetItem* node) {
        tree.scrollToItem(node);
        return tree.visualItemRect(node).center();
    };
    QTreeWidgetItem* computer = tree.topLevelItem(0);
    for (QTreeWidgetItem* root : {computer, browser().songNode()}) {
        SCOPED_TRACE(root->text(0).toStdString());
        ASSERT_TRUE(root->isExpanded());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, arrowOf(root));
        EXPECT_FALSE(root->isExpanded());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, arrowOf(root));
        EXPECT_TRUE(root->isExpanded());
        doubleClick(tree.viewport(), centreOf(root));
        EXPECT_FALSE(root->isExpanded());
        doubleClick(tree.viewport(), centreOf(root));
        EXPECT_TRUE(root->isExpanded());
    }
    // A folder opens on a double click and lists its folders.
    doubleClick(tree.viewport(), centreOf(folderNode));
    EXPECT_TRUE(folderNode->isExpanded());
    ASSERT_GE(folderNode->childCount(), 1);
    EXPECT_EQ(tree.currentItem(), folderNode);
}

// A module load builds the song tree again: the tree highlights the same place in the new song, and the list
// shows what that place holds, never the old song's items.
TEST_F(BrowserTest, AfterASongLoadTheListShowsTheHighlightedNode) {
    const std::string music = musicFolder();
    const auto song = [&music](const char* instrument, const char* file, u8 sample) {
        ClearModule(ClearAll);
        InstrumentUsed[1] = 1;
        InstrumentNames[2] = instrument;
        Instruments[2].SlotCount = 1;
        InstrumentSlots[2][0].Sample = sample;
        ASSERT_TRUE(LoadSample(music + "/" + file, 0, sample, 0, 0, 0));
    };
    song("Old", "kick.wav", 0);
    browser().BuildSongTree();
    QTreeWidget& tree = browser().tree();
    tree.setCurrentItem(browser().groupNode(0)->child(0));
    ASSERT_EQ(browser().items().size(), 1u);
    const std::string oldSample = browser().items()[0].caption;

    // The new song has the instrument: its node, listing its own sample.
    song("New", "LOOP.WAV", 5);
    Entries().toolWindows->BrowserSongTreeChanged();
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "New");
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{tree.currentItem()});
    ASSERT_EQ(browser().items().size(), 1u);
    EXPECT_EQ(browser().items()[0].code, SampleCode + 5);
    EXPECT_NE(browser().items()[0].caption, oldSample);

    // A song without it: the instruments group, listing the new song's instruments.
    ClearModule(ClearAll);
    InstrumentUsed[6] = 1;
    InstrumentNames[7] = "Other";
    Entries().toolWindows->BrowserSongTreeChanged();
    EXPECT_EQ(tree.currentItem(), browser().groupNode(0));
    EXPECT_EQ(captions(), std::vector<std::string>{"Other"});

    // The song node itself stays highlighted, with its empty list.
    tree.setCurrentItem(browser().songNode());
    Entries().toolWindows->BrowserSongTreeChanged();
    EXPECT_EQ(tree.currentItem(), browser().songNode());
    EXPECT_TRUE(browser().items().empty());
}

// The Name column is wide enough for the longest name listed, and never narrower than its own width.
TEST_F(BrowserTest, TheNameColumnFitsItsNames) {
    const std::string music = musicFolder();
    const std::string longName = "an ambient pad recorded at night with a long tail and reverb.wav";
    test::WriteFileText(std::filesystem::path(music) / longName, WaveImage(10));
    browser().RevealFolder(music);
    QTreeView& details = browser().details();
    const std::vector<std::string> names = captions();
    ASSERT_NE(std::find(names.begin(), names.end(), longName), names.end());
    const int text = details.fontMetrics().horizontalAdvance(QString::fromStdString(longName));
    EXPECT_GE(details.columnWidth(0), text + details.iconSize().width());
    // A song group of short names keeps the column's own width.
    browser().tree().setCurrentItem(browser().groupNode(2));
    EXPECT_EQ(details.columnWidth(0), 160);
}

// The module and item pictures are one set: the browser's images 2..10 and the dialogs' icons come from the
// same files, and every one of them is there.
TEST(BrowserPictures, EveryImageAndDialogIconIsOneDrawnPicture) {
    struct Case {
        int image;
        const char* name;
    };
    const Case cases[] = {
        {ImageNativeModule, "MAINICON1"}, {ImageXMModule, "MAINICON2"},  {ImageITModule, "MAINICON3"},
        {ImageMODModule, "MAINICON4"},    {ImageS3MModule, "MAINICONA"}, {ImageInstrument, "MAINICON5"},
        {ImageSample, "MAINICON6"},       {ImagePattern, "MAINICON7"},   {ImageMainIcon9, "MAINICON9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(MainIconFile(c.name), MainIconFile("MAINICON"));
        EXPECT_TRUE(QSvgRenderer(MainIconFile(c.name)).isValid());
        const QImage browser = BrowserImageIcon(c.image).pixmap(32, 32).toImage();
        const QImage dialog = MainIcon(c.name).pixmap(32, 32).toImage();
        EXPECT_FALSE(browser.isNull());
        EXPECT_EQ(browser.convertToFormat(QImage::Format_ARGB32),
                  dialog.convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_TRUE(QSvgRenderer(MainIconFile("MAINICON")).isValid());
    EXPECT_EQ(MainIconFile("no such icon"), MainIconFile("MAINICON"));
}

} // namespace
} // namespace qv2
