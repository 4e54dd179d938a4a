// The module parameters dialog: name, icon and dates of the song's file, the pages it opens on, and the three
// options stored by Apply and OK, never by Cancel.
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "core/config_state.h"
#include "core/short_string.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "ui/form_fixture.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/module_params/logic/params_rules.h"
#include "ui/windows/module_params/params_form.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/support/run_dialog.h"

namespace qv2 {
namespace {

using test::RunDialogWith;
using test::WhenShown;

// Opens the module parameters dialog and checks both what it shows and what it writes back to the
// song's globals. Tests of the displayed page, icon and dates go through Open(), which takes the
// same entries as the program's commands and always cancels. Tests of storing use RunDialogWith,
// whose callback edits the controls and ends the dialog itself. The dialog object is kept between
// openings and reads the globals again each time, but its captions are fixed when it is made, so a
// language change needs SetLanguage() and then Remake().
class ParamsFormTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ToolWindowsHub::Instance().Install();
        Remake();
    }
    void TearDown() override {
        DestroyParamsForm();
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    // The dialog takes its captions when it is made.
    void Remake() {
        DestroyParamsForm();
        MakeParamsForm(form);
    }
    // The form is looked up on each call, because Remake() replaces it and a reference kept from
    // before would dangle.
    static TParamsForm& Dialog() { return *ParamsForm(); }
    // Opens the dialog as the command or the loader does, runs `inside`, then cancels.
    static void Open(bool messageCommand, const std::function<void()>& inside) {
        // The callback is registered first, since the call that opens the dialog returns only
        // after it has closed. `inside` is copied into it, and reject() follows whatever the
        // checks found, so a failed expectation does not leave the dialog open.
        WhenShown([inside] {
            inside();
            Dialog().reject();
        });
        if (messageCommand)
            Entries().toolWindows->ShowModuleMessage();
        else
            Entries().toolWindows->RunDialog(ModalDialog::Parameters);
    }
};

TEST_F(ParamsFormTest, AnUntitledSongShowsUntitledWithTheModesIconAndNoDates) {
    struct Case {
        u16 language;
        u8 mode;
        const char* name;
        const char* caption;
        const char* icon;
    };
    const Case cases[] = {
        {1, 0, "Untitled.qv2", "Parameters", "MAINICON1"},
        {0, 0, "Sans titre.qv2", "Param\xc3\xa8tres", "MAINICON1"},
        {1, 1, "Untitled.xm2", "Parameters", "MAINICON"},
    };
    for (const Case& c : cases) {
        // The order matters: language and texts are set before Remake(), which builds the captions
        // from them. Mode 0 gives the extension .qv2 and mode 1 gives .xm2, and the icon follows
        // from that extension.
        Language = c.language;
        SetLanguage();
        ModuleMode = c.mode;
        ModuleFileName.clear();
        Remake();
        Open(false, [&] {
            EXPECT_EQ(Dialog().windowTitle().toStdString(), c.caption);
            EXPECT_EQ(Dialog().FileLabel().text().toStdString(), c.name);
            EXPECT_STREQ(Dialog().IconName(), c.icon);
            EXPECT_FALSE(Dialog().Icon().pixmap().isNull());
            EXPECT_TRUE(Dialog().Created().text().isEmpty());
            EXPECT_TRUE(Dialog().Modified().text().isEmpty());
            EXPECT_FALSE(Dialog().Created().isEnabled());
            EXPECT_FALSE(Dialog().ModifiedLabel().isEnabled());
        });
    }
}

TEST_F(ParamsFormTest, ALoadedFileShowsItsIconAndItsDatesOnDisk) {
    const std::string path = Path("Song.it");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("IMPM");
    // Closing flushes the written bytes before the time is set. The file is opened again because
    // setFileTime needs an open file, this time for reading, so no later write can move the date
    // away from 2001.
    file.close();
    const QDateTime written(QDate(2001, 2, 3), QTime(4, 5));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    ModuleFileName = path;
    Open(false, [&] {
        EXPECT_EQ(Dialog().FileLabel().text(), QStringLiteral("Song.it"));
        EXPECT_STREQ(Dialog().IconName(), "MAINICON3");
        // The expected text is formatted with the system's locale, so the check does not depend on
        // the machine's date format.
        const QLocale locale = QLocale::system();
        EXPECT_EQ(Dialog().Modified().text(), locale.toString(written.date(), QLocale::ShortFormat) + " " +
                                                  locale.toString(written.time(), QLocale::ShortFormat));
        EXPECT_TRUE(Dialog().Modified().isEnabled());
        // The creation time is not set by the test, so only the label's enabled state is checked
        // and not a value.
        EXPECT_TRUE(Dialog().CreatedLabel().isEnabled());
    });
}

TEST_F(ParamsFormTest, TheMessagePageOpensOnlyForTheLoadersMessageInNativeMode) {
    struct Case {
        u8 mode;
        bool messageCommand;
        bool messagePage;
    };
    // The middle case asks for the message in mode 1 and still gets the first page. The last one
    // follows two message commands, so it also shows that an ordinary opening does not inherit
    // their request.
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, false}}) {
        ModuleMode = c.mode;
        Open(c.messageCommand, [&] {
            EXPECT_EQ(Dialog().Pages().currentIndex() == 1, c.messagePage) << int{c.mode} << c.messageCommand;
            // The platform may give no widget the focus, which is accepted; focus on a widget
            // other than OK is not.
            EXPECT_TRUE(Dialog().OkButton().hasFocus() || QApplication::focusWidget() == nullptr);
            EXPECT_FALSE(Dialog().ApplyButton().isEnabled());
        });
        // The flag records which command was used, not which page appeared: in mode 1 it is 1
        // although the message page stays closed.
        EXPECT_EQ(OpenOnMessagePage, c.messageCommand ? 1 : 0);
    }
}

