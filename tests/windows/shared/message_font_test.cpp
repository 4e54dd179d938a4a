// The windows and dialogs that speak in the desktop's message font take it when they are made: its face and
// its height, as start-up read them.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "ui/form_fixture.h"
#include "ui/main/program/make_windows.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/cleanup/cleanup_form.h"
#include "ui/windows/module_params/params_form.h"
#include "ui/windows/options/config_form.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/support/run_dialog.h"

namespace qv2 {
namespace {

// The checks compare against this face and height, so a window that kept another font shows up as
// a mismatch.
constexpr char Face[] = "QV2 Message Face";
constexpr int Height = 17;

// Sets the message font globals to test values, makes the windows under them, and puts the old
// values back afterwards.
class MessageFontTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        savedName_ = MessageFontName;
        savedHeight_ = MessageFontHeight;
        // Must come before MakeWindows, since the windows take the font while they are being made;
        // a later change would not be what these tests check.
        MessageFontName = Face;
        MessageFontHeight = Height;
        MakeWindows(form);
    }
    void TearDown() override {
        // The windows go first, while the test font is still set, and the base fixture is torn
        // down last.
        DestroyWindows();
        MessageFontName = savedName_;
        MessageFontHeight = savedHeight_;
        FormTest::TearDown();
    }
    static void ExpectMessageFont(const QWidget* w, const char* what) {
        SCOPED_TRACE(what);
        // A failed ASSERT leaves this helper, not the calling test, so a missing window is
        // reported without being dereferenced and the remaining windows are still checked.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->font().family(), QString::fromLatin1(Face));
        EXPECT_EQ(w->font().pixelSize(), Height);
    }

private:
    ShortString<255> savedName_;
    s32 savedHeight_ = 0;
};

TEST_F(MessageFontTest, TheDialogsAndEditorsAreMadeInTheMessageFont) {
    const ToolWindowsHub& hub = ToolWindowsHub::Instance();
    ExpectMessageFont(hub.Window(ToolWindow::InstrumentEditor), "instrument editor");
    ExpectMessageFont(hub.Window(ToolWindow::SampleEditor), "sample editor");
    ExpectMessageFont(hub.Window(ToolWindow::TrackEffects), "track effects");
    ExpectMessageFont(hub.Window(ToolWindow::Browser), "browser");
    ExpectMessageFont(ConfigForm(), "options");
    ExpectMessageFont(ParamsForm(), "module parameters");
    ExpectMessageFont(CleanupForm(), "clean-up");

    // The About box is made by its command and freed when it closes.
    QString aboutFace;
    // Registered before RunDialog, because the box is modal and the call returns once this
    // callback has closed it. The face is copied out here, as the box no longer exists afterwards.
    test::WhenShown([&aboutFace] {
        QWidget* about = QApplication::activeModalWidget();
        // With no modal window aboutFace stays empty, and the comparison at the end fails.
        if (about == nullptr) return;
        aboutFace = about->font().family();
        about->close();
    });
    Entries().toolWindows->RunDialog(ModalDialog::About);
    EXPECT_EQ(aboutFace, QString::fromLatin1(Face));
}

} // namespace
} // namespace qv2
