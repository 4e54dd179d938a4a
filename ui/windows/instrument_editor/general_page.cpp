// The General page: name, fade-out, auto-vibrato, new-note action, the sample list with its tool bar and
// Tools menu, the slot's volume and fine pitch, and the note map on the piano.
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cp1252.h"
#include "core/instrument_mapping.h"
#include "core/instrument_slots.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/samples/sample_commands.h"
#include "ui/main/header/up_down.h"
#include "ui/main/input/activation.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/ui_entries.h"
#include "ui/main/widgets/piano_view.h"
#include "ui/windows/add_samples/add_samples_dialog.h"
#include "ui/windows/instrument_editor/editor_controls.h"
#include "ui/windows/instrument_editor/instrument_editor.h"
#include "ui/windows/instrument_editor/value_controls.h"

namespace qv2 {

namespace {

// Builds the General page and its menus and ties them to the current instrument, slot and sample.
// What a list row means depends on the mode: a sample in XM mode, otherwise a slot whose item
// carries its sample number. A row picked by the user goes through sampleSelected, which sets
// CurSlot and CurSample and tells the main window; the other direction goes through
// ShowCurrentSample, which moves the row with signals blocked. Commands that may change the
// samples refill the list afterwards. connectPiano needs the piano made by buildGeneralPage.
constexpr int PianoWidth = PianoMaxOctaves * PianoOctaveWidth + 1;

// One drop-down list: its caption, its object name and four choices as French and English pairs.
// Choice n sits at items[2n] and items[2n + 1], so "Fondu" and "Fadeout" at 6 and 7 are choice 3.
struct ActionList {
    const char* label;
    const char* name;
    std::array<const char*, 8> items; // French and English of each item
};
// Both orders carry meaning: the position of a list is cast to NoteActionField and the position of
// a choice is the value stored, so moving an entry changes what gets written to the instrument.
constexpr ActionList ActionLists[3] = {
    {"NNA:",
     "nnac",
     {"Coupure", "Note cut", "Continuer", "Continue", "Note off", "Note off", "Fondu", "Fadeout"}},
    {"DCT:",
     "dtc",
     {"Désactivé", "Disabled", "Note", "Note", "Échantillon", "Sample", "Instrument", "Instrument"}},
    {"DCA:",
     "dac",
     {"Coupure", "Note cut", "Continuer", "Continue", "Note off", "Note off", "Fondu", "Fadeout"}},
};

} // namespace

// Must run before buildEnvelopePage, which connects to popup5_. The actions kept from popup4_ are
// the ones whose handlers return at once in XM mode; the automatic range and the loop command work
// in both modes. The numbers given to ApplyToAll are cast to the enum of that name and must match
// its values.
void TIParamForm::buildMenus() {
    popup4_ = Named(new QMenu(this), "popup4");
    c_->replace = popup4_->addAction(Tr("Remplacer l'échantillon...", "Replace the sample..."),
                                     [this] { ReplaceSample(); });
    popup4_->addAction(Tr("Plage automatique", "Auto range"), [this] { AutoRangeCommand(); });
    c_->applyVolume = popup4_->addAction(Tr("Appliquer le volume sur tous", "Apply volume to all"),
                                         [this] { ApplyToAll(0); });
    c_->applyPitch = popup4_->addAction(Tr("Appliquer le pitch sur tous", "Apply pitch to all"),
                                        [this] { ApplyToAll(1); });
    popup4_->addAction(Tr("Appliquer la boucle sur tous", "Apply loop to all"), [this] { ApplyToAll(2); });

    popup5_ = Named(new QMenu(this), "popup5");
    popup5_->addAction(Tr("&Charger...", "&Load..."), [this] { LoadEnvelope(); });
    popup5_->addAction(Tr("&Sauver...", "&Save..."), [this] { SaveEnvelope(); });
    c_->copy = popup5_->addAction(Tr("Co&pier", "&Copy"), [this] { CopyEnvelope(); });
    c_->paste = popup5_->addAction(Tr("C&oller", "&Paste"), [this] { PasteEnvelope(); });
    c_->scale = popup5_->addAction(Tr("&Homothétie", "&Scale"), [this] { ScaleEnvelope(); });
}

// Only creates and connects the controls; their values come later, from FillSampleList for the
// samples and slot and from RefreshEnvelopePage for the fade-out and vibrato.
void TIParamForm::buildGeneralPage() {
    QVBoxLayout* page = AddPage(c_->pages, c_->general, "generalpage", Tr("Général", "General"));
    auto* top = new QHBoxLayout;
    page->addLayout(top);

    auto* left = new QGridLayout;
    top->addLayout(left);
    c_->name = Named(new QLineEdit, "inamet");
    c_->name->setMaxLength(32);
    left->addWidget(c_->name, 0, 0, 1, 3);
    // Looked up at each call, so that the writers below follow the instrument chosen at that
    // moment.
    const auto ins = [this] { return &Instruments[instrument()]; };
    // One row of the table describes a whole field. The pointer to a member of Controls lets the
    // loop below store the control it creates, so another field needs a row here and a member
    // there.
    struct Field {
        const char* french;
        const char* english;
        const char* edit;
        const char* upDown;
        ValueRange range;
        UpDownField* Controls::*field;
        std::function<void(int)> write;
    };
    // The writers narrow without a check, so each range has to fit its member: 256 written to a
    // vibrato byte would become 0.
    const Field fields[] = {
        {"Extinction :", "Fadeout :", "fadet", "fades", FadeoutRange, &Controls::fade,
         [ins](int v) { ins()->FadeOut = static_cast<u16>(v); }},
        {"Vib. vitesse :", "Vib. rate :", "vratet", "vrates", VibratoRateRange, &Controls::vibratoRate,
         [ins](int v) { ins()->VibratoRate = static_cast<u8>(v); }},
        {"Vib. ampleur :", "Vib. depth :", "vdeptht", "vdepths", VibratoDepthRange, &Controls::vibratoDepth,
         [ins](int v) { ins()->VibratoDepth = static_cast<u8>(v); }},
        {"Vib. montée :", "Vib. sweep :", "vsweept", "vsweeps", VibratoSweepRange, &Controls::vibratoSweep,
         [ins](int v) { ins()->VibratoSweep = static_cast<u8>(v); }},
    };
    // The name has row 0. The counter runs on through both loops: the four fields take rows 1 to
    // 4, the three lists 5 to 7, and row 8 is left empty to take up the spare height.
    int row = 1;
    for (const Field& f : fields) {
        auto* field = new UpDownField(this, f.edit, f.upDown, f.range, f.write);
        (*c_).*(f.field) = field;
        field->edit()->setFixedWidth(44);
        left->addWidget(FieldLabel(Tr(f.french, f.english)), row, 0);
        left->addWidget(field->field(), row, 1, 1, 2, Qt::AlignLeft);
        ++row;
    }
    for (int i = 0; i < 3; ++i) {
        const ActionList& list = ActionLists[i];
        const auto k = static_cast<std::size_t>(i);
        c_->actionLabels[k] = FieldLabel(QString::fromLatin1(list.label));
        c_->actions[k] = Named(new QComboBox, list.name);
        for (std::size_t j = 0; j < 8; j += 2) c_->actions[k]->addItem(Tr(list.items[j], list.items[j + 1]));
        left->addWidget(c_->actionLabels[k], row, 0);
        left->addWidget(c_->actions[k], row, 1, 1, 2);
        ++row;
        // An index below 0 means that the list has no current choice and must not be stored. The
        // three lists share one 16-bit value, so the new one is made from the old one with the
        // field i replaced.
        connect(c_->actions[k], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (index < 0) return;
            u16& nna = Instruments[instrument()].NewNoteAction;
            nna = WithNoteAction(nna, static_cast<NoteActionField>(i), index);
        });
    }
    left->setRowStretch(row, 1);
    // textChanged also fires when the program sets the text, so whoever shows a name here without
    // blocking signals writes it back as well. The text goes from Qt's UTF-16 through UTF-8 to
    // code page 1252.
    connect(c_->name, &QLineEdit::textChanged, this, [this](const QString& text) {
        SetInstrumentName(instrument(), xmMode(), Utf8ToCp1252(text.toStdString()));
    });