TEST_F(ParamsFormTest, ApplyAndOkStoreTheOptionsCancelDoesNot) {
    ModuleMode = 0;
    PackPatterns = 1;
    ShowMessageOnLoad = 0;
    FieldAssign(ModuleMessage, "old");
    // Cancel: nothing stored.
    RunDialogWith(Dialog(), [] {
        Dialog().PackedPatterns().setChecked(false);
        Dialog().Message().setPlainText(QStringLiteral("new"));
        EXPECT_TRUE(Dialog().ApplyButton().isEnabled());
        Dialog().reject();
    });
    EXPECT_EQ(PackPatterns, 1);
    EXPECT_EQ(FieldView(ModuleMessage), "old");
    // Apply stores and disables itself; OK stores too.
    RunDialogWith(Dialog(), [] {
        // The cancelled "new" is gone: the dialog filled its controls from the stored message
        // again when it opened.
        EXPECT_EQ(Dialog().Message().toPlainText(), QStringLiteral("old"));
        Dialog().ShowOnLoad().setChecked(true);
        Dialog().Message().setPlainText(QString::fromUtf8("one\ntwo\t\xc3\xa9t\xc3\xa9"));
        Dialog().ApplyButton().click();
        EXPECT_FALSE(Dialog().ApplyButton().isEnabled());
        EXPECT_EQ(ShowMessageOnLoad, 1);
        // Apply stores at once, while the dialog is still open. The line end becomes CR LF, each é
        // becomes the single byte E9, and the tab is kept.
        EXPECT_EQ(FieldView(ModuleMessage), "one\r\ntwo\t\xe9t\xe9");
        Dialog().PackedPatterns().setChecked(false);
        Dialog().OkButton().click();
    });
    EXPECT_EQ(PackPatterns, 0);
    // XM mode: the box cannot be changed and leaves PackPatterns alone.
    ModuleMode = 1;
    RunDialogWith(Dialog(), [] {
        EXPECT_FALSE(Dialog().PackedPatterns().isEnabled());
        // PackPatterns is 0 at this point, yet the box shows checked. Because OK leaves the value
        // at 0, the disabled box is evidently not written back.
        EXPECT_TRUE(Dialog().PackedPatterns().isChecked());
        Dialog().OkButton().click();
    });
    EXPECT_EQ(PackPatterns, 0);
}

