// The program makes its tool windows and dialogs on first use: a window made after a song was loaded shows
// what a window made at start-up shows after the same load, the main window's commands still open each
// window, and a dialog is made by the call that runs it.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/config_state.h"
#include "formats/samples/export_command.h"
#include "support/corpus.h"
#include "ui/form_fixture.h"
#include "ui/main/commands.h"
#include "ui/main/program/make_windows.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/cleanup/cleanup_form.h"
#include "ui/windows/export/export_form.h"
#include "ui/windows/export/export_windows.h"
#include "ui/windows/module_params/params_form.h"
#include "ui/windows/options/config_form.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/support/run_dialog.h"

namespace qv2 {
namespace {

struct WindowCase {
    const char* name;
    ToolWindow window;
    Cmd command; // the main window's command (key and menu) that opens it
};

constexpr WindowCase WindowCases[] = {
    {"Drums", ToolWindow::Drums, Cmd::WinDrums},
    {"InstrumentEditor", ToolWindow::InstrumentEditor, Cmd::WinInstruments},
    {"SampleEditor", ToolWindow::SampleEditor, Cmd::WinSamples},
    {"Mixer", ToolWindow::Mixer, Cmd::WinMixer},
    {"TrackEffects", ToolWindow::TrackEffects, Cmd::WinTrackEffects},
    {"Automation", ToolWindow::Automation, Cmd::WinAutomation},
    {"Browser", ToolWindow::Browser, Cmd::Browser},
    {"Recorder", ToolWindow::Recorder, Cmd::Recorder},
};

// An XM song (instruments, envelopes) and a native one (a Protracker module).
constexpr const char* Songs[] = {"playback/xm/EnvLoops.xm", "playback/mod/PTRetrigger.mod"};

// A main window made as the program makes it, with its windows made as `making` says; released at the end.
class Program final : public test::FormTest {
public:
    explicit Program(WindowMaking making) {
        FormTest::SetUp();
        MakeWindows(form, making);
    }
    ~Program() override {
        DestroyWindows();
        FormTest::TearDown();
    }
    void TestBody() override {}

    // The other tool-bar look (icon colours, flat buttons), applied as the options dialog applies it.
    void changeToolbarLook() {
        Display[Disp256Colors] = Display[Disp256Colors] != 0 ? 0 : 1;
        Display[DispFlatButtons] = Display[DispFlatButtons] != 0 ? 0 : 1;
        form.ApplyToolbarLook();
        ToolWindowsEntry& windows = *Entries().toolWindows;
        windows.InstrumentEditorToolbarStyle();
        windows.SampleEditorToolbarStyle();
        windows.DrumsToolbarStyle();
        windows.ExportToolbarStyle();
    }

    // Loads `song`, then opens each window by its command and takes its picture.
    std::vector<QImage> openEachAfterLoading(const std::string& song) {
        form.OpenStartupFile(song);
        std::vector<QImage> pictures;
        for (const WindowCase& c : WindowCases) {
            form.RunCommand(c.command);
            QWidget* window = ToolWindowsHub::Instance().Window(c.window);
            EXPECT_NE(window, nullptr) << c.name;
            if (window == nullptr) {
                pictures.emplace_back();
                continue;
            }
            EXPECT_TRUE(window->isVisible()) << c.name;
            QTest::qWait(20);
            pictures.push_back(window->grab().toImage());
            window->hide();
        }
        return pictures;
    }
};

class WindowsOnFirstUse : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        MakeWindows(form, WindowMaking::OnFirstUse);
    }
    void TearDown() override {
        DestroyWindows();
        FormTest::TearDown();
    }
    static ToolWindowsHub& hub() { return ToolWindowsHub::Instance(); }
};

