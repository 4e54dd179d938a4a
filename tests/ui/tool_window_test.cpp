// The tool-window and modal-dialog bases every window of ui/windows derives from: placement, stay-on-top,
// Tag and help context, the focus released by Enter, Escape and a background press, the hub that answers the
// main window's entry, and the activation given back when a window hides or a dialog closes.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "ui/main/help.h"
#include "ui/main/input/event_filter.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/services/qt_prompter.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/modal_dialog.h"
#include "ui/windows/tool_window.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

class TestToolWindow final : public ToolWindowBase {
public:
    TestToolWindow(QWidget* main, const Setup& setup) : ToolWindowBase(main, setup) {
        resize(300, 200);
        edit = new QLineEdit(this); // owned by the window
        edit->setGeometry(10, 10, 100, 24);
        button = new QPushButton(QStringLiteral("B"), this);
        button->setGeometry(10, 50, 40, 24);
    }
    bool Wheel(QWheelEvent& event) override {
        wheels += event.angleDelta().y();
        return true;
    }
    void DisplayStep(int step) override { steps.push_back(step); }
    QLineEdit* edit;
    QPushButton* button;
    int wheels = 0;
    std::vector<int> steps;
};

class RecordingPart final : public ToolWindowsEntry {
public:
    std::vector<std::string> calls;
    void MixerResize() override { calls.emplace_back("MixerResize"); }
    void DisplayStep(int step) override { calls.push_back("step " + std::to_string(step)); }
    void RunDialog(ModalDialog d) override {
        calls.push_back("dialog " + std::to_string(static_cast<int>(d)));
    }
};

class BlockSelection final : public PatternEditorEntry {
public:
    int ended = 0;
    void EndBlockSelect() override { ++ended; }
};

class ToolWindowTest : public ::testing::Test {
protected:
    QWidget main;
    ToolWindowsHub& hub = ToolWindowsHub::Instance();

    void SetUp() override {
        AppEventFilter::Install();
        main.setProperty(WindowTagProperty, 0);
        main.resize(640, 480);
        main.show();
        Activate(main);
        hub.Install();
    }
    void TearDown() override {
        hub.Uninstall();
        ResetEntries(); // a test's own pattern entry goes with it
    }

    static void Activate(QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void Key(QWidget& window, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0);
        QApplication::sendEvent(window.windowHandle(), &event);
    }
};

TEST_F(ToolWindowTest, PlacementIsRestoredAndStoredOnlyWhileActive) {
    WindowPositions[WinMixer] = {40, 50, 320, 210};
    TestToolWindow w(&main, {ToolWindow::Mixer, 24});
    w.show();
    EXPECT_EQ(w.pos(), QPoint(40, 50));
    EXPECT_EQ(w.size(), QSize(320, 210));
    // Moved while another window is active: nothing stored.
    Activate(main);
    w.move(70, 80);
    EXPECT_EQ(WindowPositions[WinMixer].Left, 40);
    Activate(w);
    w.move(90, 100);
    w.resize(330, 220);
    EXPECT_EQ(WindowPositions[WinMixer].Left, 90);
    EXPECT_EQ(WindowPositions[WinMixer].Top, 100);
    EXPECT_EQ(WindowPositions[WinMixer].Width, 330);
    EXPECT_EQ(WindowPositions[WinMixer].Height, 220);
}

TEST_F(ToolWindowTest, AStoredWidthOfZeroKeepsTheDefaultAndPositionOnlyKeepsTheSize) {
    WindowPositions[WinBrowser] = {0, 0, 0, 0};
    TestToolWindow a(&main, {ToolWindow::Browser, 0});
    a.show();
    EXPECT_EQ(a.size(), QSize(300, 200));
    WindowPositions[WinInstruments] = {30, 40, 999, 999};
    TestToolWindow b(&main, {ToolWindow::InstrumentEditor, 0, ToolWindowBase::StoreRule::WhileActive,
                             ToolWindowBase::RestoreRule::Position});
    b.show();
    EXPECT_EQ(b.pos(), QPoint(30, 40));
    EXPECT_EQ(b.size(), QSize(300, 200));
    // The browser stores while visible, active or not.
    Activate(main);
    a.move(11, 12);
    EXPECT_EQ(WindowPositions[WinBrowser].Left, 0);
    TestToolWindow c(&main, {ToolWindow::Drums, 0, ToolWindowBase::StoreRule::WhileVisible});
    c.show();
    Activate(main);
    c.move(13, 14);
    EXPECT_EQ(WindowPositions[WinDrums].Left, 13);
}

