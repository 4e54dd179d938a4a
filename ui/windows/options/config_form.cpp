/*
 * Moves the program's options between an OptionsRecord and the dialog's widgets. Loading fills the
 * lists, shows the record and keeps what the widgets then hold in shown_; an edit enables Apply,
 * which reads the widgets back with Edited and applies the difference from shown_. Several lists
 * hold a selection of lines, so parallel vectors such as deviceLines_ and mixingLines_ turn a line
 * into the value it stands for and must be filled in step with their widgets. While loading_ is
 * set, the signals caused by filling do not count as edits.
 */
#include "ui/windows/options/config_form.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/midi/midi_input.h"
#include "engine/mix/mixing_methods.h"
#include "engine/output/output_state.h"
#include "formats/samples/sample_registry.h"
#include "ui/main/main_form.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/pattern_frame.h"
#include "ui/windows/always_visible/win_form.h"
#include "ui/windows/options/color_swatch.h"
#include "ui/windows/options/device_icons.h"
#include "ui/windows/options/logic/color_schemes.h"
#include "ui/windows/shared/dialog_holder.h"
#include "ui/windows/shared/registry_text.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {
namespace {

// The page index is added to it: the first page has context 51, the fifth 55. Hiding the export
// tab does not shift the indices of the others.
constexpr int FirstHelpContext = 51;

// The way into the dialog for callers that know just the tool-window interface. The form is looked
// up at the moment of the call, and a call made while there is none does nothing.
class OptionsPart final : public ToolWindowsEntry {
public:
    void RunDialog(ModalDialog dialog) override;
    void MidiKeyCaptured(int key) override {
        if (TConfigForm* form = ConfigForm()) form->MidiKey(key);
    }
    void AmplificationLowered() override {
        if (TConfigForm* form = ConfigForm()) form->ShowLoweredGain();
    }
};

// Declared before the holder, which is constructed from it: objects of one source file are built
// in the order of their declaration.
OptionsPart part;
DialogHolder<TConfigForm> configForm(part);

void OptionsPart::RunDialog(ModalDialog dialog) {
    if (dialog != ModalDialog::Configuration) return;
    if (TConfigForm* form = ConfigForm()) form->Run();
}

// The length is passed along, so the UTF-8 text needs no terminating zero.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Stops at the shorter of the array and the list. Setting a check emits itemChanged, so a caller
// that is not recording an edit needs loading_ set.
void SetChecks(QListWidget& list, const bool* on, int count) {
    for (int i = 0; i < count && i < list.count(); ++i)
        list.item(i)->setCheckState(on[i] ? Qt::Checked : Qt::Unchecked);
}

// The reverse of SetChecks; an option for which the list has no line stays false.
template <std::size_t N>
std::array<bool, N> Checks(const QListWidget& list) {
    std::array<bool, N> on{};
    for (std::size_t i = 0; i < N && static_cast<int>(i) < list.count(); ++i)
        on[i] = list.item(static_cast<int>(i))->checkState() == Qt::Checked;
    return on;
}

// The selected line of a list; -1 when no line is selected.
int SelectedRow(const QListWidget& list) {
    // The current row can remain set after its line is deselected, so the selection is tested as
    // well.
    const int row = list.currentRow();
    return row >= 0 && list.item(row)->isSelected() ? row : -1;
}

// A row outside the list, -1 included, leaves the list without a current line and without a
// selection.
void SelectRow(QListWidget& list, int row) {
    if (row >= 0 && row < list.count()) {
        list.setCurrentRow(row);
        return;
    }
    list.setCurrentRow(-1);
    list.clearSelection();
}

template <class T>
int IndexIn(const std::vector<T>& lines, const T& value) {
    const auto it = std::find(lines.begin(), lines.end(), value);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

} // namespace

TConfigForm::TConfigForm(QWidget* mainWindow) : ModalDialogBase(mainWindow, FirstHelpContext) {
    setWindowTitle(QStringLiteral("Configuration"));
    setFont(SystemFont(SystemFontKind::Message));
    auto* layout = new QVBoxLayout(this); // owned by the dialog
    pages_ = new QTabWidget(this);        // owned by the dialog
    layout->addWidget(pages_);
    pageWidgets_ = {BuildGeneralPage(), BuildAudioPage(), BuildMidiPage(), BuildExportPage(),
                    BuildDisplayPage()};
    const QString titles[] = {Tr("G\xc3\xa9n\xc3\xa9ral", "General"), QStringLiteral("Audio"),
                              QStringLiteral("MIDI"), QStringLiteral("Wave Export"),
                              Tr("Affichage", "Display")};
    for (std::size_t i = 0; i < pageWidgets_.size(); ++i) pages_->addTab(pageWidgets_[i], titles[i]);
    // Without export formats there is nothing to export, nor to filter better.
    if (ExportFormatCount == 0) {
        pages_->setTabVisible(ExportPage, false);
        hqFilters_->setChecked(false);
        hqFilters_->setEnabled(false);
    }
    // The connections come last: they need the widgets made before them, and filling the mixing
    // method boxes beforehand does not reach Changed.
    BuildButtons();
    FillMixingMethods();
    ConnectChanges();
}

TConfigForm::~TConfigForm() {
    // The flag lives outside the form and must not stay set once the form is gone.
    OptionsDialogActive.store(false);
}

// The index must belong to a colour that has a swatch, as the table entry is dereferenced
// unchecked.
ColorSwatch& TConfigForm::Swatch(int color) {
    return *swatches_[static_cast<std::size_t>(color)];
}

void TConfigForm::ShowPage(Page page) {
    pages_->setCurrentIndex(page);
}

TQV2Form* TConfigForm::Form() const {
    // Null when the parent is missing or is not the main form, so callers test the result.
    return qobject_cast<TQV2Form*>(parentWidget());
}

// The first block marks the dialog as edited; the second adds the reactions particular to a
// control. Some controls appear in both, and Qt then runs the handlers in the order they were
// connected.
void TConfigForm::ConnectChanges() {
    const auto changed = [this] { Changed(); };
    for (QLineEdit* e : folders_) connect(e, &QLineEdit::textChanged, this, changed);
    for (QListWidget* list : {options_, display_}) connect(list, &QListWidget::itemChanged, this, changed);
    for (QSpinBox* s : {recent_, buffers_, size_, gain_}) connect(s, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox* b :
         {bits16_, stereo_, callback_, minDelay_, accurate_, lowerAuto_, polyphony_, trackEffects_, ramping_,
          hqFilters_, velocity_, releases_, exportPolyphony_, exportTrackEffects_})
        connect(b, &QCheckBox::toggled, this, changed);
    for (QComboBox* c : {frequency_, exportFrequency_})
        connect(c, &QComboBox::editTextChanged, this, changed);
    for (QComboBox* c : {mixing_, exportFormat_, exportMixing_, preset_})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    for (QListWidget* list : {devices_, midiPorts_, fonts_})
        connect(list, &QListWidget::itemSelectionChanged, this, changed);

    connect(devices_, &QListWidget::itemSelectionChanged, this, &TConfigForm::UpdateAudioEnabling);
    connect(callback_, &QCheckBox::toggled, this, &TConfigForm::UpdateAudioEnabling);
    connect(exportFormat_, &QComboBox::currentIndexChanged, this, &TConfigForm::ExportFormatOrRateEdited);
    connect(exportFrequency_, &QComboBox::editTextChanged, this, &TConfigForm::ExportFormatOrRateEdited);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. A preset
    // derived from the format and rate therefore does not run PresetChosen.
    connect(preset_, &QComboBox::activated, this, &TConfigForm::PresetChosen);
    // The meter list is missing from the block above because WorkingColorsChanged itself ends in
    // Changed. No colour changed, so false spares rebuilding the gradient.
    connect(meters_, &QListWidget::currentRowChanged, this, [this] { WorkingColorsChanged(false); });
    connect(schemes_, &QComboBox::activated, this, &TConfigForm::SchemeChosen);
    connect(saveScheme_, &QPushButton::clicked, this, &TConfigForm::SaveSchemeAs);
    connect(deleteScheme_, &QPushButton::clicked, this, &TConfigForm::DeleteSchemeNamed);
    connect(installColors_, &QPushButton::clicked, this, &TConfigForm::InstallColors);
    for (int i = 0; i < 3; ++i) {
        connect(browse_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] {
            QLineEdit& edit = *folders_[static_cast<std::size_t>(i)];
            // The three prompts are consecutive messages in the order of folders_. Without a
            // chosen folder the edit keeps its text.
            if (const auto folder =
                    prompter().chooseFolder(Msg[MsgSelectModulesPath + i], edit.text().toStdString()))
                edit.setText(Q(*folder));
        });
    }
    connect(windowsb_, &QPushButton::clicked, this, [] {
        if (TWinForm* windows = WinForm()) windows->Run();
    });
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int page) { SetHelpContext(FirstHelpContext + page); });
    connect(loadb_, &QPushButton::clicked, this, &TConfigForm::Load);
    connect(saveb_, &QPushButton::clicked, this, &TConfigForm::Save);
    connect(helpb_, &QPushButton::clicked, this, &ModalDialogBase::ShowHelp);
    connect(applyb_, &QPushButton::clicked, this, &TConfigForm::Apply);
    connect(okb_, &QPushButton::clicked, this, [this] {
        // The state of the Apply button doubles as the mark for pending edits: with nothing
        // changed, OK just closes.
        if (applyb_->isEnabled()) Apply();
        done(1);
    });
    connect(cancelb_, &QPushButton::clicked, this, [this] { done(2); });
}