// Each window, made by its command after a song was loaded (and the tool-bar look changed), looks as the
// one made at start-up and told of the same changes.
TEST(WindowsMadeLate, AWindowMadeAfterALoadShowsTheSongAsOneMadeAtStartUp) {
    const std::filesystem::path corpus = QV2_CORPUS_DIR;
    if (!std::filesystem::exists(corpus / Songs[0])) GTEST_SKIP() << test::NoCorpusText();
    struct Case {
        const char* song;
        bool otherLook;
    };
    for (const Case& c : {Case{Songs[0], false}, Case{Songs[1], false}, Case{Songs[0], true}}) {
        SCOPED_TRACE(std::string(c.song) + (c.otherLook ? ", other tool-bar look" : ""));
        const std::string path = (corpus / c.song).string();
        const auto positions = std::to_array(WindowPositions);
        const auto display = std::to_array(Display);
        const auto picturesMadeBy = [&](WindowMaking making) {
            Program program(making);
            if (making == WindowMaking::OnFirstUse) {
                for (const WindowCase& w : WindowCases)
                    EXPECT_EQ(ToolWindowsHub::Instance().Window(w.window), nullptr) << w.name;
            }
            if (c.otherLook) program.changeToolbarLook();
            std::vector<QImage> pictures = program.openEachAfterLoading(path);
            // The next run starts from the same places and options.
            std::copy(positions.begin(), positions.end(), WindowPositions);
            std::copy(display.begin(), display.end(), Display);
            return pictures;
        };
        const std::vector<QImage> late = picturesMadeBy(WindowMaking::OnFirstUse);
        const std::vector<QImage> early = picturesMadeBy(WindowMaking::AllNow);
        ASSERT_EQ(late.size(), early.size());
        for (std::size_t i = 0; i < late.size(); ++i) {
            SCOPED_TRACE(WindowCases[i].name);
            ASSERT_FALSE(late[i].isNull());
            EXPECT_EQ(late[i].size(), early[i].size());
            EXPECT_TRUE(late[i] == early[i]);
        }
    }
}

// The dialogs are made by what runs them: the menu commands, the loader's message, the export command.
TEST_F(WindowsOnFirstUse, ADialogIsMadeByTheCallThatRunsIt) {
    struct DialogCase {
        const char* name;
        void (*run)();
        QWidget* (*made)();
    };
    const DialogCase cases[] = {
        {"options", [] { Entries().toolWindows->RunDialog(ModalDialog::Configuration); },
         []() -> QWidget* { return ConfigForm(); }},
        {"module message", [] { Entries().toolWindows->ShowModuleMessage(); },
         []() -> QWidget* { return ParamsForm(); }},
        {"clean-up", [] { Entries().toolWindows->RunDialog(ModalDialog::Cleanup); },
         []() -> QWidget* { return CleanupForm(); }},
        {"export",
         [] {
             ASSERT_NE(ShowExportDialog, nullptr) << "no export entry";
             ShowExportDialog();
         },
         []() -> QWidget* { return ExportDialog(); }},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.made(), nullptr);
        QWidget* shown = nullptr;
        test::WhenShown([&shown] {
            shown = QApplication::activeModalWidget();
            if (shown != nullptr) shown->close();
        });
        c.run();
        ASSERT_NE(c.made(), nullptr);
        EXPECT_EQ(shown, c.made());
    }
    DestroyWindows();
    for (const DialogCase& c : cases) EXPECT_EQ(c.made(), nullptr) << c.name;
    EXPECT_EQ(ShowExportDialog, nullptr);
}

// The track-effects window's "Automation" button makes the automation window, which comes forward; the
// drums window makes its groove window with it; the rest stays unmade until used.
TEST_F(WindowsOnFirstUse, ACallThatShowsAWindowMakesItAndNothingElse) {
    for (const WindowCase& c : WindowCases) EXPECT_EQ(hub().Window(c.window), nullptr) << c.name;
    hub().AutomationShowTrack(0);
    QWidget* automation = hub().Window(ToolWindow::Automation);
    ASSERT_NE(automation, nullptr);
    EXPECT_TRUE(automation->isVisible());
    hub().Show(ToolWindow::Groove);
    EXPECT_NE(hub().Window(ToolWindow::Drums), nullptr);
    EXPECT_NE(hub().Window(ToolWindow::Groove), nullptr);
    EXPECT_EQ(hub().Window(ToolWindow::Mixer), nullptr);
    // Tools that reach every window directly make the rest.
    MakeEveryWindow();
    for (const WindowCase& c : WindowCases) EXPECT_NE(hub().Window(c.window), nullptr) << c.name;
}

} // namespace
} // namespace qv2
