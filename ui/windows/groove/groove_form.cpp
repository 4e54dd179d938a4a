#include "ui/windows/groove/groove_form.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

#include "core/config_state.h"
#include "core/groove.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr int HelpGroove = 28; // the help file's groove topic, after the drums window's

QString EntryText(int row) {
    return QString::number(GrooveTable[row]);
}

} // namespace

// The window has neither a TopWindows nor a WindowPositions entry: its index has none, so the base neither
// stores nor restores a placement nor keeps it on top; it opens beside the drums window, its parent.
TGrooveForm::TGrooveForm(QWidget* drumsWindow)
    : ToolWindowBase(drumsWindow, Setup{ToolWindow::Groove, HelpGroove, StoreRule::WhileActive,
                                        RestoreRule::Position, 0}) {
    setObjectName(QStringLiteral("GrooveForm"));
    setWindowTitle(QStringLiteral("Groove"));
    auto* line = new QLabel(Language == 1 ? QStringLiteral("Line") : QStringLiteral("Ligne"), this); // owned
    line->setGeometry(4, 4, groove::EditX - 6, 18);
    auto* tick = new QLabel(QStringLiteral("Tick"), this); // owned by the window
    tick->setGeometry(groove::EditX + 2, 4, groove::ClientWidth - groove::EditX - 2, 18);
    for (int i = 0; i < groove::Rows; ++i) {
        auto* label = new QLabel(QString::number(i), this); // owned by the window
        label->setGeometry(groove::LabelX, groove::LabelY + groove::RowPitch * i, 28, 16);
        auto* edit = new QLineEdit(EntryText(i), this); // owned by the window
        edit->setGeometry(groove::EditX, groove::EditY + groove::RowPitch * i, groove::EditWidth,
                          groove::EditHeight);
        edit->setMaxLength(3);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this, i] { tickChange(i); });
        labels_[static_cast<std::size_t>(i)] = label;
        edits_[static_cast<std::size_t>(i)] = edit;
    }
    ShowRows();
}

void TGrooveForm::tickChange(int row) {
    GrooveTable[row] = groove::EntryFromText(Edit(row).text().toStdString());
}

void TGrooveForm::ShowRows() {
    const int rows = groove::ShownRows(LPB.load(std::memory_order_relaxed));
    for (int i = 0; i < groove::Rows; ++i) {
        const bool shown = i < rows;
        Label(i).setVisible(shown);
        Edit(i).setVisible(shown);
        if (!shown || Edit(i).hasFocus()) continue;
        const QSignalBlocker block(&Edit(i));
        Edit(i).setText(EntryText(i));
    }
    setFixedSize(groove::ClientWidth, groove::ClientHeight(rows));
}

void TGrooveForm::DefaultPlacement() {
    // Below the drums window's right end, on the screen.
    const QWidget* drums = MainWindow();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect frame = drums->frameGeometry();
    const int x = std::clamp(frame.right() - width() - 16, area.left(), area.right() - width());
    const int y = std::clamp(frame.bottom() + 4, area.top(), std::max(area.top(), area.bottom() - height()));
    move(x, y);
}

void TGrooveForm::Activated(bool active) {
    if (active) ShowRows();
}

void TGrooveForm::showEvent(QShowEvent* event) {
    ShowRows();
    ToolWindowBase::showEvent(event);
}

void TGrooveForm::closeEvent(QCloseEvent* event) {
    ToolWindowBase::closeEvent(event); // hides
    emit closed();
}

bool TGrooveForm::eventFilter(QObject* watched, QEvent* event) {
    // An edit that loses the focus shows what it stored ("300" reads 31 again).
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < groove::Rows; ++i)
            if (watched == edits_[static_cast<std::size_t>(i)]) {
                const QSignalBlocker block(edits_[static_cast<std::size_t>(i)]);
                Edit(i).setText(EntryText(i));
            }
    return ToolWindowBase::eventFilter(watched, event);
}

} // namespace qv2