    auto* right = new QVBoxLayout;
    top->addSpacing(8);
    top->addLayout(right, 1);
    buildSampleTools();
    right->addWidget(c_->tools);
    c_->samples = Named(new QListWidget, "lvsamples");
    c_->samples->setMinimumHeight(96);
    right->addWidget(c_->samples, 1);
    // This signal also comes from setCurrentRow in code, not just from the mouse and keys, which
    // is why the filling code blocks it and the piano relies on it.
    connect(c_->samples, &QListWidget::currentRowChanged, this, [this](int r) { sampleSelected(r); });
    connect(c_->samples, &QListWidget::itemDoubleClicked, this, [this] { EditSample(); });

    auto* values = new QGridLayout;
    right->addLayout(values);
    // Both bars write to the slot that is current when they move, so CurSlot must agree with the
    // values on show; ShowCurrentSample and sampleSelected set it before they call showSlotValues.
    c_->volume = new BarField(this, "gvolb", "gvolt", SlotVolumeRange, DigitsText(),
                              [this](int v) { SetSlotVolume(instrument(), CurSlot, v); });
    c_->pitch = new BarField(this, "pitchb", "pitcht", SlotPitchRange, SignedText(),
                             [this](int v) { SetSlotFinePitch(instrument(), CurSlot, v); });
    c_->volume->edit()->setMaxLength(3);
    c_->pitch->edit()->setMaxLength(4);
    c_->volume->bar()->setTickInterval(32);
    c_->pitch->bar()->setTickInterval(32);
    c_->volumeLabel = FieldLabel(Tr("Vol :", "Vol:"));
    c_->pitchLabel = FieldLabel(Tr("Hauteur :", "Pitch:"));
    int r = 0;
    for (const auto& [label, field] :
         {std::pair{c_->volumeLabel, c_->volume}, std::pair{c_->pitchLabel, c_->pitch}}) {
        field->edit()->setFixedWidth(40);
        values->addWidget(label, r, 0);
        values->addWidget(field->bar(), r, 1);
        values->addWidget(field->edit(), r, 2);
        ++r;
    }

