// The export dialog's handlers: each showing fills the controls from the settings; the quality, position and
// file controls follow each other; Close and Export store.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <filesystem>

#include "core/audio_settings.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/cp1252.h"
#include "core/export_settings.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/system_reasons.h"
#include "core/text_routines.h"
#include "core/user_texts.h"
#include "formats/samples/sample_registry_link.h"
#include "ui/main/header/up_down.h"
#include "ui/main/input/activation.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/export/export_form.h"
#include "ui/windows/export/logic/export_estimate.h"
#include "ui/windows/export/logic/export_file.h"
#include "ui/windows/export/summary_form.h"
#include "ui/windows/shared/logic/export_quality.h"

namespace qv2 {

namespace {

// A song length of 0 counts as 1, so All gives the range 0..0 instead of one that ends at -1.
SongPositions songPositions() {
    return {std::max<int>(SongLength, 1), CurPosition, LoopStartPosition.load(), LoopEndPosition.load()};
}

} // namespace

// Wires the controls to their handlers. The Qt change signals used here also fire when code
// changes a control, so the methods that write to a control block its signals unless they want the
// handler to run.
void TBuildForm::connectHandlers() {
    connect(presetc_, &QComboBox::currentIndexChanged, this, &TBuildForm::presetChosen);
    connect(formatc_, &QComboBox::currentIndexChanged, this, [this] { derivePreset(); });
    connect(frequencyc_, &QComboBox::editTextChanged, this, [this] { derivePreset(); });
    connect(gaint_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text that gives no positive number leaves the up-down at its last gain, which showGain
        // writes back once editing finishes.
        if (const s32 gain = DigitsToInt(text.toStdString()); gain > 0) gains_->setPosition(gain);
    });
    // A gain the edit refused or took within its range shows as what will be stored.
    connect(gaint_, &QLineEdit::editingFinished, this, &TBuildForm::showGain);
    // Setting this edit's text from code runs positionTyped too: one edit pulls the other that
    // way, while setRange blocks it.
    connect(fromt_, &QLineEdit::textChanged, this, [this] { positionTyped(PositionEdit::From); });
    connect(tot_, &QLineEdit::textChanged, this, [this] { positionTyped(PositionEdit::To); });
    connect(froms_, &UpDown::stepped, this, &TBuildForm::upDownClicked);
    connect(tos_, &UpDown::stepped, this, &TBuildForm::upDownClicked);
    // idClicked reports clicks and not setChecked, so code can select a range button without
    // rangeChosen running. The button ids must equal the RangeChoice values for the cast to hold.
    connect(ranges_, &QButtonGroup::idClicked, this,
            [this](int id) { rangeChosen(static_cast<RangeChoice>(id)); });
    connect(wavefile_, &QLineEdit::textChanged, this, &TBuildForm::fileChanged);
    connect(trackl_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const ActivationKeeper keeper;
        trackMenu_->exec(trackl_->viewport()->mapToGlobal(at));
    });
    connect(browseb_, &QPushButton::clicked, this, &TBuildForm::Browse);
    connect(summaryb_, &QPushButton::clicked, this, &TBuildForm::ShowSummary);
    connect(resetb_, &QPushButton::clicked, this, &TBuildForm::Reset);
    connect(helpb_, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(exportb_, &QPushButton::clicked, this, &TBuildForm::Export);
    connect(closeb_, &QPushButton::clicked, this, &TBuildForm::CloseKeeping);
    // Leaves without StoreExportChoices, so ticks, gain, format and range stay unstored. A file
    // name that fits is already in ExportSettings by then, because fileChanged stores it on each
    // edit.
    connect(cancelb_, &QPushButton::clicked, this, [this] { done(0); });
}

