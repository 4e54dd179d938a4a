// The About box (its animation at the display refresh's step 8, only while it is open) and the splash window
// (closed by its 8-second timer or a mouse move, then freed).
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "ui/form_fixture.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/about/about_form.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/support/run_dialog.h"

namespace qv2 {
namespace {

using test::WhenShown;

class AboutFormTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ToolWindowsHub::Instance().Install();
        MakeAboutPart(form);
        form.DisplayTimer().Stop(); // the steps are the test's
    }
    void TearDown() override {
        DestroyAboutPart();
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
};

TEST_F(AboutFormTest, TheDisplayStepDrawsWhileTheBoxIsOpenAndThePhaseOutlivesIt) {
    AboutPhase = 100;
    ASSERT_NE(SoundEnabled.load(), 0);
    for (int opening = 0; opening < 2; ++opening) {
        WhenShown([opening] {
            TAboutForm* box = AboutForm();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Wave().frames, 0);
            EXPECT_FALSE(box->HiddenLabel().isVisible());
            for (int i = 0; i < 3; ++i) Entries().toolWindows->DisplayStep(8);
            Entries().toolWindows->DisplayStep(7); // another window's step
            EXPECT_EQ(box->Wave().frames, 3);
            // The output is open and silent: the trace's points lie in column 16.
            EXPECT_EQ(box->Wave().At(100, 16), 15);
            EXPECT_EQ(box->Picture().pixelIndex(16, 100), 15);
            EXPECT_EQ(AboutPhase, 100 + (opening + 1) * 3);
            box->accept();
        });
        Entries().toolWindows->RunDialog(ModalDialog::About);
        EXPECT_EQ(AboutForm(), nullptr);
    }
    Entries().toolWindows->DisplayStep(8); // no box: nothing
    EXPECT_EQ(AboutPhase, 106);
}

TEST_F(AboutFormTest, TheLabelShowsAfter3333Frames) {
    WhenShown([] {
        TAboutForm* box = AboutForm();
        for (int i = 0; i < AboutLabelFrame; ++i) box->Frame();
        EXPECT_FALSE(box->HiddenLabel().isHidden());
        box->reject();
    });
    Entries().toolWindows->RunDialog(ModalDialog::About);
}

TEST_F(AboutFormTest, TheSplashClosesWhenItsTimerFiresOrTheMouseMovesOverIt) {
    form.show();
    for (int how = 0; how < 2; ++how) {
        Entries().toolWindows->ShowSplash();
        TIntro* intro = Intro();
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(intro->isVisible());
        EXPECT_EQ(intro->size(), QSize(512, 128));
        EXPECT_TRUE(intro->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(intro->Timer().isActive());
        EXPECT_EQ(intro->Timer().interval(), TIntro::ShowMs);
        EXPECT_TRUE(intro->Timer().isSingleShot());
        if (how == 0) {
            intro->Timer().start(0); // as when the 8 seconds are up
        } else {
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(intro, &move);
        }
        Settle();
        EXPECT_EQ(Intro(), nullptr) << how;
    }
}

// The logo stands over the main window (transient for it, not on top of every window, or it would cover the
// boxes of the first seconds): made at start-up before the main window shows, it shows once that one has,
// after it, so that without a window manager it is not mapped under it. A box or dialog that shows, or a key
// press, closes it; a box already up keeps the screen and the logo never shows.
TEST_F(AboutFormTest, TheSplashStandsOverTheMainWindowBelowEveryBox) {
    form.hide();
    Entries().toolWindows->ShowSplash();
    ASSERT_NE(Intro(), nullptr);
    EXPECT_FALSE(Intro()->isVisible());
    form.show();
    Settle();
    ASSERT_NE(Intro(), nullptr);
    EXPECT_TRUE(Intro()->isVisible());
    EXPECT_FALSE(Intro()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Intro()->windowHandle()->transientParent(), form.windowHandle());

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a box",
         [] {
             QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvalind"), QStringLiteral("Convert?"));
             box.show();
             Settle();
         }},
        {"a key",
         [this] {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
             QApplication::sendEvent(&form, &press);
         }},
    };
    for (const Case& c : cases) {
        Entries().toolWindows->ShowSplash();
        ASSERT_NE(Intro(), nullptr) << c.what;
        EXPECT_TRUE(Intro()->isVisible()) << c.what;
        c.act();
        Settle();
        EXPECT_EQ(Intro(), nullptr) << c.what;
    }

    // A box that comes before the main window shows (a missing file named on the command line): the logo
    // never comes.
    form.hide();
    Entries().toolWindows->ShowSplash();
    QMessageBox first(QMessageBox::Warning, QStringLiteral("Quorvalind"), QStringLiteral("Unable to open"));
    first.show();
    form.show();
    Settle();
    EXPECT_EQ(Intro(), nullptr);
}

} // namespace
} // namespace qv2
