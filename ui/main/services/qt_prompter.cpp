/*
 * Asks the user through modal Qt dialogs and returns the answers as plain values. Each question
 * follows one path: give up at once if the program is ending, find the opener, leave the editors,
 * build the dialog on the stack, place it with StandOver() and run it. A cancelled dialog gives an
 * empty result, or for a message the answer that changes nothing. The file questions share
 * fileDialog(), and openFile(), openFiles() and saveFile() only choose its mode and shape its
 * result.
 */
#include "ui/main/services/qt_prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

#include "formats/samples/file_filters.h"
#include "ui/main/input/activation.h"
#include "ui/main/program/termination.h"
#include "ui/main/services/box_window.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// Takes the length from the view, which need not end in a null character, and reads the bytes as
// UTF-8.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonOf {
    MsgAnswer answer;
    QMessageBox::StandardButton button;
};
// Read in both directions by message(): from the default answer to its button, and from the
// pressed button back to the answer.
constexpr std::array<ButtonOf, 7> Buttons{{
    {MsgAnswer::Ok, QMessageBox::Ok},
    {MsgAnswer::Cancel, QMessageBox::Cancel},
    {MsgAnswer::Yes, QMessageBox::Yes},
    {MsgAnswer::No, QMessageBox::No},
    {MsgAnswer::Abort, QMessageBox::Abort},
    {MsgAnswer::Retry, QMessageBox::Retry},
    {MsgAnswer::Ignore, QMessageBox::Ignore},
}};

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Lets a long word (a path, a file name) wrap inside a box instead of running off it: a zero-width space
// after each folder separator and inside every run of LongRun characters without a break.
QString Breakable(const QString& text) {
    // An unbroken word of 85 characters gets breaks after its 40th and 80th character.
    constexpr int LongRun = 40;
    QString out;
    // Only an estimate: a path with many separators gets more breaks than this, and the string
    // then grows by itself.
    out.reserve(text.size() + text.size() / LongRun + 8);
    int run = 0;
    for (const QChar c : text) {
        out += c;
        if (c.isSpace()) {
            run = 0;
            continue;
        }
        // A separator is tested first and so is not counted; either way the run starts again from
        // 0 after the break. "ab/cd" becomes "ab/", the zero-width space, then "cd".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || ++run >= LongRun) {
            out += QChar(0x200B);
            run = 0;
        }
    }
    return out;
}

} // namespace

// Called before a dialog is built. A block selection still in progress is ended, and clearing the
// focus makes the focused editor handle its loss of focus now and not while the dialog is open.
void LeaveEditorsForDialog() {
    Entries().pattern->EndBlockSelect();
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}

namespace {
// The answer while the program is ending: the one that changes nothing.
MsgAnswer SafeAnswer(MsgButtons buttons, MsgAnswer defaultAnswer) {
    // A box with a single OK button has no other answer, so OK counts as harmless there. The
    // return after the switch serves values outside the enumeration.
    switch (buttons) {
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::Ok: return MsgAnswer::Ok;
    }
    return defaultAnswer;
}
} // namespace

MsgAnswer QtPrompter::message(std::string_view text, std::string_view caption, MsgIcon icon,
                              MsgButtons buttons, MsgAnswer defaultAnswer) {
    if (TerminationRequested()) return SafeAnswer(buttons, defaultAnswer);
    QWidget* opener = BoxOpener(parent_);
    // Declared before the box, so its destructor runs after the box has been destroyed. The other
    // questions keep the same order.
    const ActivationKeeper keeper(opener);
    LeaveEditorsForDialog();
    QMessageBox box(IconOf(icon), Q(caption), Breakable(Q(text)), ButtonsOf(buttons), opener);
    // Without this Qt guesses the format, and a text or file name that looks like markup would be
    // rendered instead of shown as it is.
    box.setTextFormat(Qt::PlainText);
    // Has to come before exec(): StandOver() may change the window flags, and Qt hides a window
    // that is already shown when they change.
    StandOver(box, opener);
    for (const ButtonOf& b : Buttons)
        if (b.answer == defaultAnswer) box.setDefaultButton(b.button);
    // A box closed without a button (its window closed, a reject) answers what changes nothing: No or Cancel,
    // never the default button, which may be Yes.
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    // The second condition rejects a result that names a button this box does not have; such a
    // result falls through to SafeAnswer().
    for (const ButtonOf& b : Buttons)
        if (b.button == pressed && box.button(b.button) != nullptr) return b.answer;
    return SafeAnswer(buttons, defaultAnswer);
}