void TConfigForm::FillMixingMethods() {
    mixingLines_.clear();
    exportMixingLines_.clear();
    mixing_->clear();
    exportMixing_->clear();
    for (int m = 0; m < std::min<int>(MixingMethodCount, MaxMixingMethods); ++m) {
        const TMixingMethod& method = MixingMethods[m];
        // The stored length is limited to the size of the name field, so that the view does not
        // run past it.
        const QString name = ShownRegistryText(
            std::string_view(method.Name, std::min<std::size_t>(method.NameLength, sizeof method.Name)));
        if (MixingMethodOffered(m, false)) {
            mixingLines_.push_back(m);
            mixing_->addItem(name);
        }
        if (MixingMethodOffered(m, true)) {
            exportMixingLines_.push_back(m);
            exportMixing_->addItem(name);
        }
    }
}

// Fills the device and MIDI port lists together with the vectors that give their lines a meaning.
// A description is added to a device when it says more than the name.
void TConfigForm::FillDeviceLists() {
    deviceLines_ = OutputDeviceLines();
    devices_->clear();
    for (const DeviceLine& line : deviceLines_) {
        const bool ds = line.device.kind == DeviceKind::DirectSound;
        QString text = Q(line.device.name);
        if (!line.description.empty() && line.description != line.device.name)
            text += QStringLiteral("  \u2013  ") + Q(line.description);
        new QListWidgetItem(DeviceIcon(ds ? DeviceIconKind::DirectSound : DeviceIconKind::WaveOut), text,
                            devices_); // owned by the list
    }
    midiLines_.clear();
    midiPorts_->clear();
    // The ports are read again at each opening: a keyboard plugged in meanwhile shows.
    if (midi::MidiSystem* system = MidiSystemInUse()) {
        for (const midi::PortInfo& port : system->inputPorts()) {
            midiLines_.push_back(port.name);
            QString text = Q(port.name);
            if (!port.description.empty()) text += QStringLiteral("  \u2013  ") + Q(port.description);
            new QListWidgetItem(DeviceIcon(DeviceIconKind::Midi), text, midiPorts_); // owned by the list
        }
    }
}