// Fills the controls from the song and the stored settings. The preset comes after format and
// frequency because it is derived from them, and the estimate comes last because it reads
// positions, format and frequency together.
void TBuildForm::Loading() {
    trackEntries_ = ExportTrackEntries();
    trackl_->clear();
    for (const ExportTrackEntry& e : trackEntries_) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.caption), trackl_); // owned by the list
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
    }
    {
        // textChanged is emitted only when the text differs from the last showing, so it is
        // blocked here and the handler is called directly below. That way it runs exactly once,
        // even for an unchanged name.
        const QSignalBlocker block(wavefile_);
        wavefile_->setText(QString::fromStdString(ExportSettings.FileName.str()));
    }
    fileChanged(wavefile_->text());
    infoc_->setChecked(ExportSettings.SaveSummary != 0);

    const int last = std::max<int>(SongLength, 1) - 1;
    froms_->setRange(0, last);
    tos_->setRange(0, last);
    const PositionRange range =
        ShownRange(ExportSettings.FromPosition, ExportSettings.ToPosition, SongLength);
    setRange(range);
    // The button is worked out from the clipped range, the one the edits show. Checking it does
    // not set the range again.
    rangeButton(RangeChoiceOf(range, songPositions())).setChecked(true);

    gains_->setPosition(ExportSettings.Gain);
    showGain();
    {
        const QSignalBlocker block(mixc_);
        mixc_->setCurrentIndex(ExportMixingLineOf(mixingLines_, ExportSettings.MixingMethod));
    }
    showFrequency(ExportSettings.SampleRate);
    const int format = ExportFormatLineOf(ExportSettings.BytesPerSample, ExportSettings.Channels);
    // A stored sample size and channel count that no line of the list has shows as the default
    // line.
    showFormat(format >= 0 ? format : DefaultExportFormatLine);
    derivePreset();
    // Needed although derivePreset ends with the same call: it returns early when no preset can be
    // derived, and setRange made its estimate before format and frequency were filled in.
    showEstimate();
    wavefile_->setFocus();
    wavefile_->selectAll();
}

// Writes the up-down's gain into the edit, replacing text that was refused or that differs from
// the gain held.
void TBuildForm::showGain() {
    const QString stored = QString::number(gains_->position());
    // setText would move the cursor and clear the undo history, so an edit that already shows the
    // gain is left alone.
    if (gaint_->text() == stored) return;
    const QSignalBlocker block(gaint_);
    gaint_->setText(stored);
}

// Shows a rate as its list line, or as free text when the list has none. Signals are blocked so
// that derivePreset does not run here; callers do that once their controls are consistent.
void TBuildForm::showFrequency(u32 rate) {
    const QSignalBlocker block(frequencyc_);
    const int line = FrequencyLineOf(rate);
    // Must come before setEditText: changing the index rewrites the edit text, and index -1 clears
    // it.
    frequencyc_->setCurrentIndex(line);
    if (line < 0) frequencyc_->setEditText(QString::fromStdString(FrequencyText(rate)));
}

void TBuildForm::showFormat(int line) {
    const QSignalBlocker block(formatc_);
    formatc_->setCurrentIndex(line);
}

// Sets format and frequency from the preset. Both setters block signals, so derivePreset never
// sees the new format paired with the old rate and cannot move the preset list back. Index 0, or
// -1 for no selection, changes neither control and only refreshes the estimate.
void TBuildForm::presetChosen(int preset) {
    if (preset > 0 && preset < static_cast<int>(QualityPresets.size())) {
        showFormat(QualityPresets[preset].formatLine);
        showFrequency(QualityPresets[preset].rate);
    }
    showEstimate();
}

// The opposite direction of presetChosen: selects the preset that belongs to the current format
// and frequency text. When none can be derived, the preset list and the estimate stay as they
// were.
void TBuildForm::derivePreset() {
    const std::optional<int> preset =
        DerivePreset(formatc_->currentIndex(), frequencyc_->currentText().toStdString());
    if (!preset) return;
    {
        // Without the block, presetChosen would run and could overwrite the format or rate the
        // user has just set.
        const QSignalBlocker block(presetc_);
        presetc_->setCurrentIndex(*preset);
    }
    showEstimate();
}

void TBuildForm::showEstimate() {
    const int frameBytes = ExportFileFrameBytes(formatc_->currentIndex());
    // Text that gives no usable rate falls back to the stored one, the same rate
    // StoreExportChoices would keep, so the estimate matches what is exported.
    const u32 rate =
        StoredExportRate(frequencyc_->currentText().toStdString()).value_or(ExportSettings.SampleRate);
    const std::optional<ExportEstimate> estimate =
        EstimateExport(froms_->position(), tos_->position(), rate, frameBytes);
    QString text;
    // Without an estimate, as when the last position lies below the first, the memo is emptied.
    if (estimate) {
        const auto lines = EstimateLines(*estimate);
        text = QString::fromStdString(lines[0] + "\n" + lines[1] + "\n" + lines[2]);
    }
    sizet_->setPlainText(text);
}

