/*
 * Answers the program's questions with Qt dialogs, starts other programs and switches the busy
 * cursor. Text arrives as UTF-8 views and goes back as std::string, with nullopt standing for a
 * cancelled input or choice. Message boxes translate the program's own button and icon values to
 * Qt's and the pressed button back again.
 */
#include "installer/forms/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>

namespace qv2::setup {

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

// Read in both directions by message(): from the default answer to its button, and from the
// pressed button to its answer. A new answer needs a row here as well as a case in ButtonsFor.
constexpr ButtonAnswer ButtonAnswers[] = {
    {QMessageBox::Ok, MsgAnswer::Ok},         {QMessageBox::Cancel, MsgAnswer::Cancel},
    {QMessageBox::Yes, MsgAnswer::Yes},       {QMessageBox::No, MsgAnswer::No},
    {QMessageBox::Abort, MsgAnswer::Abort},   {QMessageBox::Retry, MsgAnswer::Retry},
    {QMessageBox::Ignore, MsgAnswer::Ignore},
};

QMessageBox::StandardButtons ButtonsFor(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached just for a value outside the named ones; the box then still has a button to close
    // it.
    return QMessageBox::Ok;
}

QMessageBox::Icon IconFor(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Qt's file dialogs return an empty string when cancelled, which becomes nullopt here.
std::optional<std::string> Chosen(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

} // namespace

MsgAnswer QtPrompter::message(std::string_view text, std::string_view caption, MsgIcon icon,
                              MsgButtons buttons, MsgAnswer defaultAnswer) {
    QMessageBox box(IconFor(icon), Q(caption), Q(text), ButtonsFor(buttons), owner_);
    // The default is set only if the box has that button: a default of Retry in a YesNo box is
    // ignored and Qt picks its own.
    for (const auto& ba : ButtonAnswers)
        if (ba.answer == defaultAnswer && box.button(ba.button)) box.setDefaultButton(ba.button);
    const int pressed = box.exec();
    for (const auto& ba : ButtonAnswers)
        if (pressed == ba.button) return ba.answer;
    // Covers a result that matches no row of the table.
    return defaultAnswer;
}

std::optional<std::string> QtPrompter::input(std::string_view caption, std::string_view prompt,
                                             std::string_view initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner_, Q(caption), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
    // The ok flag tells cancelling apart from confirming an empty text, which is returned as an
    // empty string.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtPrompter::openFile(const FileChoice& choice) {
    return Chosen(QFileDialog::getOpenFileName(owner_, Q(choice.title), Q(choice.folder)));
}

std::optional<std::string> QtPrompter::saveFile(const FileChoice& choice) {
    return Chosen(QFileDialog::getSaveFileName(owner_, Q(choice.title), Q(choice.folder)));
}

std::optional<std::string> QtPrompter::chooseFolder(std::string_view prompt, std::string_view start) {
    return Chosen(QFileDialog::getExistingDirectory(owner_, Q(prompt), Q(start)));
}

bool QtLauncher::start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder) {
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    // Returns once the program is started, without waiting for it to end. Arguments go as separate
    // items, so one containing spaces needs no quoting by the caller.
    return QProcess::startDetached(QString::fromStdString(program.string()), args,
                                   QString::fromStdString(folder.string()));
}

void SetBusyCursor(bool on) {
    static bool busy = false;
    // Qt stacks override cursors, so a second set would need a second restore. Ignoring repeated
    // requests keeps the two paired: on, on, off sets once and restores once.
    if (on == busy) return;
    busy = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace qv2::setup