void TConfigForm::Loading() {
    loading_ = true;
    // The lists come before the record: LoadOptionsRecord takes the device and port lines, and
    // ShowRecord can select just what is already listed.
    FillDeviceLists();
    FillFonts();
    FillMeterStyles();
    const OptionsRecord r = LoadOptionsRecord(deviceLines_, midiLines_);
    ShowRecord(r);
    // Read back from the widgets instead of copying r. A value that a spin box clamps, or one that
    // a list does not contain, would otherwise look like an edit at the next Apply.
    shown_ = Edited();
    applyb_->setEnabled(false);
    loading_ = false;
    SetHelpContext(FirstHelpContext + pages_->currentIndex());
}

// Puts a record into the widgets. It runs under loading_, and its order matters where one
// control's handler reads another control or colors_.
void TConfigForm::ShowRecord(const OptionsRecord& r) {
    for (std::size_t i = 0; i < folders_.size(); ++i) folders_[i]->setText(Q(r.folders[i]));
    SetChecks(*options_, r.options.data(), OptionLines);
    recent_->setValue(r.recentFiles);

    SelectRow(*devices_, r.device ? DeviceLineOf(deviceLines_, *r.device) : -1);
    bits16_->setChecked(r.bits16);
    stereo_->setChecked(r.stereo);
    // A rate that is not in the list gives index -1; the edit text set next still shows it.
    frequency_->setCurrentIndex(frequency_->findText(Q(r.frequency)));
    frequency_->setEditText(Q(r.frequency));
    buffers_->setValue(r.buffers);
    size_->setValue(r.bufferMs);
    callback_->setChecked(r.callback);
    minDelay_->setChecked(r.minimumDelay);
    accurate_->setChecked(r.accurateDevice);
    // Called directly because selecting the same device line again emits no signal.
    UpdateAudioEnabling();
    gain_->setValue(r.gain);
    lowerAuto_->setChecked(r.lowerAutomatically);
    mixing_->setCurrentIndex(IndexIn(mixingLines_, r.mixingMethod));
    polyphony_->setChecked(r.polyphony);
    trackEffects_->setChecked(r.trackEffects);
    ramping_->setChecked(r.ramping);
    hqFilters_->setChecked(r.hqFilters);

    SelectRow(*midiPorts_, r.midiPort ? IndexIn(midiLines_, *r.midiPort) : -1);
    velocity_->setChecked(r.recordVelocity);
    releases_->setChecked(r.recordKeyReleases);
    ShowFunctionKeys();

    {
        // With signals blocked, the handler does not see a new rate beside an old format. The
        // preset is derived once, after both are set.
        const QSignalBlocker format(exportFormat_);
        const QSignalBlocker frequency(exportFrequency_);
        exportFrequency_->setCurrentIndex(exportFrequency_->findText(Q(r.exportFrequency)));
        exportFrequency_->setEditText(Q(r.exportFrequency));
        exportFormat_->setCurrentIndex(r.exportFormatLine);
    }
    ExportFormatOrRateEdited();
    exportMixing_->setCurrentIndex(IndexIn(exportMixingLines_, r.exportMixingMethod));
    exportPolyphony_->setChecked(r.exportPolyphony);
    exportTrackEffects_->setChecked(r.exportTrackEffects);

    colors_ = r.colors;
    SelectRow(*fonts_, IndexIn(fontLines_, r.font));
    SetChecks(*display_, r.display.data(), DisplayLines);
    // Selecting a meter style can run WorkingColorsChanged at once, which draws the list's
    // pictures from meter_ and reads colors_; both must be ready before that.
    BuildMeterPicture(meter_, colors_[ColMeterLow], colors_[ColMeterHigh]);
    SelectRow(*meters_, r.meterStyle);
    keyboardGroup_->setEnabled(ColorDepth >= MinTrueColorDepth);
    // Needed even after the selection above, which emits nothing when the row stays the same.
    WorkingColorsChanged(true);
    RebuildKeyPictures();
    FillSchemes(MatchingScheme(colors_));
}