TEST_F(ToolWindowTest, StayOnTopFollowsTopWindowsWhenApplied) {
    TopWindows[WinSamples] = -1;
    TestToolWindow w(&main, {ToolWindow::SampleEditor, 0});
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.show();
    TopWindows[WinSamples] = 0;
    hub.ApplyStayOnTop(); // as the always-visible-windows dialog does
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    TestToolWindow recorder(&main, {ToolWindow::Recorder, 0});
    EXPECT_FALSE(recorder.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ToolWindowTest, TagAndHelpContextAreTheWindowsProperties) {
    TestToolWindow w(&main, {ToolWindow::Automation, 26});
    w.show();
    Activate(w);
    EXPECT_EQ(w.property(WindowTagProperty).toInt(), 0);
    EXPECT_EQ(ActiveHelpContext(), 26);
    Activate(main);
    EXPECT_EQ(ActiveHelpContext(), HelpContents);
}

TEST_F(ToolWindowTest, EnterEscapeAndABackgroundPressGiveTheKeysBack) {
    TestToolWindow w(&main, {ToolWindow::TrackEffects, 0});
    w.show();
    Activate(w);
    // Activation leaves no control focused: the editors take keys.
    EXPECT_TRUE(KeyboardModule::EditorsTakeKeys());
    for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
        w.edit->setFocus();
        ASSERT_TRUE(w.edit->hasFocus());
        EXPECT_FALSE(KeyboardModule::EditorsTakeKeys());
        Key(w, key);
        EXPECT_FALSE(w.edit->hasFocus()) << key;
        EXPECT_TRUE(KeyboardModule::EditorsTakeKeys()) << key;
    }
    w.edit->setFocus();
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
    EXPECT_FALSE(w.edit->hasFocus());
    // A button keeps the focus and the editors still take keys.
    w.button->setFocus();
    EXPECT_TRUE(KeyboardModule::EditorsTakeKeys());
}

TEST_F(ToolWindowTest, AClickIntoAControlThatActivatesTheWindowLeavesItTheFocus) {
    // Without a window manager the activation arrives after the press that caused it.
    TestToolWindow w(&main, {ToolWindow::Mixer, 0});
    w.show();
    Activate(main);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    Activate(w);
    EXPECT_TRUE(w.edit->hasFocus());
    // An activation without a click takes the focus away from the controls.
    Activate(main);
    Activate(w);
    EXPECT_FALSE(w.edit->hasFocus());
}

TEST_F(ToolWindowTest, TheHubAnswersTheMainWindowsEntry) {
    RecordingPart part;
    hub.AddPart(part);
    TestToolWindow w(&main, {ToolWindow::Mixer, 0});
    ToolWindowsEntry& entry = *Entries().toolWindows;
    EXPECT_EQ(entry.Window(ToolWindow::Mixer), &w);
    EXPECT_EQ(entry.Window(ToolWindow::Drums), nullptr);
    entry.Show(ToolWindow::Mixer);
    EXPECT_TRUE(w.isVisible());
    entry.MixerResize();
    entry.DisplayStep(2);
    entry.RunDialog(ModalDialog::Cleanup);
    EXPECT_EQ(part.calls, (std::vector<std::string>{"MixerResize", "step 2", "dialog 2"}));
    EXPECT_EQ(w.steps, std::vector<int>{2});
    // The wheel goes to the active tool window.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_TRUE(entry.Wheel(&w, wheel));
    EXPECT_FALSE(entry.Wheel(&main, wheel));
    EXPECT_EQ(w.wheels, 120);
    entry.Hide(ToolWindow::Mixer);
    EXPECT_FALSE(w.isVisible());
    hub.RemovePart(part);
    entry.MixerResize();
    EXPECT_EQ(part.calls.size(), 3u);
}

TEST_F(ToolWindowTest, AWindowThatGoesIsNoLongerAnswered) {
    {
        TestToolWindow w(&main, {ToolWindow::Drums, 0});
        EXPECT_NE(Entries().toolWindows->Window(ToolWindow::Drums), nullptr);
    }
    EXPECT_EQ(Entries().toolWindows->Window(ToolWindow::Drums), nullptr);
}

TEST_F(ToolWindowTest, HidingOrClosingTheActiveWindowActivatesTheMainWindow) {
    TestToolWindow w(&main, {ToolWindow::Automation, 0});
    for (bool close : {false, true}) {
        w.BringForward();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        if (close)
            w.close();
        else
            w.HideWindow();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main)) << close;
    }
}

// The program ends by closing every top-level window (Qt's quit): a tool window left open must not refuse,
// or the windows after it stay up and the program goes on without its main window.
TEST_F(ToolWindowTest, TheProgramsEndClosesEveryToolWindowLeftOpen) {
    TestToolWindow mixer(&main, {ToolWindow::Mixer, 0});
    TestToolWindow automation(&main, {ToolWindow::Automation, 0});
    mixer.BringForward();
    automation.BringForward();
    ASSERT_TRUE(mixer.isVisible() && automation.isVisible());
    // While the main window is up, a close only hides: the native window stays (a new one would be placed
    // anew by the window manager).
    const WId native = mixer.winId();
    EXPECT_FALSE(mixer.close());
    EXPECT_FALSE(mixer.isVisible());
    mixer.BringForward();
    EXPECT_EQ(mixer.winId(), native);
    main.hide();
    QApplication::closeAllWindows();
    EXPECT_FALSE(mixer.isVisible());
    EXPECT_FALSE(automation.isVisible());
}