    piano_ = Named(new PianoView(DefaultPianoPictures(), PianoWidth), "qvkeys");
    page->addSpacing(4);
    page->addWidget(piano_, 0, Qt::AlignHCenter);
}

// Called from buildGeneralPage before the tool bar goes into the layout. Only the add and remove
// actions are kept, since these two do nothing in XM mode.
void TIParamForm::buildSampleTools() {
    c_->tools = Named(new QToolBar, "stools");
    c_->tools->setIconSize(QSize(16, 16));
    c_->tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto tool = [this](const QString& hint, const char* name, auto&& run) {
        QAction* a = c_->tools->addAction(hint, run);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        return a;
    };
    tool(Tr("Ouvrir", "Open"), "iopen", [this] { OpenSample(); });
    tool(Tr("Sauver", "Save"), "isave", [this] { SaveSample(); });
    tool(Tr("Editer", "Edit"), "iedit", [this] { EditSample(); });
    tool(Tr("Effacer", "Delete"), "idelete", [this] { DeleteSample(); });
    c_->add = tool(Tr("Ajouter un échantillon", "Add a sample"), "iadd", [this] { AddSample(); });
    c_->remove = tool(Tr("Retirer l'échantillon", "Remove sample"), "iremove", [this] { RemoveSample(); });
    c_->toolsButton = Named(new QToolButton, "itools");
    c_->toolsButton->setToolTip(Tr("Outils", "Tools"));
    c_->toolsButton->setPopupMode(QToolButton::InstantPopup);
    c_->toolsButton->setArrowType(Qt::NoArrow);
    c_->toolsButton->setFocusPolicy(Qt::NoFocus);
    connect(c_->toolsButton, &QToolButton::clicked, this, [this] { runMenuBelow(popup4_, c_->toolsButton); });
    c_->tools->addWidget(c_->toolsButton);
}