// Gathers the widgets' state without changing anything, so it serves both for the starting point
// in Loading and for the comparison in ApplyChanges.
OptionsRecord TConfigForm::Edited() const {
    OptionsRecord r;
    for (std::size_t i = 0; i < folders_.size(); ++i) r.folders[i] = folders_[i]->text().toStdString();
    r.options = Checks<OptionLines>(*options_);
    r.recentFiles = recent_->value();

    // With no line selected the device stays empty; the MIDI port below is treated the same way.
    if (const int row = SelectedRow(*devices_); row >= 0)
        r.device = deviceLines_[static_cast<std::size_t>(row)].device;
    r.bits16 = bits16_->isChecked();
    r.stereo = stereo_->isChecked();
    r.frequency = frequency_->currentText().toStdString();
    r.buffers = buffers_->value();
    r.bufferMs = size_->value();
    r.callback = callback_->isChecked();
    r.minimumDelay = minDelay_->isChecked();
    r.accurateDevice = accurate_->isChecked();
    r.gain = gain_->value();
    r.lowerAutomatically = lowerAuto_->isChecked();
    const int method = mixing_->currentIndex();
    // The box gives a line, the record wants the method's number; -1 stands for no choice.
    r.mixingMethod = method >= 0 ? mixingLines_[static_cast<std::size_t>(method)] : -1;
    r.polyphony = polyphony_->isChecked();
    r.trackEffects = trackEffects_->isChecked();
    r.ramping = ramping_->isChecked();
    r.hqFilters = hqFilters_->isChecked();

    if (const int row = SelectedRow(*midiPorts_); row >= 0)
        r.midiPort = midiLines_[static_cast<std::size_t>(row)];
    r.recordVelocity = velocity_->isChecked();
    r.recordKeyReleases = releases_->isChecked();

    r.exportFormatLine = std::max(exportFormat_->currentIndex(), 0);
    r.exportFrequency = exportFrequency_->currentText().toStdString();
    const int exportMethod = exportMixing_->currentIndex();
    r.exportMixingMethod =
        exportMethod >= 0 ? exportMixingLines_[static_cast<std::size_t>(exportMethod)] : -1;
    r.exportPolyphony = exportPolyphony_->isChecked();
    r.exportTrackEffects = exportTrackEffects_->isChecked();

    r.colors = colors_;
    const int font = SelectedRow(*fonts_);
    // Without a selected line the font in use is kept, so applying does not change it. The meter
    // style below falls back in the same way.
    r.font = font >= 0 ? fontLines_[static_cast<std::size_t>(font)] : PatternFont;
    r.display = Checks<DisplayLines>(*display_);
    const int style = meters_->currentRow();
    r.meterStyle = style >= 0 ? style : VUStyle;
    return r;
}

