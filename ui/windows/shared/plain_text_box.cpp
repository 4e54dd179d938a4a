#include "ui/windows/shared/plain_text_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <utility>

namespace qv2 {
namespace {

// Plain text only, and never a list of files (whose text would be their addresses).
bool PlainTextIn(const QMimeData* source) {
    return source != nullptr && source->hasText() && !source->hasUrls();
}

// What a key would type into the box: a line end, a tab when tabs are typed, or printable characters.
QString TypedText(const QKeyEvent& event, bool tabTyped) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return QStringLiteral("\n");
    const QString text = event.text();
    if (text.isEmpty()) return {};
    if (text.front() == QLatin1Char('\t')) return tabTyped ? text : QString();
    return text.front().isPrint() ? text : QString();
}

} // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void PlainTextBox::SetFits(std::function<bool(const QString&)> fits) {
    fits_ = std::move(fits);
}

QString PlainTextBox::WithInserted(const QString& inserted) const {
    const QTextCursor cursor = textCursor();
    QString text = toPlainText();
    const int start = cursor.selectionStart();
    text.replace(start, cursor.selectionEnd() - start, inserted);
    return text;
}

bool PlainTextBox::Fits(const QString& inserted) const {
    return !fits_ || fits_(WithInserted(inserted));
}

QString PlainTextBox::FittingPart(const QString& text) const {
    if (Fits(text)) return text;
    // The stored size grows with each character: the longest fitting start is found by halving.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low + 1 < high) {
        const qsizetype middle = (low + high) / 2;
        if (Fits(text.left(middle)))
            low = middle;
        else
            high = middle;
    }
    if (low > 0 && text.at(low - 1).isHighSurrogate()) --low; // never half a character
    return text.left(low);
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return PlainTextIn(source) && !isReadOnly();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!PlainTextIn(source) || isReadOnly()) return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString part = FittingPart(text);
    if (part.isEmpty()) return;
    insertPlainText(part);
    ensureCursorVisible();
}

void PlainTextBox::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && fits_) {
        const QString typed = TypedText(*event, !tabChangesFocus());
        if (!typed.isEmpty() && !Fits(typed)) {
            event->accept(); // refused: the text stays as it is
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!isReadOnly() && !event->commitString().isEmpty() && !Fits(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace qv2
