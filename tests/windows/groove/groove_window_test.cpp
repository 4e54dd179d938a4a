// The groove window on the offscreen platform, beside the drums window it belongs to: rows and size by LPB at
// each activation, typed values, the focus given back, and the drums window's Groove button.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/groove.h"
#include "core/song_state.h"
#include "ui/form_fixture.h"
#include "ui/main/input/event_filter.h"
#include "ui/windows/drums/drums_form.h"
#include "ui/windows/drums/drums_install.h"
#include "ui/windows/groove/groove_form.h"
#include "ui/windows/groove/groove_install.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

class GrooveWindowTest : public test::FormTest {
protected:
    TDrumsForm* drums = nullptr;
    TGrooveForm* groove = nullptr;

    void SetUp() override {
        FormTest::SetUp();
        AppEventFilter::Install();
        ToolWindowsHub::Instance().Install();
        MakeDrumsWindow(form);
        MakeGrooveWindow();
        drums = DrumsWindow();
        groove = GrooveWindow();
        std::fill(std::begin(GrooveTable), std::end(GrooveTable), u8{0});
        DrumsEnabled = 1;
        drums->ShowWindow();
    }
    void TearDown() override {
        std::fill(std::begin(GrooveTable), std::end(GrooveTable), u8{0});
        form.Release();
        DestroyGrooveWindow();
        DestroyDrumsWindow();
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    static void Activate(QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    int ShownRows() const {
        int n = 0;
        for (int i = 0; i < groove::Rows; ++i) n += groove->Edit(i).isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(GrooveWindowTest, RowsAndSizeFollowLpbAtEachActivation) {
    LPB.store(6);
    drums->Action("tgrooveb").setChecked(true);
    ASSERT_TRUE(groove->isVisible());
    Activate(*groove);
    EXPECT_EQ(ShownRows(), 6);
    EXPECT_EQ(groove->height(), 148);
    EXPECT_EQ(groove->width(), 96);
    EXPECT_EQ(groove->Label(5).text(), QStringLiteral("5"));
    // A change of LPB shows at the next activation; LPB 40 shows all 32 rows.
    LPB.store(40);
    EXPECT_EQ(ShownRows(), 6);
    Activate(*drums);
    Activate(*groove);
    EXPECT_EQ(ShownRows(), 32);
    EXPECT_EQ(groove->height(), 668);
    // A table loaded with a song shows at the next activation.
    GrooveTable[3] = 9;
    Activate(*drums);
    Activate(*groove);
    EXPECT_EQ(groove->Edit(3).text(), QStringLiteral("9"));
}

TEST_F(GrooveWindowTest, TypedValuesStoreTheirDigitsUpTo31) {
    LPB.store(4);
    drums->Action("tgrooveb").setChecked(true);
    Activate(*groove);
    QLineEdit& edit = groove->Edit(1);
    edit.setFocus();
    edit.setText(QStringLiteral("1a2"));
    EXPECT_EQ(GrooveTable[1], 12);
    edit.setText(QStringLiteral("300"));
    EXPECT_EQ(GrooveTable[1], 31);
    edit.setText(QString());
    EXPECT_EQ(GrooveTable[1], 0);
    edit.setText(QStringLiteral("300"));
    // Enter takes the focus away; the edit shows what was stored.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0);
    QApplication::sendEvent(groove->windowHandle(), &enter);
    EXPECT_FALSE(edit.hasFocus());
    EXPECT_EQ(edit.text(), QStringLiteral("31"));
    // A click on the window takes it too.
    groove->Edit(0).setFocus();
    QTest::mouseClick(groove, Qt::LeftButton, Qt::NoModifier, QPoint(90, 4));
    EXPECT_FALSE(groove->Edit(0).hasFocus());
}

TEST_F(GrooveWindowTest, TheGrooveButtonShowsHidesAndIsReleasedOnClose) {
    QAction& button = drums->Action("tgrooveb");
    button.setChecked(true);
    EXPECT_TRUE(groove->isVisible());
    button.setChecked(false);
    EXPECT_FALSE(groove->isVisible());
    button.setChecked(true);
    groove->close();
    EXPECT_FALSE(groove->isVisible());
    EXPECT_FALSE(button.isChecked());
    // Closing the drums window hides the groove window; the button stays down and shows it again when
    // the drums window is next activated.
    button.setChecked(true);
    drums->close();
    EXPECT_FALSE(groove->isVisible());
    EXPECT_TRUE(button.isChecked());
    drums->ShowWindow();
    Activate(*drums);
    EXPECT_TRUE(groove->isVisible());
}

} // namespace
} // namespace qv2
