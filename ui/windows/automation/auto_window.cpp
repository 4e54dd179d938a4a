/*
 * Builds the automation window and keeps its controls in step with the global pattern, track and
 * slot. Input from the strip, list, check box, menu, keys or title changes that state first; the
 * list, box, value edit and title are then refreshed from it. The list's row and AutomationSlot
 * are separate: a row may name a parameter without an envelope, and then no slot is edited. Point
 * selection belongs to one envelope, so it is dropped before another is shown. The play position
 * arrives on its own path, through DisplayStep.
 */
#include "ui/windows/automation/auto_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/config_state.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "core/user_texts.h"
#include "engine/track_fx/track_effects.h"
#include "ui/main/input/scan_codes.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/windows/automation/auto_box.h"
#include "ui/windows/automation/auto_strip.h"
#include "ui/windows/automation/logic/auto_edits.h"
#include "ui/windows/automation/logic/auto_geometry.h"
#include "ui/windows/mixer/logic/mixer_popups.h"
#include "ui/windows/mixer/popup_items_menu.h"
#include "ui/windows/shared/registry_text.h"
#include "ui/windows/shared/ui_text.h"

namespace qv2 {
namespace {

constexpr int AutomationHelpContext = 26;
constexpr int SidePanelWidth = 170;
constexpr int TitleRowHeight = 20;

enum Scan : u8 { ScanTab = 15, ScanX = 45, ScanC = 46, ScanV = 47 };
constexpr int MsgDeleteAutomation = 28; // "Delete automation ?"

} // namespace

TAutoForm::TAutoForm(QWidget* mainWindow)
    : ToolWindowBase(mainWindow, {ToolWindow::Automation, AutomationHelpContext}) {
    setObjectName(QStringLiteral("AutoForm"));
    // A Language of 1 is English; the checks in this file treat any other value as French.
    setWindowTitle(Language == 1 ? QStringLiteral("Automation") : QStringLiteral("Automatisation"));
    setMinimumSize(384, 128);
    // Every child below is owned by this window through its layouts.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 4);
    outer->setSpacing(2);
    menuBar_ = new QMenuBar(this);
    outer->setMenuBar(menuBar_);
    strip_ = new AutomationStrip(this);
    outer->addWidget(strip_);
    auto* titleRow = new QWidget(this);
    titleRow->setFixedHeight(TitleRowHeight);
    line_ = new QLabel(titleRow);
    // The title row has no layout, so both children are placed by hand: the label ends 8 pixels
    // before TitleX, where the title begins.
    line_->setGeometry(0, 2, TitleX - 8, 16);
    title_ = new AutomationTitle(titleRow);
    title_->move(TitleX, 2);
    outer->addWidget(titleRow);
    auto* body = new QHBoxLayout;
    box_ = new AutomationBox(this);
    body->addWidget(box_, 1);
    auto* side = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setFixedWidth(SidePanelWidth);
    enabled_ = new QCheckBox(this);
    value_ = new QLineEdit(this);
    value_->setFixedWidth(SidePanelWidth);
    side->addWidget(list_, 1);
    side->addWidget(enabled_);
    side->addWidget(value_);
    body->addLayout(side);
    outer->addLayout(body, 1);
    BuildMenu();
    ApplyLanguage();

    // Connected last, because the handlers use the list, box, title and value edit together and
    // need them all to exist.
    strip_->onTrack = [this](int track) { SelectTrack(track); };
    title_->onClick = [this](Qt::MouseButton b, QPoint at) { TitleClick(b, at); };
    title_->onDoubleClick = [this] { TitleDoubleClick(); };
    box_->onValueShown = [this](s32 v) { ShowValue(v); };
    box_->onEdited = [this] { AfterEdit(); };
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ListChanged(); });
    // Uses clicked rather than toggled, so that only the user switches a slot: setChecked, called
    // when the list is filled or its row changes, does not emit clicked.
    connect(enabled_, &QCheckBox::clicked, this, [this](bool on) { SetEnabled(on); });
    connect(value_, &QLineEdit::editingFinished, this, [this] { ValueEntered(); });
    SetWindowKeyHandler(
        this, [this](u8 scan, KeyModifiers mods) { return AutomationKey(scan, mods.ctrl, mods.shift); });
    list_->installEventFilter(this);
    AutomationPattern = CurPattern;
}