void TConfigForm::ShowFunctionKeys() {
    // These notes come from the live table, not from the record: MidiKey writes straight into it.
    for (int row = 0; row < FunctionKeyRows && row < functionKeys_->topLevelItemCount(); ++row)
        functionKeys_->topLevelItem(row)->setText(1, Q(NoteName(KeyboardFunctions[row]).view()));
}

// DirectSound and wave output have different settings, and those of the other kind are disabled.
// With no device selected the wave output settings stay available.
void TConfigForm::UpdateAudioEnabling() {
    const int row = SelectedRow(*devices_);
    const bool ds =
        row >= 0 && deviceLines_[static_cast<std::size_t>(row)].device.kind == DeviceKind::DirectSound;
    buffers_->setEnabled(!ds);
    callback_->setEnabled(!ds);
    callbackNote_->setEnabled(!ds);
    minDelay_->setEnabled(ds);
    // Depends on the callback box too, which is why its toggling also runs this method.
    accurate_->setEnabled(!ds && !callback_->isChecked());
}

void TConfigForm::ExportFormatOrRateEdited() {
    const std::optional<int> preset =
        DerivePreset(exportFormat_->currentIndex(), exportFrequency_->currentText().toStdString());
    // No preset derived: the box keeps the one it shows.
    if (!preset) return;
    // Showing the derived preset is not an edit of its own; the change of format or rate has
    // already been reported to Changed.
    const QSignalBlocker blocker(preset_);
    preset_->setCurrentIndex(*preset);
}

