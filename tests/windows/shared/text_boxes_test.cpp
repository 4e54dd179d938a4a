// Every text box of every window, as the program makes them: none takes a drop (a file dropped over one goes
// to the window beneath it, or nowhere), and pasting data that is not plain text (nothing at all, or a list
// of files) into one changes nothing and does not crash Qt's text control.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "ui/form_fixture.h"
#include "ui/main/program/make_windows.h"
#include "ui/windows/export/export_windows.h"
#include "ui/windows/export/summary_form.h"
#include "ui/windows/module_params/params_form.h"

namespace qv2 {
namespace {

QAbstractScrollArea* TextEditOf(QWidget* w) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain;
    return qobject_cast<QTextEdit*>(w);
}

bool IsTextBox(const QWidget* w) {
    auto* widget = const_cast<QWidget*>(w);
    if (qobject_cast<QLineEdit*>(widget) != nullptr || TextEditOf(widget) != nullptr) return true;
    QAbstractScrollArea* edit = TextEditOf(widget->parentWidget());
    return edit != nullptr && edit->viewport() == widget;
}

QString TextOf(QWidget* box) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return static_cast<QTextEdit*>(box)->toPlainText();
}

// The widget a drop over `w` reaches: the first one up from it that accepts drops (nullptr: none).
QWidget* DropTarget(QWidget* w) {
    for (; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->acceptDrops()) return w;
    return nullptr;
}

class TextBoxes : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        MakeWindows(form, WindowMaking::AllNow);
        // Made ready to show, as each window is before it first shows.
        for (QWidget* w : QApplication::allWidgets()) w->ensurePolished();
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<QLineEdit*>(w) != nullptr || TextEditOf(w) != nullptr) boxes.push_back(w);
    }
    void TearDown() override {
        DestroyWindows();
        FormTest::TearDown();
    }
    std::vector<QWidget*> boxes;
};

TEST_F(TextBoxes, NoTextBoxTakesADrop) {
    ASSERT_GT(boxes.size(), 20u);
    for (QWidget* box : boxes) {
        QAbstractScrollArea* edit = TextEditOf(box);
        QWidget* under = edit != nullptr ? edit->viewport() : box;
        const QWidget* target = DropTarget(under);
        EXPECT_TRUE(target == nullptr || !IsTextBox(target))
            << box->window()->objectName().toStdString() << " / " << box->objectName().toStdString() << " ("
            << box->metaObject()->className() << ")";
    }
    // A module dropped over the song title goes to the main window, which loads dropped modules.
    for (QWidget* box : boxes) {
        if (box->window() != &form) continue;
        EXPECT_EQ(DropTarget(box), &form) << box->objectName().toStdString();
    }
}

TEST_F(TextBoxes, PastingWhatIsNotPlainTextChangesNothing) {
    // The song message and the summary's comments are among them.
    const std::vector<QWidget*> memos{&ParamsForm()->Message(), &SummaryDialog()->commentsMemo()};
    for (QWidget* memo : memos) ASSERT_NE(std::find(boxes.begin(), boxes.end(), memo), boxes.end());

    const auto nothing = [] { return new QMimeData; };
    const auto files = [] {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a song.qv2"))});
        return data;
    };
    for (QWidget* box : boxes) {
        if (TextEditOf(box) == nullptr) continue;
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = TextOf(box);
        for (QMimeData* (*make)() : {+nothing, +files}) {
            QApplication::clipboard()->setMimeData(make()); // owned by the clipboard
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        }
        EXPECT_EQ(TextOf(box), before);
    }
    // Plain text still pastes.
    QPlainTextEdit& message = ParamsForm()->Message();
    message.clear();
    QApplication::clipboard()->setText(QStringLiteral("hello"));
    QTest::keyClick(&message, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(message.toPlainText(), QStringLiteral("hello"));
}

} // namespace
} // namespace qv2