// An empty text that was accepted comes back as an empty string, so a caller can tell it from a
// cancel, which gives no value.
std::optional<std::string> QtPrompter::input(std::string_view caption, std::string_view prompt,
                                             std::string_view initial) {
    if (TerminationRequested()) return std::nullopt;
    QWidget* opener = BoxOpener(parent_);
    const ActivationKeeper keeper(opener);
    LeaveEditorsForDialog();
    QInputDialog dialog(opener);
    dialog.setWindowTitle(Q(caption));
    dialog.setLabelText(Q(prompt));
    dialog.setTextValue(Q(initial));
    StandOver(dialog, opener);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

// Qt's colour dialog (not the desktop's own), so that it follows the program's language and palette.
std::optional<std::uint32_t> QtPrompter::chooseColor(std::uint32_t initial) {
    if (TerminationRequested()) return std::nullopt;
    QWidget* opener = BoxOpener(parent_);
    const ActivationKeeper keeper(opener);
    LeaveEditorsForDialog();
    // Red is in the lowest byte: 0x00FF8040 starts the dialog with red 64, green 128 and blue 255.
    // Bits above the 24th are ignored, and the result is packed in the same order.
    const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                       static_cast<int>((initial >> 16) & 0xFF));
    QColorDialog dialog(start, opener);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    StandOver(dialog, opener);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8) |
           (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

// Built on the spot 32 pixels up and left of the mouse; only its button accepts.
std::optional<DelayAnswer> QtPrompter::delay(const DelayDialog& d) {
    if (TerminationRequested()) return std::nullopt;
    QWidget* opener = BoxOpener(parent_);
    const ActivationKeeper keeper(opener);
    LeaveEditorsForDialog();
    QDialog dialog(opener);
    dialog.setWindowTitle(Q(d.caption));
    // The layout and controls are locals with the dialog as parent. Declared after it, they are
    // destroyed first and leave its list of children, so the dialog does not delete them a second
    // time.
    QVBoxLayout layout(&dialog);
    QLabel label(Q(d.caption), &dialog);
    QLineEdit edit(Q(d.initial), &dialog);
    QRadioButton left(Q(d.left), &dialog);
    QRadioButton right(Q(d.right), &dialog);
    QPushButton ok(Q(d.ok), &dialog);
    // Radio buttons with the same parent exclude each other, so with one checked at the start
    // exactly one stays checked. The answer is 0 for left and 1 for right.
    left.setChecked(true);
    ok.setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&label, &edit, &left, &right, &ok}) layout.addWidget(w);
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.move(QCursor::pos() - QPoint(32, 32));
    StandOver(dialog, opener);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return DelayAnswer{edit.text().toStdString(), right.isChecked() ? 1 : 0};
}

// An empty list means cancelled or ending. When save is set, multiple has no effect.
std::vector<std::string> QtPrompter::fileDialog(const FileChoice& choice, bool save, bool multiple,
                                                const std::function<void(const std::string&)>& onSelection) {
    if (TerminationRequested()) return {};
    QWidget* opener = BoxOpener(parent_);
    const ActivationKeeper keeper(opener);
    LeaveEditorsForDialog();
    QFileDialog dialog(opener, Q(choice.title), Q(choice.folder));
    // Set before the tree view is looked up below, as the name "treeView" belongs to Qt's own
    // dialog. If it is not found, the columns keep their default widths.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save       ? QFileDialog::AnyFile
                       : multiple ? QFileDialog::ExistingFiles
                                  : QFileDialog::ExistingFile);
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite); // the writers ask, after their own option
    // The size, type and date columns as wide as their values, the name taking the rest.
    dialog.resize(760, 460);
    if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const QStringList filters = Q(QtFileDialogFilter(choice.filter)).split(";;", Qt::SkipEmptyParts);
    dialog.setNameFilters(filters);
    // The index counts from 1: with three filters, 1 to 3 select one, and 0 or 4 leaves the
    // dialog's own choice.
    if (choice.filterIndex >= 1 && choice.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[choice.filterIndex - 1]);
    if (!choice.name.empty()) dialog.selectFile(Q(choice.name));
    if (onSelection)
        QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [&onSelection](const QString& path) {
            // Moving onto a folder also raises currentChanged, so only paths of files are
            // reported. The callback is captured by reference, which holds because the dialog ends
            // within this call.
            if (QFileInfo(path).isFile()) onSelection(path.toStdString());
        });
    // Serves one open dialog: it is cleared after use, so the next one opens without it. A save
    // dialog leaves it waiting.
    if (!save && prepareOpen_) {
        prepareOpen_(dialog);
        prepareOpen_ = nullptr;
    }
    StandOver(dialog, opener);
    if (dialog.exec() != QDialog::Accepted) return {};
    // Written back counting from 1, so it can serve as filterIndex next time; a filter not found
    // in the list gives 0. A cancelled dialog returns earlier and leaves the old value.
    choice.chosenFilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    std::vector<std::string> files;
    for (const QString& f : dialog.selectedFiles()) files.push_back(f.toStdString());
    return files;
}

std::optional<std::string> QtPrompter::openFile(const FileChoice& choice) {
    std::vector<std::string> files = fileDialog(choice, false);
    if (files.empty()) return std::nullopt;
    return files.front();
}

std::vector<std::string> QtPrompter::openFiles(const FileChoice& choice, bool multiple,
                                               const std::function<void(const std::string&)>& onSelection) {
    return fileDialog(choice, false, multiple, onSelection);
}

// The path may name an existing file, and the dialog has not asked about replacing it; that
// question is left to the code that writes.
std::optional<std::string> QtPrompter::saveFile(const FileChoice& choice) {
    std::vector<std::string> files = fileDialog(choice, true);
    if (files.empty()) return std::nullopt;
    return files.front();
}

std::optional<std::string> QtPrompter::chooseFolder(std::string_view prompt, std::string_view start) {
    if (TerminationRequested()) return std::nullopt;
    QWidget* opener = BoxOpener(parent_);
    const ActivationKeeper keeper(opener);
    LeaveEditorsForDialog();
    QFileDialog dialog(opener, Q(prompt), Q(start));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    StandOver(dialog, opener);
    // The check for an empty selection protects front(), which needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

} // namespace qv2