// Takes a typed position into its up-down, limited to the song, without rewriting the text being
// typed.
void TBuildForm::positionTyped(PositionEdit edit) {
    const bool from = edit == PositionEdit::From;
    UpDown* upDown = from ? froms_ : tos_;
    upDown->setPosition(ReadPositionEdit((from ? fromt_ : tot_)->text().toStdString(), edit, SongLength));
    rangeButton(RangeChoice::Range).setChecked(true); // a typed range is the user's own
    // With 3 as the last position, typing 05 as the first pulls the other edit to "05". Its
    // handler then runs this method once more, finds 5..5 in order, pulls nothing and shows the
    // estimate.
    const std::optional<int> pulled = PulledPosition(edit, {froms_->position(), tos_->position()});
    if (pulled)
        (from ? tot_ : fromt_)->setText(QString::fromStdString(PositionText(*pulled))); // runs its handler
    else
        showEstimate();
}

// A step makes the range the user's own, even if it lands on one that another button would set.
void TBuildForm::upDownClicked() {
    rangeButton(RangeChoice::Range).setChecked(true);
}

// Range itself sets nothing, so the positions stay as they stand.
void TBuildForm::rangeChosen(RangeChoice choice) {
    if (choice == RangeChoice::Range) return;
    const PositionRange r = RangeOfChoice(choice, songPositions(), {froms_->position(), tos_->position()});
    // Loop or current positions may reach past the song's end and are clipped: with 16 positions,
    // a loop 4..40 shows as 4..15.
    setRange(ShownRange(r.from, r.to, SongLength));
}

// Sets both up-downs and both edits together. The edits are blocked because positionTyped would
// check the Range button and so undo the choice of All, Pattern or Loop that led here.
void TBuildForm::setRange(const PositionRange& range) {
    froms_->setPosition(range.from);
    tos_->setPosition(range.to);
    for (auto [edit, position] : {std::pair{fromt_, range.from}, std::pair{tot_, range.to}}) {
        const QSignalBlocker block(edit);
        edit->setText(QString::fromStdString(PositionText(position)));
    }
    showEstimate();
}

// Runs on each edit of the name and stores it at once, so ExportSettings.FileName holds the last
// text that fitted.
void TBuildForm::fileChanged(const QString& text) {
    // UTF-8 bytes are counted, not characters: an accented letter such as é takes two.
    const std::string name = text.toStdString();
    // A name longer than the record holds is never stored cut: Export stays disabled until it fits.
    const bool fits = name.size() <= decltype(ExportSettings.FileName)::Capacity;
    if (fits) ExportSettings.FileName = name;
    exportb_->setEnabled(fits && !name.empty());
    // Only the enabled state follows the extension; the tick stays. While an extension is half
    // typed and no format claims it, the box keeps its last state.
    if (const std::optional<bool> summary = SummaryEnabling(name)) infoc_->setEnabled(*summary);
}

void TBuildForm::Browse() {
    FileChoice choice;
    choice.title = Msg[MsgExportAs];
    choice.filter = FileFilters[FilterExport];
    choice.folder = SampleFolder.str();
    choice.name =
        ExportBrowseName(wavefile_->text().toStdString(), Cp1252ToUtf8(ModuleTitle.view()), Msg[MsgUntitled]);
    const std::optional<std::string> chosen = prompter().saveFile(choice);
    // Setting the text runs fileChanged, which stores the name and updates Export. A cancelled
    // dialog leaves the edit untouched.
    if (chosen) wavefile_->setText(QString::fromStdString(WithExportExtension(*chosen)));
}

// Brings back only mixing method, frequency and format from the preferences; tracks, gain,
// positions and file name stay. Nothing is stored until Close or Export.
void TBuildForm::Reset() {
    {
        const QSignalBlocker block(mixc_);
        mixc_->setCurrentIndex(ExportMixingLineOf(mixingLines_, PrefMixingMethod));
    }
    // A negative preference is raised to 0 before the cast; -1 would otherwise become 4294967295.
    showFrequency(static_cast<u32>(std::max(PrefFrequency, 0)));
    const int format = ExportFormatLineOf(PrefBytesPerSample, PrefChannels);
    showFormat(format >= 0 ? format : DefaultExportFormatLine);
    derivePreset();
}