TEST_F(ParamsFormTest, AFullMessageRoundTripsAndALongerPasteIsCut) {
    std::string full;
    for (int i = 0; i < 255; ++i) full += "ab\r\n";
    full += "xyz"; // 1,023 bytes
    FieldAssign(ModuleMessage, full);
    // Pressing OK without an edit must give back the same 1,023 bytes, so converting to the memo's
    // text and back loses nothing at the limit.
    RunDialogWith(Dialog(), [] { Dialog().OkButton().click(); });
    EXPECT_EQ(FieldView(ModuleMessage), full);
    RunDialogWith(Dialog(), [] {
        QPlainTextEdit& memo = Dialog().Message();
        memo.moveCursor(QTextCursor::End);
        memo.insertPlainText(QStringLiteral("\nmore than fits"));
        // The memo counts a line end as one character and the stored form as two: 768 characters
        // here are 255 * 4 + 3 = 1,023 bytes. With no byte free, nothing of the paste goes in.
        EXPECT_EQ(memo.toPlainText().size(), 255 * 3 + 3);
        Dialog().OkButton().click();
    });
    EXPECT_EQ(FieldView(ModuleMessage), full);
}

TEST_F(ParamsFormTest, AFullMessageRefusesTypingAndAPasteTakesWhatFits) {
    std::string full;
    for (int i = 0; i < 255; ++i) full += "ab\r\n";
    full += "xyz"; // 1,023 bytes
    FieldAssign(ModuleMessage, full);
    // The expected text is kept in the memo's form, with single line ends, so positions in it
    // match the cursor's.
    QString expected = QString::fromStdString(MemoFromMessage(full));
    RunDialogWith(Dialog(), [&] {
        QPlainTextEdit& memo = Dialog().Message();
        memo.setFocus();
        // Two bytes made free at the end, then a paste in the middle: the two characters that fit go in.
        memo.moveCursor(QTextCursor::End);
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QTextCursor at = memo.textCursor();
        // Three lines of "ab" and a line end take up positions 0 to 8, so position 10 lies between
        // the "a" and "b" of the fourth line.
        at.setPosition(10);
        memo.setTextCursor(at);
        // Unlike the direct insertion in the test above, this paste goes through the clipboard and
        // the key, as a user's would.
        QApplication::clipboard()->setText(QStringLiteral("12345"));
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        // The two deleted characters "yz" make room for "12"; the rest of "12345" is dropped. The
        // caret ends at 10 + 2 = 12.
        expected.chop(2);
        expected.insert(10, QStringLiteral("12"));
        EXPECT_EQ(memo.toPlainText(), expected);
        // Full: a typed character or line end is refused; the end, the caret and the undo steps stay.
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_Return, Qt::Key_Space}) {
            QTest::keyClick(&memo, key);
            EXPECT_EQ(memo.toPlainText(), expected) << key;
            EXPECT_EQ(memo.textCursor().position(), 12) << key;
        }
        EXPECT_TRUE(memo.document()->isUndoAvailable());
        // A single undo takes back the whole paste and not the Backspaces before it. Had a refused
        // key left a step of its own, this undo would have been spent on that and "12" would still
        // be there.
        memo.undo();
        EXPECT_EQ(memo.toPlainText(), QString::fromStdString(MemoFromMessage(full)).chopped(2));
        Dialog().OkButton().click();
    });
    // What OK stores is the original less its last two bytes, 1,021 in all.
    EXPECT_EQ(FieldView(ModuleMessage), full.substr(0, full.size() - 2));
}

} // namespace
} // namespace qv2
