// The always-visible-windows dialog: the marks from TopWindows, stored however it closes, and the windows
// taking their stay-on-top style again in their order.
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <vector>

#include "core/config_state.h"
#include "ui/form_fixture.h"
#include "ui/main/pattern_frame.h"
#include "ui/windows/always_visible/win_form.h"
#include "ui/windows/tool_window.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/support/run_dialog.h"

namespace qv2 {
namespace {

using test::RunDialogWith;

// A bare tool window with a type and a size, enough to stand in for the real windows, which this
// test doesn't need.
class PlainToolWindow final : public ToolWindowBase {
public:
    PlainToolWindow(QWidget* main, ToolWindow w) : ToolWindowBase(main, {w}) { resize(120, 80); }
};

// Records the order in which watched windows are shown.
class ShowOrder final : public QObject {
public:
    // Borrowed pointers, one entry for each Show event, so a window shown twice appears twice.
    std::vector<QWidget*> shown;
    void Watch(QWidget& w) { w.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) shown.push_back(static_cast<QWidget*>(watched));
        // Returning false passes the event on, so watching doesn't change how the window behaves.
        return false;
    }
};

class WinFormTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The hub is installed before the dialog is made and removed after the dialog is gone.
        ToolWindowsHub::Instance().Install();
        MakeWinForm(form);
        // TopWindows is global, so marks left by another test are cleared.
        for (s32& flag : TopWindows) flag = 0;
    }
    void TearDown() override {
        DestroyWinForm();
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    // `line` is a row of the dialog's list and not an index into TopWindows. The rows used below
    // are 0 patterns, 1 drums, 4 automation, 5 mixer and 6 track effects.
    static bool Checked(int line) { return WinForm()->Lines().item(line)->checkState() == Qt::Checked; }
    static void Check(int line, bool on) {
        WinForm()->Lines().item(line)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(WinFormTest, AnyNonZeroFlagShowsCheckedAndEveryCloseStoresMinusOneOrZero) {
    // Neither 0 nor -1, to show that any non-zero value reads as checked and comes back from a
    // close as -1.
    TopWindows[WinDrums] = 5;
    TopWindows[WinTrackEffects] = -1;
    TopWindows[WinBrowser] = -1; // not offered: kept
    struct Close {
        const char* how;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*close)(TWinForm&);
    };
    const Close closes[] = {
        {"close box", [](TWinForm& d) { d.close(); }},
        {"Escape",
         [](TWinForm& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         }},
        {"OK", [](TWinForm& d) { d.accept(); }},
    };
    for (const Close& c : closes) {
        // The previous pass stored -1 in both flags, so each way of closing starts again from the
        // same values.
        TopWindows[WinDrums] = 5;
        TopWindows[WinMixer] = 0;
        RunDialogWith(*WinForm(), [&] {
            // The marks are read from TopWindows at each opening: the Mixer mark set in one pass
            // doesn't survive the reset above.
            EXPECT_FALSE(Checked(0)) << c.how;
            EXPECT_TRUE(Checked(1)) << c.how;
            EXPECT_TRUE(Checked(6)) << c.how;
            Check(5, true); // Mixer
            // This has to end the dialog, since RunDialogWith waits for it to close.
            c.close(*WinForm());
        });
        EXPECT_FALSE(WinForm()->isVisible()) << c.how;
        EXPECT_EQ(TopWindows[WinDrums], -1) << c.how;
        // The mark set while the dialog was open is stored for the close box and Escape too; none
        // of the three ways cancels.
        EXPECT_EQ(TopWindows[WinMixer], -1) << c.how;
        EXPECT_EQ(TopWindows[WinTrackEffects], -1) << c.how;
        EXPECT_EQ(TopWindows[WinPatterns], 0) << c.how;
        EXPECT_EQ(TopWindows[WinBrowser], -1) << c.how;
    }
}

TEST_F(WinFormTest, VisibleWindowsTakeTheirStyleAgainInTheirOrder) {
    // Made in another order than the one they apply in.
    PlainToolWindow trackEffects(&form, ToolWindow::TrackEffects);
    PlainToolWindow mixer(&form, ToolWindow::Mixer);
    PlainToolWindow automation(&form, ToolWindow::Automation);
    PlainToolWindow drums(&form, ToolWindow::Drums);
    QWidget& pattern = form.PatternWindowFrame();
    ShowOrder order;
    for (QWidget* w : std::initializer_list<QWidget*>{&trackEffects, &mixer, &automation, &drums, &pattern}) {
        // Shown before being watched, so that these first Show events are not recorded.
        w->show();
        order.Watch(*w);
    }
    order.shown.clear();
    RunDialogWith(*WinForm(), [&] {
        for (int line : {0, 1, 4, 5, 6}) Check(line, true);
        WinForm()->accept();
    });
    // Qt hides a window when its flags change, so a visible one must be shown again, and that Show
    // event reveals the order. Each window appears once, and the mixer comes before automation
    // although its row in the list is lower.
    EXPECT_EQ(order.shown, (std::vector<QWidget*>{&pattern, &drums, &mixer, &automation, &trackEffects}));
    for (QWidget* w : std::initializer_list<QWidget*>{&trackEffects, &mixer, &automation, &drums, &pattern}) {
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w->isVisible());
    }
    // Unchanged flags show nothing again; a hidden window takes its style without showing.
    mixer.hide();
    order.shown.clear();
    RunDialogWith(*WinForm(), [&] {
        // One mark changes, the hidden mixer's; the four visible windows keep theirs and must not
        // flicker.
        Check(5, false);
        WinForm()->accept();
    });
    EXPECT_TRUE(order.shown.empty());
    EXPECT_FALSE(mixer.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(mixer.isVisible());
    // The pattern window belongs to the form and outlives this test, unlike the local windows, so
    // it is hidden by hand.
    pattern.hide();
}

} // namespace
} // namespace qv2