TAutoForm::~TAutoForm() {
    // The handler holds a pointer to this window, so it is taken away before anything else goes.
    SetWindowKeyHandler(this, nullptr);
    list_->removeEventFilter(this);
    // The children outlive this object's part of the destruction: an edit that loses the focus as it goes
    // must not call back into it.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TAutoForm::DefaultPlacement() {
    resize(640, 360);
}

void TAutoForm::BuildMenu() {
    menu_ = menuBar_->addMenu(QString());
    // Actions are stored in the order they are added, and ApplyLanguage and EnableMenu index their
    // arrays by that order. A command inserted here needs an entry at the same position in both
    // text arrays and in the enable array.
    const auto add = [this](std::function<void()> run) {
        QAction* a = menu_->addAction(QString());
        connect(a, &QAction::triggered, this, std::move(run));
        actions_.push_back(a);
        return a;
    };
    add([this] { LoadEnvelope(); });
    add([this] { SaveEnvelope(); });
    menu_->addSeparator();
    add([this] { CutEnvelope(); });
    add([this] { CopyEnvelope(); });
    add([this] { PasteEnvelope(); });
    menu_->addSeparator();
    add([this] { ScaleEnvelope(); });
    presets_ = menu_->addMenu(Tr({"Préréglages", "Presets"}));
    const std::pair<UiText, AutomationPreset> presets[] = {
        {{"Fondu entrant linéaire", "Linear Fadein"}, AutomationPreset::LinearIn},
        {{"Fondu sortant linéaire", "Linear Fadeout"}, AutomationPreset::LinearOut},
        {{"Fondu entrant logarithmique", "Logarithmic Fadein"}, AutomationPreset::LogIn},
        {{"Fondu sortant logarithmique", "Logarithmic Fadeout"}, AutomationPreset::LogOut},
    };
    for (const auto& [name, preset] : presets) {
        // Captured by value, since the presets array is local and gone by the time an action
        // fires.
        const AutomationPreset p = preset;
        connect(presets_->addAction(Tr(name)), &QAction::triggered, this, [this, p] { Preset(p); });
    }
    // The enabled states are worked out as the menu opens, so edits and selection changes need not
    // keep them up to date.
    connect(menu_, &QMenu::aboutToShow, this, [this] { EnableMenu(); });
}