// Reads the controls into a plain record and changes nothing itself; StoreExportChoices applies
// the limits.
ExportChoices TBuildForm::choices() const {
    ExportChoices c;
    c.tracks = trackEntries_;
    // Rows and entries match by index because Loading fills both in the same order; the second
    // bound guards against a list longer than the entries.
    for (int i = 0; i < trackl_->count() && i < static_cast<int>(c.tracks.size()); ++i)
        c.tracks[static_cast<std::size_t>(i)].ticked = trackl_->item(i)->checkState() == Qt::Checked;
    c.gain = gains_->position();
    c.formatLine = std::max(formatc_->currentIndex(), 0);
    c.frequencyText = frequencyc_->currentText().toStdString();
    const int line = mixc_->currentIndex();
    // The list holds only some of the methods, so the line is translated to its method index. -1
    // means no selection and keeps the stored method.
    c.mixingMethod =
        line >= 0 && line < static_cast<int>(mixingLines_.size()) ? mixingLines_[line].method : -1;
    c.saveSummary = infoc_->isChecked();
    c.from = froms_->position();
    c.to = tos_->position();
    return c;
}

void TBuildForm::CloseKeeping() {
    StoreExportChoices(choices());
    done(7);
}

// Completes the name, checks that it can be written, asks about overwriting, and only then stores
// the choices. A refusal at any step keeps the dialog open with the other choices unstored.
void TBuildForm::Export() {
    // A name no export format claims gets the first one's extension, as the edit then shows; a folder's
    // name stays, to be refused below.
    std::error_code error;
    // A copy is needed because the setText below runs fileChanged, which overwrites
    // ExportSettings.FileName.
    const std::string typed = ExportSettings.FileName.str();
    if (const std::string named = WithExportExtension(typed);
        named != typed && !std::filesystem::is_directory(typed, error))
        wavefile_->setText(QString::fromStdString(named)); // stores it, or disables Export when too long
    // Checked again here because the added extension may have made the name too long, in which
    // case the setting still holds the shorter name.
    if (!exportb_->isEnabled()) return;
    const std::string name = ExportSettings.FileName.str();
    // A folder or a name that cannot be written is said before anything is asked.
    if (const int cause = ExportFileError(name); cause != 0) {
        prompter().error(MessageWithReason(MsgWith(MsgUnableToCreate, name), SystemReasonText(cause)));
        wavefile_->setFocus();
        return;
    }
    // The write check removes a file it had to create, so a new name does not lead to the
    // overwrite question.
    if (Options[OptConfirmOverwrite] != 0 && std::filesystem::exists(name, error) &&
        !prompter().askYesNo(MsgWith(MsgConfirmOverwrite, name))) {
        wavefile_->setFocus();
        return;
    }
    StoreExportChoices(choices());
    done(6);
}

void TBuildForm::ShowSummary() {
    if (summary_ != nullptr) summary_->Run();
}

// Applies an item of the track popup to the whole list: 0 ticks all, 1 none, 2 inverts, and the
// remaining one ticks the active tracks. Only the ticks change here.
void TBuildForm::TrackMenuItem(int item) {
    for (int i = 0; i < trackl_->count(); ++i) {
        QListWidgetItem* entry = trackl_->item(i);
        bool on = entry->checkState() == Qt::Checked;
        switch (item) {
        case 0: on = true; break;
        case 1: on = false; break;
        case 2: on = !on; break;
        default:
            // A row without an entry has no track to ask about and keeps its tick.
            if (i < static_cast<int>(trackEntries_.size()))
                on = ExportTrackActive(trackEntries_[static_cast<std::size_t>(i)].track);
            break;
        }
        entry->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// The numbers follow the order of ToolButtons: play, stop, previous, next. Stepping stops at both
// ends of the song: with 16 positions, next does nothing at 15.
void TBuildForm::ToolButton(int button) {
    switch (button) {
    case 0: StartPlay(1); break;
    case 1: StopPlay(); break;
    case 2:
        if (CurPosition > 0) Entries().header->StepPosition(-1);
        break;
    default:
        if (CurPosition + 1 < SongLength) Entries().header->StepPosition(1);
        break;
    }
}

} // namespace qv2
