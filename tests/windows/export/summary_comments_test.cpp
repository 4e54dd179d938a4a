// The summary's comments box takes no more than the export settings keep (255 bytes, lines joined by CR LF):
// typing stops there, a paste takes what fits, and OK stores the whole text.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/export_settings.h"
#include "ui/form_fixture.h"
#include "ui/windows/export/export_windows.h"
#include "ui/windows/export/summary_form.h"

namespace qv2 {
namespace {

class SummaryComments : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        MakeExportDialogs(&form);
    }
    void TearDown() override {
        DestroyExportDialogs();
        FormTest::TearDown();
    }
};

TEST_F(SummaryComments, TheBoxTakesNoMoreThanIsStored) {
    TSummaryForm& summary = *SummaryDialog();
    // 63 lines of "ab" and a last "x": 63 * 4 + 1 = 253 bytes stored (CR LF line ends); two left.
    QString start;
    for (int i = 0; i < 63; ++i) start += QStringLiteral("ab\n");
    start += QStringLiteral("x");
    QTimer::singleShot(0, &summary, [&] {
        QPlainTextEdit& comments = summary.commentsMemo();
        comments.setPlainText(start);
        comments.setFocus();
        comments.moveCursor(QTextCursor::End);
        QTest::keyClick(&comments, Qt::Key_Return); // a line end is two bytes stored: it fits
        QTest::keyClick(&comments, Qt::Key_Y);      // refused
        EXPECT_EQ(comments.toPlainText(), start + QStringLiteral("\n"));
        comments.undo();
        QApplication::clipboard()->setText(QStringLiteral("yzw"));
        QTest::keyClick(&comments, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(comments.toPlainText(), start + QStringLiteral("yz"));
        summary.okButton().click();
    });
    summary.Run();
    std::string stored;
    for (int i = 0; i < 63; ++i) stored += "ab\r\n";
    EXPECT_EQ(ExportSettings.Comments.str(), stored + "xyz");
}

} // namespace
} // namespace qv2
