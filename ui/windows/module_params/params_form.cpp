/*
 * Shows and edits the song's parameters in a dialog with a general page and a message page. The
 * command entry puts the wanted page in OpenOnMessagePage and runs the dialog; Loading then copies
 * the song state into the controls with their signals blocked. User edits go to Changed, which
 * enables Apply, and the song state is written when Store runs from OK or Apply. Cancel closes the
 * dialog but does not take back what Apply has already stored.
 */
#include "ui/windows/module_params/params_form.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/short_string.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/windows/module_params/logic/params_rules.h"
#include "ui/windows/shared/dialog_holder.h"
#include "ui/windows/shared/main_icons.h"
#include "ui/windows/shared/plain_text_box.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {
namespace {

QString DateText(const QDateTime& time) {
    // A file system without the requested time gives an invalid QDateTime, shown as empty text.
    if (!time.isValid()) return {};
    const QDateTime local = time.toLocalTime();
    const QLocale locale = QLocale::system();
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

// The Parameters command and the loader's message.
class ParamsPart final : public ToolWindowsEntry {
public:
    void RunDialog(ModalDialog dialog) override {
        if (dialog != ModalDialog::Parameters) return;
        // Set before Show, since Loading reads it while the dialog is being run.
        OpenOnMessagePage = 0;
        Show();
    }
    void ShowModuleMessage() override {
        OpenOnMessagePage = 1;
        Show();
    }

private:
    static void Show() {
        // Does nothing while the form does not exist.
        if (TParamsForm* form = ParamsForm()) form->Run();
    }
};

ParamsPart part;
// Has to follow `part`, which it takes by reference; objects in one source file are constructed in
// the order of their definitions.
DialogHolder<TParamsForm> paramsForm(part);

} // namespace

TParamsForm::TParamsForm(QWidget* mainWindow) : ModalDialogBase(mainWindow, 0) {
    // The accented letters are written as UTF-8 bytes. A hex escape takes in all hex digits after
    // it, so an accented letter followed by a to f or a digit would need the string split there.
    setWindowTitle(Tr("Param\xc3\xa8tres", "Parameters"));
    setFont(SystemFont(SystemFontKind::Message));
    // Children made with new are owned by the dialog, its pages and layouts.
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    general_ = new QWidget(pages_);
    auto* grid = new QGridLayout(general_);
    micon_ = new QLabel(general_);
    micon_->setFixedSize(32, 32);
    filel_ = new QLabel(general_);
    filel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* head = new QHBoxLayout;
    head->addWidget(micon_);
    head->addWidget(filel_, 1);
    grid->addLayout(head, 0, 0, 1, 2);
    createdl_ = new QLabel(Tr("Cr\xc3\xa9\xc3\xa9 le :", "Created on :"), general_);
    modifiedl_ = new QLabel(Tr("Modifi\xc3\xa9 le :", "Modified on :"), general_);
    createdt_ = new QLineEdit(general_);
    modifiedt_ = new QLineEdit(general_);
    for (QLineEdit* e : {createdt_, modifiedt_}) e->setReadOnly(true);
    grid->addWidget(createdl_, 1, 0);
    grid->addWidget(createdt_, 1, 1);
    grid->addWidget(modifiedl_, 2, 0);
    grid->addWidget(modifiedt_, 2, 1);
    packpattc_ = new QCheckBox(Tr("Patterns compress\xc3\xa9s", "Packed Patterns"), general_);
    grid->addWidget(packpattc_, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    pages_->addTab(general_, Tr("G\xc3\xa9n\xc3\xa9ral", "General"));

    message_ = new QWidget(pages_);
    auto* messageLayout = new QVBoxLayout(message_);
    showc_ = new QCheckBox(
        Tr("Voir le message \xc3\xa0 l'ouverture du fichier", "Display message when loaded"), message_);
    // Typing stops at the stored message's size; a paste takes what fits.
    auto* memo = new PlainTextBox(message_);
    // Measures the stored form, not the number of characters typed: line ends count as two bytes.
    memo->SetFits([](const QString& text) { return MemoFits(text.toStdString()); });
    messaget_ = memo;
    messaget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab character into the message instead of moving to the next control.
    messaget_->setTabChangesFocus(false);
    messaget_->setMinimumSize(420, 220);
    messageLayout->addWidget(showc_);
    messageLayout->addWidget(messaget_, 1);
    pages_->addTab(message_, QStringLiteral("Message"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    okb_ = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(Tr("Annuler", "Cancel"), this);
    applyb_ = new QPushButton(Tr("&Appliquer", "&Apply"), this);
    for (QPushButton* b : {okb_, cancel, applyb_}) buttons->addWidget(b);
    layout->addLayout(buttons);
    okb_->setDefault(true);

    connect(okb_, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyb_, &QPushButton::clicked, this, &TParamsForm::Store);
    connect(packpattc_, &QCheckBox::toggled, this, &TParamsForm::Changed);
    connect(showc_, &QCheckBox::toggled, this, &TParamsForm::Changed);
    connect(messaget_, &QPlainTextEdit::textChanged, this, &TParamsForm::Changed);
}

void TParamsForm::Loading() {
    const bool xm = ModuleMode == 1;
    const std::string name = DisplayedModuleName(ModuleFileName.view(), xm, Msg[MsgUntitled]);
    filel_->setText(QString::fromStdString(name));
    iconName_ = ModuleIconName(name);
    micon_->setPixmap(MainIconPicture(iconName_, palette().color(QPalette::Button)));
    ShowDates();
    // Without these blockers, filling the controls would call Changed as if the user had edited
    // something. They last until the function returns.
    const QSignalBlocker packed(packpattc_);
    const QSignalBlocker show(showc_);
    const QSignalBlocker memo(messaget_);
    packpattc_->setEnabled(!xm);
    // In XM mode the box shows checked and disabled whatever PackPatterns holds; Store leaves the
    // variable alone in that mode.
    packpattc_->setChecked(xm || PackPatterns != 0);
    showc_->setChecked(ShowMessageOnLoad != 0);
    messaget_->setPlainText(QString::fromStdString(MemoFromMessage(FieldView(ModuleMessage))));
    messaget_->moveCursor(QTextCursor::Start);
    applyb_->setEnabled(false);
    // The message page comes up only when the loader's message asked for it and the song is not in
    // XM mode.
    pages_->setCurrentWidget(OpenOnMessagePage == 1 && !xm ? message_ : general_);
    okb_->setFocus();
}

void TParamsForm::ShowDates() {
    const QString path = QString::fromStdString(ModuleFileName.str());
    QFile file(path);
    // Opening the file is the test for whether it can be read; the handle closes when `file` goes
    // out of scope. An untitled song has an empty path and counts as unreadable, so both dates
    // stay empty and their controls are disabled.
    const bool readable = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    const QFileInfo info(path);
    // The file system's birth time where it keeps one; else "Created on" stays empty.
    createdt_->setText(readable ? DateText(info.birthTime()) : QString());
    modifiedt_->setText(readable ? DateText(info.lastModified()) : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{createdl_, createdt_, modifiedl_, modifiedt_})
        w->setEnabled(readable);
}

void TParamsForm::Changed() {
    const std::string text = messaget_->toPlainText().toStdString();
    if (!MemoFits(text)) {
        // The memo takes no more than fits (above); a text that came in otherwise is cut where the stored
        // message ends.
        const QSignalBlocker memo(messaget_);
        // Going to the stored form and back cuts the text exactly where Store would. The blocker
        // above keeps setPlainText from calling this method again.
        messaget_->setPlainText(QString::fromStdString(MemoFromMessage(MessageFromMemo(text))));
        // setPlainText puts the cursor at the start, which would interrupt someone typing at the
        // end.
        messaget_->moveCursor(QTextCursor::End);
    }
    applyb_->setEnabled(true);
}

void TParamsForm::Store() {
    ShowMessageOnLoad = showc_->isChecked() ? 1 : 0;
    // MessageFromMemo limits the text to MaxMessageBytes, so even a memo that is too long is cut
    // at a whole line end or character.
    FieldAssign(ModuleMessage, MessageFromMemo(messaget_->toPlainText().toStdString()));
    // The box is forced to checked in XM mode, so storing it would overwrite the setting with a
    // value the user did not choose.
    if (ModuleMode != 1) PackPatterns = packpattc_->isChecked() ? 1 : 0;
    // Controls and song state agree again; the next edit enables the button through Changed.
    applyb_->setEnabled(false);
}

void MakeParamsForm(QWidget& mainWindow) {
    paramsForm.Make(mainWindow);
}

void DestroyParamsForm() {
    paramsForm.Destroy();
}

TParamsForm* ParamsForm() {
    // Show tests this pointer for null before running the dialog; other callers need the same
    // test.
    return paramsForm.get();
}

} // namespace qv2