// The callbacks read the instrument and mode at each call, so this is connected once. Notes count
// from 1 and NoteMap from 0: note 1 is NoteMap[0]. PlayingNotes is indexed by the note itself.
void TIParamForm::connectPiano() {
    PianoKeyboard& keys = piano_->keyboard();
    // The keys are tinted as, and a click maps, the sample or slot the list shows.
    const auto current = [this] {
        // With no row selected, the current sample or slot stands in for it.
        const int row = c_->samples->currentRow();
        if (row >= 0) return row;
        return xmMode() ? static_cast<int>(CurSample) : static_cast<int>(CurSlot);
    };
    keys.IsMarkedA = [this, current](int note) {
        return Instruments[instrument()].NoteMap[note - 1] == current();
    };
    keys.IsMarkedB = [this](int note) { return live_.PlayingNotes[static_cast<std::size_t>(note)] != 0; };
    keys.OnNoteOn = [this, current](int note) {
        Instruments[instrument()].NoteMap[note - 1] = static_cast<u8>(current());
    };
    // Letting a key go makes its entry current. An entry on another row of the list is reached by
    // moving the row, which runs sampleSelected. The rest is done by hand: the row already
    // selected would emit no signal, and an entry past the end of the list has no row.
    keys.OnNoteOff = [this](int note) {
        const int entry = Instruments[instrument()].NoteMap[note - 1];
        if (entry < c_->samples->count() && entry != c_->samples->currentRow()) {
            c_->samples->setCurrentRow(entry); // its handler makes it current
            return;
        }
        // The entry is limited to the last valid index, as a map byte can hold more than there are
        // samples or slots.
        if (xmMode())
            CurSample = static_cast<u16>(std::min(entry, XMSamplesPerInstrument - 1));
        else
            CurSlot = static_cast<u8>(std::min(entry, NumSlots - 1));
        samplecChange();
    };
}

// Signals are blocked while the list is emptied and filled, or a passing current row could change
// CurSample and CurSlot halfway. Each item keeps its line's data, which sampleSelected and
// rowOfCurrentSample read back as the sample number; the row is restored at the end.
void TIParamForm::FillSampleList() {
    {
        const QSignalBlocker block(c_->samples);
        c_->samples->clear();
        for (const SampleLine& line : InstrumentSampleLines(instrument(), xmMode())) {
            auto* item = new QListWidgetItem(QString::fromStdString(Cp1252ToUtf8(line.text)), c_->samples);
            item->setData(Qt::UserRole, line.data); // the list owns the item
        }
    }
    ShowCurrentSample();
}

// Gives -1 for an empty list. In XM mode the row is the sample, held to the last row. Natively,
// take rows with samples 4, 7, 7 and CurSample 7: slot 2 stays at row 2, slot 0 moves to row 1,
// the first that plays 7. With CurSample 9, slot 0 stays at row 0.
int TIParamForm::rowOfCurrentSample() const {
    const int count = c_->samples->count();
    if (count == 0) return -1;
    if (xmMode()) return std::min<int>(CurSample, count - 1);
    // A native row is a slot: the current one while it plays the current sample, else the first that
    // plays it, else the current slot as it is.
    const auto plays = [this](int row) {
        return c_->samples->item(row)->data(Qt::UserRole).toInt() == CurSample;
    };
    // CurSlot may date from an instrument with more slots, so it is limited before the item is
    // read.
    const int slot = std::min<int>(CurSlot, count - 1);
    if (plays(slot)) return slot;
    for (int row = 0; row < count; ++row)
        if (plays(row)) return row;
    return slot;
}