void TAutoForm::ApplyLanguage() {
    const bool english = Language == 1;
    menu_->setTitle(english ? QStringLiteral("&Envelope") : QStringLiteral("&Enveloppe"));
    const char* const englishTexts[] = {"Load...",      "Save...",       "Cut\tCtrl+X",
                                        "Copy\tCtrl+C", "Paste\tCtrl+V", "Scale"};
    const char* const frenchTexts[] = {"Charger...",     "Sauver sous...", "Couper\tCtrl+X",
                                       "Copier\tCtrl+C", "Coller\tCtrl+V", "Homothétie"};
    for (std::size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->setText(QString::fromUtf8(english ? englishTexts[i] : frenchTexts[i]));
    enabled_->setText(english ? QStringLiteral("Enabled") : QString::fromUtf8("Activé"));
}

void TAutoForm::EnableMenu() {
    // Load and Paste can fill a slot that has no envelope, so they are judged by the target slot,
    // which falls back to the list's row. Save, Cut, Copy and Scale need an envelope already being
    // edited and are judged by AutomationSlot.
    const AutomationCommands target =
        AllowedAutomationCommands(AutomationPattern, AutomationTrack, TargetSlot(), box_->ScaleMode());
    const AutomationCommands edited =
        AllowedAutomationCommands(AutomationPattern, AutomationTrack, AutomationSlot, box_->ScaleMode());
    const bool enables[] = {target.load, edited.save, edited.cut, edited.copy, target.paste, edited.scale};
    for (std::size_t i = 0; i < actions_.size(); ++i) actions_[i]->setEnabled(enables[i]);
    presets_->setEnabled(TargetSlot() != NoSlot && !box_->ScaleMode());
}

void TAutoForm::changeEvent(QEvent* event) {
    ToolWindowBase::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ApplyColors();
}

void TAutoForm::showEvent(QShowEvent* event) {
    ToolWindowBase::showEvent(event);
    // The song may have moved on while the window was hidden, so everything is read again,
    // beginning with the current pattern.
    SetupEnvelopeRange();
    FillParamList();
    strip_->Redraw();
    RedrawEnvelope(true);
    ShowTitle();
}

void TAutoForm::Activated(bool active) {
    if (active) ReleaseFocus();
}

// ---- Track, pattern and slot ----

void TAutoForm::ApplySlotRule() {
    const int p = AutomationPattern % MaxPatterns;
    // The slot kept from the previous track or pattern may not be in the new mask, so it is
    // settled again from that mask whenever either of them changes.
    AutomationSlot = SlotAfterSync(AutomationMask[p][AutomationTrack % NumTrackEntries], AutomationSlot);
}

void TAutoForm::SelectTrack(int track) {
    if (track < 0 || track >= AutomationTrackCount) return;
    // Both must match: AutomationTrack is a global that may already hold this track before the
    // window has shown it, and then the full refresh below is still needed.
    if (track == AutomationTrack && shownTrack_ == track) return;
    AutomationTrack = static_cast<u16>(track);
    shownTrack_ = track;
    AutomationPattern = CurPattern;
    const int p = AutomationPattern;
    // Envelopes listed in the mask without a block: an empty block for them.
    if (AutomationMask[p][track] != 0 && AutomationData[p][track] == nullptr &&
        EnsureAutomationBlock(p, track) != nullptr)
        AutomationEffect[p][track] = track < NumMixTracks ? TrackSettings[track].EffectSlot : 0;
    // The selected point and the Scale frame belong to the old envelope, so both go before the
    // slot changes.
    box_->Deselect();
    box_->LeaveScaleMode();
    ApplySlotRule();
    SetupEnvelopeRange();
    strip_->Redraw();
    RedrawEnvelope(true);
    FillParamList();
    ShowTitle();
}

void TAutoForm::SyncToCurrentPattern() {
    // Unlike SelectTrack this has no early return, so a call with an unchanged pattern still
    // refreshes the list, box and title.
    AutomationPattern = CurPattern;
    box_->Deselect();
    box_->LeaveScaleMode();
    ApplySlotRule();
    SetupEnvelopeRange();
    FillParamList();
    RedrawEnvelope(true);
    ShowTitle();
}

void TAutoForm::SetupEnvelopeRange() {
    // Only moves the window to the current pattern. Value limits are not stored here; they are
    // fetched with RangeOf where they are needed.
    AutomationPattern = CurPattern;
}

void TAutoForm::Relayout() {
    strip_->Redraw();
}

void TAutoForm::ApplyColors() {
    strip_->Redraw();
    // Not a full redraw: the envelope has not changed, so the selected point's value need not be
    // shown again.
    RedrawEnvelope(false);
    ShowTitle();
}

void TAutoForm::RefreshEffect() {
    FillParamList();
    RedrawEnvelope(true);
    ShowTitle();
}

void TAutoForm::RedrawEnvelope(bool full) {
    box_->Redraw(full);
    // The value edit belongs to the selected point, so it is emptied when there is none.
    if (box_->Selected() < 0) value_->clear();
}

// ---- Parameter list and "Enabled" ----

u8 TAutoForm::ListedSlot() const {
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(params_.size()) ? params_[static_cast<std::size_t>(row)].slot
                                                              : NoSlot;
}

u8 TAutoForm::TargetSlot() const {
    // The list's row counts only when nothing is edited. That happens after picking a parameter
    // that is not switched on: ListChanged sets AutomationSlot to NoSlot while the row still names
    // the parameter.
    return AutomationSlot != NoSlot ? AutomationSlot : ListedSlot();
}

void TAutoForm::FillParamList() {
    const int p = AutomationPattern % MaxPatterns;
    const int t = AutomationTrack % NumTrackEntries;
    // Remembered here because clearing the list loses the current row.
    const int previous = list_->currentRow();
    params_ = ParameterList(p, t);
    const u32 mask = AutomationMask[p][t];
    // Clearing and refilling would otherwise emit currentRowChanged, and ListChanged would
    // overwrite AutomationSlot, drop the selection and leave the Scale tool.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const ParamEntry& e : params_) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.name), list_); // owned by the list
        QFont f = item->font();
        f.setBold((mask & (1u << e.slot)) != 0);
        item->setFont(f);
    }
    // Keeps the old row where it still fits: with 5 parameters, row 7 becomes 4, and -1 (no row)
    // becomes 0.
    int row = std::clamp(previous, 0, static_cast<int>(params_.size()) - 1);
    // The edited slot's row wins over the old one. If no entry has that slot, as when nothing is
    // edited, the loop finds nothing and the clamped row stays.
    if (params_[static_cast<std::size_t>(row)].slot != AutomationSlot)
        for (std::size_t i = 0; i < params_.size(); ++i)
            if (params_[i].slot == AutomationSlot) row = static_cast<int>(i);
    list_->setCurrentRow(row);
    const QSignalBlocker blockBox(enabled_);
    // Depends on the row set just above: the check box describes the listed parameter, which need
    // not be the edited one.
    enabled_->setChecked((mask & (1u << ListedSlot())) != 0);
}