void TConfigForm::PresetChosen(int preset) {
    // The user-defined entry has no format or rate to fill in, so both boxes stay as they are.
    if (preset <= UserDefinedPreset || preset >= static_cast<int>(QualityPresets.size())) return;
    const QualityPreset& p = QualityPresets[static_cast<std::size_t>(preset)];
    // Both boxes set with their handlers detached: the preset stays as chosen.
    const QSignalBlocker format(exportFormat_);
    const QSignalBlocker frequency(exportFrequency_);
    exportFormat_->setCurrentIndex(p.formatLine);
    const int line = FrequencyLineOf(p.rate);
    exportFrequency_->setCurrentIndex(line);
    exportFrequency_->setEditText(exportFrequency_->itemText(line));
    // The blocked boxes report nothing, and choosing the same preset again emits no index change,
    // so the edit is reported here.
    Changed();
}

void TConfigForm::Changed() {
    if (!loading_) applyb_->setEnabled(true);
}

void TConfigForm::Apply() {
    ApplyChanges(0);
}

// Applies what differs between the widgets and shown_. The extra bits force further changes into
// the plan, for a caller whose settings changed without an edit in the dialog.
void TConfigForm::ApplyChanges(u8 extra) {
    UiHooks& hooks = ui();
    hooks.busy(true);
    const OptionsRecord edited = Edited();
    // The plan must be made while shown_ still holds the previous state; the edited record
    // replaces it further down, so that the next Apply starts from there.
    ApplyPlan plan = MakeApplyPlan(edited, shown_);
    plan.changes |= extra;
    ApplyOptions(edited, plan);
    if (TQV2Form* form = Form()) {
        form->ClearStatusText();
        form->PatternWindowFrame().StatusPanel(2).clear();
    }
    RefreshWindows(plan.changes);
    shown_ = edited;
    applyb_->setEnabled(false);
    hooks.busy(false);
}

void TConfigForm::Load() {
    ReloadConfiguration();
    // This makes shown_ equal to the widgets, so a comparison would find nothing to do; that is
    // why all changes are then passed explicitly.
    Loading();
    // The configuration read may change everything the windows show.
    ApplyChanges(AllChanges);
}

void TConfigForm::Save() {
    // Puts the edits into the program's settings before these are saved.
    Apply();
    SaveConfiguration();
}

void TConfigForm::MidiKey(int key) {
    // A key is taken just while the function key list has the focus on the visible MIDI page, so
    // playing at other times does not reassign anything.
    if (!isVisible() || pages_->currentIndex() != MidiPage || !functionKeys_->hasFocus()) return;
    QTreeWidgetItem* item = functionKeys_->currentItem();
    // Accepts 120 notes, ten octaves, from LowestNoteName on; a key outside them leaves the
    // assignment alone.
    if (item == nullptr || key < LowestNoteName || key > LowestNoteName + 119) return;
    const int row = functionKeys_->indexOfTopLevelItem(item);
    if (row < 0 || row >= FunctionKeyRows) return;
    // At once: Cancel does not take it back.
    KeyboardFunctions[row] = static_cast<u8>(key);
    item->setText(1, Q(NoteName(key).view()));
}

void TConfigForm::ShowLoweredGain() {
    if (!isVisible()) return;
    // The program lowered the gain, not the user, so Apply must not become enabled.
    const QSignalBlocker blocker(gain_);
    gain_->setValue(std::min<int>(Amplification, MaxGain));
    // Takes the new value as already applied. If the gain drops from 100 to 80, both sides hold 80
    // and the next Apply sees no difference.
    shown_.gain = gain_->value();
}

void TConfigForm::changeEvent(QEvent* event) {
    ModalDialogBase::changeEvent(event);
    // Both tests are needed: the flag means that the dialog is on screen and is the active window.
    if (event->type() == QEvent::ActivationChange) OptionsDialogActive.store(isVisible() && isActiveWindow());
}

void TConfigForm::hideEvent(QHideEvent* event) {
    ModalDialogBase::hideEvent(event);
    // Clears the flag on hiding without relying on an activation change to follow.
    OptionsDialogActive.store(false);
}

void MakeConfigForm(QWidget& mainWindow) {
    configForm.Make(mainWindow);
}

void DestroyConfigForm() {
    configForm.Destroy();
}

// Null while no dialog exists; the callers above test for it.
TConfigForm* ConfigForm() {
    return configForm.get();
}

} // namespace qv2
