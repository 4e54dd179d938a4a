#include "ui/main/services/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <array>

#include "formats/samples/file_filters.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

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

} // namespace

void LeaveEditorsForDialog() {
    Entries().pattern->EndBlockSelect();
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}

MsgAnswer QtPrompter::message(std::string_view text, std::string_view caption, MsgIcon icon,
                              MsgButtons buttons, MsgAnswer defaultAnswer) {
    LeaveEditorsForDialog();
    QMessageBox box(IconOf(icon), Q(caption), Q(text), ButtonsOf(buttons), parent_);
    for (const ButtonOf& b : Buttons)
        if (b.answer == defaultAnswer) box.setDefaultButton(b.button);
    // Closing the box answers as Cancel does when it has one, else as its default.
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonOf& b : Buttons)
        if (b.button == pressed && box.button(b.button) != nullptr) return b.answer;
    return box.button(QMessageBox::Cancel) != nullptr ? MsgAnswer::Cancel : defaultAnswer;
}

std::optional<std::string> QtPrompter::input(std::string_view caption, std::string_view prompt,
                                             std::string_view initial) {
    LeaveEditorsForDialog();
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, Q(caption), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtPrompter::fileDialog(const FileChoice& choice, bool save) {
    LeaveEditorsForDialog();
    QFileDialog dialog(parent_, Q(choice.title), Q(choice.folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite); // the writers ask, after their own option
    const QStringList filters = Q(QtFileDialogFilter(choice.filter)).split(";;", Qt::SkipEmptyParts);
    dialog.setNameFilters(filters);
    if (choice.filterIndex >= 1 && choice.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[choice.filterIndex - 1]);
    if (!choice.name.empty()) dialog.selectFile(Q(choice.name));
    if (!save && prepareOpen_) {
        prepareOpen_(dialog);
        prepareOpen_ = nullptr;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtPrompter::openFile(const FileChoice& choice) {
    return fileDialog(choice, false);
}

std::optional<std::string> QtPrompter::saveFile(const FileChoice& choice) {
    return fileDialog(choice, true);
}

std::optional<std::string> QtPrompter::chooseFolder(std::string_view prompt, std::string_view start) {
    LeaveEditorsForDialog();
    QFileDialog dialog(parent_, Q(prompt), Q(start));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

} // namespace qv2
