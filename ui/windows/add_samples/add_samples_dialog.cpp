/*
 * Lets the user pick bank samples for the current instrument, in one dialog that serves two modes.
 * The mode is set before the dialog runs; Loading then fits the selection rule, the visible button
 * and the list to it. Each list item carries its sample number as user data, which the click
 * handlers read back and pass to the slot functions before they close the dialog.
 */
#include "ui/windows/add_samples/add_samples_dialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "core/cp1252.h"
#include "core/instrument_slots.h"
#include "core/song_state.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/program/static_owned.h"
#include "ui/windows/instrument_editor/instrument_editor.h"
#include "ui/windows/shared/logic/sample_lines.h"

namespace qv2 {

namespace {

StaticOwned<TSAddForm>& made() {
    static StaticOwned<TSAddForm> dialog;
    return dialog;
}

// Clamped, so that a selection outside 1..MaxInstruments still gives a number in that range: 0
// becomes 1.
u8 currentInstrument() {
    return static_cast<u8>(std::clamp<int>(CurInstrument, 1, MaxInstruments));
}

} // namespace

TSAddForm::TSAddForm(QWidget* mainWindow)
    : ModalDialogBase(mainWindow, TIParamForm::HelpContext), list_(new QListWidget(this)),
      add_(new QPushButton(Tr("Ajouter", "Add"), this)),
      replace_(new QPushButton(Tr("Remplacer", "Replace"), this)) {
    setObjectName(QStringLiteral("SAddForm"));
    setWindowTitle(Tr("Echantillons", "Samples"));
    list_->setObjectName(QStringLiteral("lvspl"));
    add_->setObjectName(QStringLiteral("addb"));
    replace_->setObjectName(QStringLiteral("replaceb"));
    auto* layout = new QVBoxLayout(this); // owned by the dialog
    layout->addWidget(list_, 1);
    // The two buttons share one place: only the mode's is shown.
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch(1);
    buttons->addWidget(add_);
    buttons->addWidget(replace_);
    buttons->addStretch(1);
    list_->setMinimumSize(260, 300);
    connect(add_, &QPushButton::clicked, this, &TSAddForm::AddClick);
    connect(replace_, &QPushButton::clicked, this, &TSAddForm::ReplaceClick);
    // The mode is read at the time of the double click, so this one connection serves both modes.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (mode_ == AddSamplesMode::Add)
            AddClick();
        else
            ReplaceClick();
    });
}

void TSAddForm::Loading() {
    const bool adding = mode_ == AddSamplesMode::Add;
    list_->setSelectionMode(adding ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
    add_->setVisible(adding);
    replace_->setVisible(!adding);
    (adding ? add_ : replace_)->setDefault(true);
    // Emptied first, because the same dialog object is reused and would otherwise list the samples
    // of the previous opening again.
    list_->clear();
    for (const SampleLine& line : BankSamplesWithFrames()) {
        auto* item = new QListWidgetItem(QString::fromStdString(Cp1252ToUtf8(line.text)), list_);
        item->setData(Qt::UserRole, line.data); // the list owns the item
    }
    list_->setFocus();
}

void TSAddForm::AddClick() {
    // The selected lines in list order.
    std::vector<u8> samples;
    // Walks the rows instead of asking for the selected items, whose order Qt does not promise to
    // be that of the list. With nothing selected the vector is empty and the dialog still closes.
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected())
            samples.push_back(static_cast<u8>(list_->item(i)->data(Qt::UserRole).toInt()));
    AddSamplesToSlots(currentInstrument(), samples);
    accept();
}

// Single selection gives at most one item. Without one the slot keeps its sample, and the dialog
// closes all the same.
void TSAddForm::ReplaceClick() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty())
        ReplaceSlotSample(currentInstrument(), CurSlot,
                          static_cast<u8>(selected.first()->data(Qt::UserRole).toInt()));
    accept();
}

void MakeAddSamplesDialog(QWidget* mainWindow) {
    made() = std::make_unique<TSAddForm>(mainWindow);
}

void DestroyAddSamplesDialog() {
    made().reset();
}

TSAddForm* AddSamplesDialog() {
    return made().get();
}

void RunAddSamplesDialog(AddSamplesMode mode) {
    TSAddForm* dialog = AddSamplesDialog();
    if (dialog == nullptr) return;
    // Set before Run, because Loading chooses the button and the selection rule from it.
    dialog->SetMode(mode);
    dialog->Run();
}

} // namespace qv2