class TestDialog final : public ModalDialogBase {
public:
    explicit TestDialog(QWidget* main) : ModalDialogBase(main, 51) { resize(200, 100); }
    int loadings = 0;

protected:
    void Loading() override { ++loadings; }
};

TEST_F(ToolWindowTest, ADialogEndsTheBlockSelectionIsCentredAndGivesTheActivationBack) {
    BlockSelection selection;
    Entries().pattern = &selection;
    main.setGeometry(100, 100, 640, 480);
    TestDialog dialog(&main);
    EXPECT_EQ(dialog.property(WindowTagProperty).toInt(), 1);
    QPoint centre;
    int help = -1;
    QTimer::singleShot(0, &dialog, [&] {
        centre = dialog.frameGeometry().center();
        help = ActiveHelpContext();
        dialog.done(7);
    });
    EXPECT_EQ(dialog.Run(), 7);
    EXPECT_EQ(selection.ended, 1);
    EXPECT_EQ(dialog.loadings, 1);
    EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 8);
    EXPECT_EQ(help, 51);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
}

// Under a window manager a dialog on top of every window hid the boxes it opened, which stood over the main
// window: each box and dialog stands over the window or dialog that opened it (transient for it), in that
// window's layer, without a minimize button, and comes back at once should it be minimized anyway. While a
// tool window is kept on top (always visible) the dialogs and boxes are kept on top too, or it would cover
// them; the same dialogs run again once it is gone are not.
TEST_F(ToolWindowTest, DialogsAndTheirBoxesStandOverWhatOpenedThem) {
    QtPrompter boxes;
    boxes.SetParent(&main);
    TestDialog outer(&main);
    TestDialog inner(&main);
    for (const bool toolOnTop : {true, false}) {
        SCOPED_TRACE(toolOnTop ? "a tool window on top" : "no window on top");
        TestToolWindow mixer(&main, {ToolWindow::Mixer, 0});
        SetStayOnTop(mixer, toolOnTop);
        mixer.show();
        const auto standsOver = [toolOnTop](QWidget& box, QWidget& opener) {
            EXPECT_EQ(box.windowHandle()->transientParent(), opener.windowHandle());
            EXPECT_FALSE(box.windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint));
            EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), toolOnTop);
        };
        bool boxSeen = false;
        bool cameBack = false;
        QTimer::singleShot(0, &outer, [&] {
            standsOver(outer, main);
            QTimer::singleShot(0, &inner, [&] {
                standsOver(inner, outer);
                QTimer::singleShot(0, &inner, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    ASSERT_NE(box, nullptr);
                    standsOver(*box, inner);
                    boxSeen = true;
                    box->setWindowState(box->windowState() | Qt::WindowMinimized);
                    cameBack = QTest::qWaitFor([box] { return !box->isMinimized() && box->isVisible(); });
                    box->accept();
                });
                boxes.message("Overwrite?", "Quorvalind", MsgIcon::Question, MsgButtons::YesNo,
                              MsgAnswer::No);
                inner.done(0);
            });
            inner.Run();
            outer.done(0);
        });
        outer.Run();
        EXPECT_TRUE(boxSeen);
        EXPECT_TRUE(cameBack);
    }
}

// Without a window manager a tool window opened at (0, 0) covered the main window's menus for good: with no
// stored position it opens beside the main window, or below its menus where neither side has room, always on
// the screen. A stored position keeps its meaning (above).
TEST_F(ToolWindowTest, AWindowWithNoStoredPositionOpensBesideTheMainWindow) {
    main.hide();
    const QRect area = main.screen()->availableGeometry();
    struct Case {
        const char* what;
        int mainLeft, mainWidth;
        bool beside;
    };
    const Case cases[] = {
        {"room on the right", area.left(), area.width() / 2, true},
        {"room on the left", area.right() + 1 - area.width() / 2, area.width() / 2, true},
        {"no room", area.left() + 20, area.width() - 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMainWindow owner;
        owner.menuBar()->addMenu(QStringLiteral("&File"));
        owner.setGeometry(c.mainLeft, area.top() + 10, c.mainWidth, area.height() - 40);
        owner.show();
        WindowPositions[WinInstruments] = {0, 0, 0, 0};
        TestToolWindow w(&owner, {ToolWindow::InstrumentEditor, 0});
        w.resize(area.width() / 3, area.height() / 3);
        w.show();
        const QRect placed = w.frameGeometry();
        const QRect menus(owner.menuBar()->mapToGlobal(QPoint(0, 0)), owner.menuBar()->size());
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
        EXPECT_FALSE(placed.intersects(menus));
        EXPECT_EQ(!placed.intersects(owner.frameGeometry()), c.beside);
    }
}

} // namespace
} // namespace qv2