void TAutoForm::ListChanged() {
    const u8 slot = ListedSlot();
    const u32 mask = AutomationMask[AutomationPattern % MaxPatterns][AutomationTrack % NumTrackEntries];
    // NoSlot is ruled out before the shift, as it is not a bit position in the mask.
    const bool on = slot != NoSlot && (mask & (1u << slot)) != 0;
    {
        const QSignalBlocker block(enabled_);
        enabled_->setChecked(on);
    }
    // Picking a row edits it only if its mask bit is set. With mask 5 (bits 0 and 2), slot 2
    // becomes the edited one, while slot 1 leaves nothing edited and the box without an envelope.
    AutomationSlot = on ? slot : NoSlot;
    box_->Deselect();
    box_->LeaveScaleMode();
    RedrawEnvelope(true);
}

void TAutoForm::SetEnabled(bool on) {
    const u8 slot = ListedSlot();
    const int p = AutomationPattern;
    const int t = AutomationTrack;
    if (slot != NoSlot) {
        if (on) {
            // If enabling is refused, nothing is edited, and FillParamList below sets the clicked
            // check box back from the mask.
            AutomationSlot = EnableAutomationSlot(p, t, slot) ? slot : NoSlot;
        } else if (DisableAutomationSlot(p, t, slot)) {
            // Asked only when DisableAutomationSlot returns true. Yes frees the whole block; no
            // switches the slot on again and leaves AutomationSlot as it was.
            if (prompter().askYesNo(Msg[MsgDeleteAutomation])) {
                FreeAutomationBlock(p, t);
                AutomationSlot = NoSlot;
            } else {
                RestoreAutomationSlot(p, t, slot);
            }
        } else {
            AutomationSlot = NoSlot;
        }
    }
    box_->Deselect();
    FillParamList();
    RedrawEnvelope(true);
    ShowTitle();
    ReleaseFocus();
}

// ---- Title ----

void TAutoForm::ShowTitle() {
    const int t = AutomationTrack % NumTrackEntries;
    if (t == MasterTrack) {
        title_->SetText(QString(), false); // the master has no track effect
        return;
    }
    // The name is that of the effect automated in this pattern, while the colour follows the
    // track's own effect switch.
    const TTrackEffect& fx = TrackEffects[AutomatedEffect(AutomationPattern, t)];
    title_->SetText(ShownRegistryText(fx.ShortName), TrackEffectEnabled[t] != 0);
}

void TAutoForm::TitleClick(Qt::MouseButton button, QPoint global) {
    const int track = AutomationTrack;
    // With the effect off, single clicks do nothing; TitleDoubleClick can still switch it on.
    // Tracks from NumMixTracks upward have no effect to open or choose.
    if (track >= NumMixTracks || TrackEffectEnabled[track] == 0) return;
    const int slot = AutomatedEffect(AutomationPattern, track);
    if (button == Qt::LeftButton) {
        // Set first, so that it already names this track while the effect's editor is being
        // opened.
        FXTrack = static_cast<u32>(track);
        if (TrackEffects[slot].Edit != nullptr) TrackEffects[slot].Edit(static_cast<u32>(track));
        return;
    }
    if (button != Qt::RightButton) return;
    // The mixer's effect popup for this track (its tag $100 + track): a choice sets the automated effect.
    const std::optional<int> choice =
        RunPopupItems(this, EffectPopupItems(track, slot, Language == 1), global);
    if (!choice) return;
    if (*choice == EffectSwitchItem) {
        // Always off: the popup opens only for a track whose effect is on, so the switch entry has
        // no other direction here.
        SetTrackEffectEnabled(static_cast<u8>(track), false);
    } else {
        // Changes the effect for this pattern and track alone; the track's own EffectSlot setting
        // is not touched.
        AutomationEffect[AutomationPattern % MaxPatterns][track] = static_cast<u32>(*choice);
    }
    RefreshEffect();
}

