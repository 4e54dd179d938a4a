// The Synthetizer page (native mode): the instrument's resonant filter, its attack and decay.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/song_state.h"
#include "engine/filter/instrument_filter.h"
#include "engine/voices.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/windows/instrument_editor/editor_controls.h"
#include "ui/windows/instrument_editor/value_controls.h"

namespace qv2 {

namespace {

// Fixes each edit at the same width, so the bars in column 1 end alike on every row that uses it.
void addRow(QGridLayout* grid, int row, const QString& label, BarField* field) {
    field->edit()->setFixedWidth(52);
    grid->addWidget(FieldLabel(label), row, 0);
    grid->addWidget(field->bar(), row, 1);
    grid->addWidget(field->edit(), row, 2);
}

} // namespace

// Creates the controls and wires each one to the instrument field it edits. It must run before
// RefreshSynthPage, which uses the pointers stored in c_ here.
void TIParamForm::buildSynthPage() {
    QVBoxLayout* page = AddPage(c_->pages, c_->synth, "synthpage", Tr("Synthétiseur", "Synthetizer"));
    // Looks the instrument up at each call; a pointer taken once would go on writing to the
    // instrument selected when the page was built.
    const auto ins = [this] { return &Instruments[instrument()]; };
    // Wraps a store so that CalcInstrumentFilter runs after the field has its new value. The inner
    // lambda copies ins and store because it outlives this function.
    const auto filtered = [this, ins](auto store) {
        return [this, ins, store](int v) {
            store(*ins(), v);
            CalcInstrumentFilter(instrument());
        };
    };

    c_->filter = Named(new QGroupBox(Tr("Filtre", "Filter")), "filterg");
    page->addWidget(c_->filter);
    auto* grid = new QGridLayout(c_->filter); // owned by the group
    c_->filterOn = Named(new QCheckBox(Tr("Activé", "Enabled")), "filterc");
    c_->hiPass = Named(new QCheckBox(Tr("Passe-haut", "Hi-pass")), "hipassc");
    grid->addWidget(c_->filterOn, 0, 0, 1, 2);
    grid->addWidget(c_->hiPass, 0, 2);
    // BarField clamps a typed number to CutoffRange before calling the store, so the narrowing
    // cast loses nothing as long as that range fits u16.
    c_->cutoff = new BarField(this, "cutoffb", "cutofft", CutoffRange, DigitsText(),
                              filtered([](TInstrument& i, int v) { i.Cutoff = static_cast<u16>(v); }));
    c_->cutoff->bar()->setPageStep(100);
    c_->cutoff->bar()->setTickInterval(1000);
    // Five digits are enough for the largest u16, 65535.
    c_->cutoff->edit()->setMaxLength(5);
    c_->resonance = new BarField(this, "resob", "resot", ResonanceRange, DigitsText(),
                                 filtered([](TInstrument& i, int v) { i.Resonance = static_cast<u8>(v); }));
    addRow(grid, 1, Tr("Coupure :", "Cutoff :"), c_->cutoff);
    addRow(grid, 2, Tr("Réso :", "Reso :"), c_->resonance);
    connect(c_->filterOn, &QCheckBox::toggled, this, [this, ins](bool on) {
        TInstrument& i = *ins();
        // Changes the SynthFilter bit alone and keeps the other flags; the cast narrows the
        // promoted result back to the field's width.
        i.SynthFlags = static_cast<u16>(on ? (i.SynthFlags | SynthFilter) : (i.SynthFlags & ~SynthFilter));
        CalcInstrumentFilter(instrument());
    });
    connect(c_->hiPass, &QCheckBox::toggled, this, [this, ins](bool on) {
        ins()->FilterType = on ? 1 : 0;
        CalcInstrumentFilter(instrument());
    });

    auto* envelope = new QGridLayout;
    page->addLayout(envelope);
    // Attack and decay store directly, without the filter recalculation that cutoff and resonance
    // go through.
    c_->attack = new BarField(this, "attackb", "attackt", AttackRange, DigitsText(),
                              [ins](int v) { ins()->Attack = static_cast<u8>(v); });
    c_->decay = new BarField(this, "decayb", "decayt", DecayRange, DigitsText(),
                             [ins](int v) { ins()->Decay = static_cast<u8>(v); });
    addRow(envelope, 0, Tr("Attaque :", "Attack :"), c_->attack);
    addRow(envelope, 1, Tr("Déclin :", "Decay :"), c_->decay);
    for (BarField* f : {c_->resonance, c_->attack, c_->decay}) f->bar()->setTickInterval(16);
    page->addStretch(1);
}

// Loads the current instrument into the controls. BarField::show blocks the signals, so a stored
// value outside a bar's range is not written back clamped.
void TIParamForm::RefreshSynthPage() {
    const TInstrument& i = Instruments[instrument()];
    SetCheckedBlocked(c_->filterOn, (i.SynthFlags & SynthFilter) != 0);
    // Any FilterType other than 1 shows as unchecked, and the field keeps that value until the box
    // is toggled.
    SetCheckedBlocked(c_->hiPass, i.FilterType == 1);
    c_->cutoff->show(i.Cutoff);
    c_->resonance->show(i.Resonance);
    c_->attack->show(i.Attack);
    c_->decay->show(i.Decay);
    // Showing the number fields runs none of their stores, so the filter has to be recalculated
    // here explicitly.
    CalcInstrumentFilter(instrument());
}

} // namespace qv2