// Unblocked, setting the row would run sampleSelected and overwrite CurSample with the row's
// sample. Natively CurSlot then follows the row, so that the volume and pitch edit the slot shown;
// a row of -1 leaves it alone.
void TIParamForm::ShowCurrentSample() {
    const int row = rowOfCurrentSample();
    {
        const QSignalBlocker block(c_->samples);
        c_->samples->setCurrentRow(row);
    }
    if (!xmMode() && row >= 0) CurSlot = static_cast<u8>(row);
    showSlotValues();
    samplecChange();
}

// Also called directly by SaveSample. The globals are set before the main window is told, so that
// it finds the new numbers. Natively GrowSlots runs on the new slot before its volume and pitch
// are read, and the row gives the slot while the item gives the sample.
void TIParamForm::sampleSelected(int row) {
    if (row < 0 || row >= c_->samples->count()) return;
    const int data = c_->samples->item(row)->data(Qt::UserRole).toInt();
    if (xmMode()) {
        CurSample = static_cast<u16>(data);
        services().ui->xmSampleNumberChanged();
    } else {
        CurSlot = static_cast<u8>(std::min(row, NumSlots - 1));
        GrowSlots(instrument(), CurSlot);
        showSlotValues();
        CurSample = static_cast<u16>(data);
        services().ui->sampleNumberChanged();
    }
    samplecChange();
}

// Runs in XM mode too, through ShowCurrentSample, so the slot is limited here to stay inside the
// instrument's slots.
void TIParamForm::showSlotValues() {
    const TInstrumentSlot& slot = InstrumentSlots[instrument()][std::min<int>(CurSlot, NumSlots - 1)];
    c_->volume->show(slot.Volume);
    c_->pitch->show(slot.FinePitch);
}

// The keeper ends before the list is refilled, and the refill happens whatever the command did.
void TIParamForm::OpenSample() {
    {
        const ActivationKeeper keeper(this);
        if (xmMode())
            LoadXMSampleCommand();
        else
            LoadSamplesCommand(0);
    }
    FillSampleList();
}

// The save command takes no argument, so the row is made current first. The two can differ: when
// no slot plays CurSample, rowOfCurrentSample falls back to a slot with another sample.
void TIParamForm::SaveSample() {
    const int row = c_->samples->currentRow();
    if (row < 0) return;
    sampleSelected(row);
    const ActivationKeeper keeper(this);
    SaveSampleCommand();
}

void TIParamForm::EditSample() {
    Entries().toolWindows->Show(ToolWindow::SampleEditor);
}

void TIParamForm::DeleteSample() {
    if (c_->samples->currentRow() < 0) return;
    {
        const ActivationKeeper keeper(this);
        DeleteSampleCommand();
    }
    FillSampleList();
}

// XM mode is left out, as its rows are samples and not slots that could be added to.
void TIParamForm::AddSample() {
    if (xmMode()) return;
    RunAddSamplesDialog(AddSamplesMode::Add);
    FillSampleList();
}

void TIParamForm::ReplaceSample() {
    if (xmMode()) return;
    RunAddSamplesDialog(AddSamplesMode::Replace);
    FillSampleList();
}

// Works on CurSlot, not on the row, and refills the list only when RemoveSlot reports a change.
void TIParamForm::RemoveSample() {
    if (xmMode() || c_->samples->currentRow() < 0) return;
    if (RemoveSlot(instrument(), CurSlot)) FillSampleList();
}

void TIParamForm::AutoRangeCommand() {
    if (AutoRange(instrument(), xmMode())) samplecChange();
}

// Inside the class the plain name means this method, so the enum has to be written as
// qv2::ApplyToAll. In XM mode only the loop can be applied.
void TIParamForm::ApplyToAll(int tag) {
    if (xmMode() && tag != static_cast<int>(qv2::ApplyToAll::Loop)) return;
    // The sample number is limited before it is narrowed to a byte: a CurSample of 300 cast
    // directly would turn into 44, a different sample.
    ApplyToAllSlots(instrument(), static_cast<qv2::ApplyToAll>(tag), xmMode(), CurSlot,
                    static_cast<u8>(std::min<int>(CurSample, XMSamplesPerInstrument - 1)));
}

} // namespace qv2