void TAutoForm::TitleDoubleClick() {
    const int track = AutomationTrack;
    if (track >= NumMixTracks) return;
    SetTrackEffectEnabled(static_cast<u8>(track), TrackEffectEnabled[track] == 0);
    RefreshEffect();
}

// ---- Value edit, play line, keys ----

void TAutoForm::ShowValue(s32 value) {
    const QSignalBlocker block(value_);
    value_->setText(QString::number(value));
}

void TAutoForm::ValueEntered() {
    // editingFinished also comes when the edit merely loses the focus, so there may be no point to
    // give the value to.
    if (box_->Selected() < 0) return;
    const SlotRange r = RangeOf(AutomationPattern, AutomationTrack, AutomationSlot);
    box_->SetSelectedValue(AutomationEditValue(value_->text().toStdString(), r.min, r.max));
}

void TAutoForm::AfterEdit() {
    const int p = AutomationPattern % MaxPatterns;
    const u32 mask = AutomationMask[p][AutomationTrack % NumTrackEntries];
    // An edit can change the mask but not the set of parameters, so only the fonts are updated and
    // the current row stays put. Row i of the list matches params_[i]; both lengths are checked.
    for (int i = 0; i < list_->count() && i < static_cast<int>(params_.size()); ++i) {
        QFont f = list_->item(i)->font();
        f.setBold((mask & (1u << params_[static_cast<std::size_t>(i)].slot)) != 0);
        list_->item(i)->setFont(f);
    }
}

void TAutoForm::DrawPlayCursor(bool eraseOnly) {
    const bool english = Language == 1;
    line_->setText((english ? QStringLiteral("Line ") : QStringLiteral("Ligne ")) +
                   QString::number(PlayRow.load()));
    // The line is drawn only while the playing pattern is the one shown. Otherwise -1 removes it,
    // though the row number above is still updated.
    const bool shows = !eraseOnly && PlayPattern.load() == AutomationPattern;
    box_->SetPlayLine(shows ? PlayLineX(PlayRow.load(), PlayTick.load(), Speed.load(),
                                        AutomationRows(AutomationPattern), box_->width())
                            : -1);
}

void TAutoForm::DisplayStep(int step) {
    if (step != 6 || !isVisible()) return;
    // When playback is stopped, this erases the play line but still refreshes the row number.
    DrawPlayCursor(PlayState.load() == PlayStopped);
}

bool TAutoForm::eventFilter(QObject* watched, QEvent* event) {
    // The window's keys pass to a focused control; the envelope's Ctrl+X, Ctrl+C and Ctrl+V stay the
    // envelope's while the parameter list has the focus (the list would copy its row's text instead).
    const QEvent::Type type = event->type();
    if (watched != list_ || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
        return ToolWindowBase::eventFilter(watched, event);
    auto& key = static_cast<QKeyEvent&>(*event);
    const Qt::KeyboardModifiers mods = key.modifiers();
    // Returning false lets the list handle the key itself. Alt is excluded because AltGr can
    // arrive as Ctrl+Alt.
    if (!mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier)) return false;
    const u8 scan = ScanCodeOf(key.nativeScanCode(), key.key(), mods.testFlag(Qt::KeypadModifier));
    if (scan != ScanX && scan != ScanC && scan != ScanV) return false;
    event->accept(); // a shortcut of the same keys gives way
    // The ShortcutOverride only claims the key; the command runs on the KeyPress, so one keystroke
    // runs it once.
    if (type == QEvent::KeyPress) AutomationKey(scan, true, mods.testFlag(Qt::ShiftModifier));
    return true;
}

bool TAutoForm::AutomationKey(u8 scan, bool ctrl, bool shift) {
    if (ctrl) {
        switch (scan) {
        // Reported as handled even when the command refuses, for example because no envelope is
        // being edited.
        case ScanX: CutEnvelope(); return true;
        case ScanC: CopyEnvelope(); return true;
        case ScanV: PasteEnvelope(); return true;
        default: return false;
        }
    }
    // Reached only without Ctrl, so Ctrl+Tab is not taken. Plain Tab changes the track, with Shift
    // deciding the direction.
    if (scan != ScanTab) return false;
    SelectTrack(NextAutomationTrack(AutomationTrack, !shift));
    return true;
}

} // namespace qv2
