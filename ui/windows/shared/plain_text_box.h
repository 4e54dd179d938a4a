// PlainTextBox: the program's editable multi-line text box. It takes plain text only: a paste or a drop of
// anything else (files, pictures, data without a format) inserts nothing, so Qt's text control never sees it.
// With a size rule it takes no more than the text's stored form holds: a typed character that would not fit
// is refused (the rest of the text, the caret and the undo steps stay), and a paste inserts what fits.
#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace qv2 {

class PlainTextBox final : public QPlainTextEdit {
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

    // Whether a whole text fits its stored form; without a rule every text fits.
    void SetFits(std::function<bool(const QString& text)> fits);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The whole text with the selection (or nothing, at the caret) replaced by `inserted`.
    QString WithInserted(const QString& inserted) const;
    bool Fits(const QString& inserted) const;
    // The longest start of `text` that still fits when inserted.
    QString FittingPart(const QString& text) const;

    std::function<bool(const QString&)> fits_;
};

} // namespace qv2
