/*
 * Builds the window and keeps its lists, check box and page in step with the song. A track choice
 * runs through TrackChanged, which sets FXTrack and passes the track's stored slot to
 * EffectChanged; a choice in the effect list enters EffectChanged as the user's own. EffectChanged
 * applies the slot, reads back what the track now holds, then shows the matching page and its
 * parameters. The lists and the check box are updated with their signals blocked, so showing a
 * state is not taken for input. Automated changes come in separately, as bits of FXChangedParams
 * that DisplayStep collects.
 */
#include "ui/windows/track_effects/fx_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config_state.h"
#include "core/song_state.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"
#include "ui/main/header/up_down.h"
#include "ui/main/input/activation.h"
#include "ui/windows/shared/registry_text.h"
#include "ui/windows/shared/system_fonts.h"
#include "ui/windows/shared/ui_text.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

constexpr int FxHelpContext = 25;
constexpr u32 AllParams = 0xFFFFFFFFu;

// The built-in effects' names (shown as the interface shows registry names), then the Common page.
constexpr std::array<const char*, FxPageCount - 1> PageNames = {
    "No effect", "Delay", "St. Delay", "Filter", "Flange", "Analog Filter", "Distortion"};

} // namespace

TFXForm::TFXForm(QWidget* mainWindow)
    : ToolWindowBase(mainWindow, {ToolWindow::TrackEffects, FxHelpContext}) {
    setObjectName(QStringLiteral("FXForm"));
    setWindowTitle(Language == 1 ? QStringLiteral("Track Effects") : QStringLiteral("Effets de piste"));
    setFont(SystemFont(SystemFontKind::Message));
    // Every child below is owned by this window through its layouts.
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left);
    trackLabel_ = new QLabel(this);
    left->addWidget(trackLabel_);
    auto* listRow = new QHBoxLayout;
    trackList_ = new QListWidget(this);
    trackList_->setFixedWidth(56);
    upDown_ = new UpDown(this);
    upDown_->setFixedHeight(36);
    listRow->addWidget(trackList_);
    listRow->addWidget(upDown_, 0, Qt::AlignTop);
    left->addLayout(listRow);

    auto* right = new QVBoxLayout;
    outer->addLayout(right, 1);
    auto* top = new QHBoxLayout;
    effectLabel_ = new QLabel(this);
    effectList_ = new QComboBox(this);
    effectList_->setMinimumWidth(180);
    enabled_ = new QCheckBox(this);
    automation_ = new QPushButton(
        Language == 1 ? QStringLiteral("Automation") : QStringLiteral("Automatisation"), this);
    top->addWidget(effectLabel_);
    top->addWidget(effectList_);
    top->addWidget(enabled_);
    top->addStretch(1);
    top->addWidget(automation_);
    right->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (int i = 0; i < FxPageCount; ++i) {
        QToolButton* b = new QToolButton(this);
        b->setText(i < FxPageCount - 1 ? ShownRegistryText(PageNames[static_cast<std::size_t>(i)])
                                       : Tr({"Commun", "Common"}));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        // The buttons show the page; a press reaches the window's background, which takes the focus away.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        pageButtons_[static_cast<std::size_t>(i)] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    right->addLayout(buttons);
    pages_ = new QStackedWidget(this);
    pages_->setFrameShape(QFrame::StyledPanel);
    pages_->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(pages_, 1);
    // Needs pages_, which is the parent of the pages it makes. The track list stays empty until
    // the first activation fills it.
    BuildPages();

    FillEffectList();
    connect(trackList_, &QListWidget::currentRowChanged, this, [this] { TrackChanged(); });
    // The row is set with signals blocked and TrackChanged is called by hand, so one step runs it
    // once, even if the row was current before.
    connect(upDown_, &UpDown::stepped, this, [this](int position) {
        const QSignalBlocker block(trackList_);
        trackList_->setCurrentRow(position);
        TrackChanged();
    });
    connect(effectList_, &QComboBox::activated, this, [this](int index) { ChooseEffectEntry(index); });
    // The clicked signal, unlike toggled, is not sent by setChecked, so only the user's click gets
    // here.
    connect(enabled_, &QCheckBox::clicked, this, [this](bool on) { EnabledClicked(on); });
    connect(automation_, &QPushButton::clicked, this, [this] { AutomationClicked(); });
    connect(pages_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PagePopup(pages_->mapToGlobal(at)); });
    ApplyLanguage();
    ShowPage(FxPage::NoEffect);
}

TFXForm::~TFXForm() {
    // The children outlive this object's part of the destruction: an edit that loses the focus as it goes
    // must not call back into it.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TFXForm::FillEffectList() {
    // Entries and list items share their positions: an index in the combo box is an index into
    // effectEntries_, and the slot is found there.
    effectEntries_ = FxEffectList();
    const QSignalBlocker block(effectList_);
    effectList_->clear();
    for (const FxListEntry& e : effectEntries_) effectList_->addItem(QString::fromStdString(e.text));
    // The registry may now hold another effect under the same slot number, so the Common page must
    // be set up again on its next use.
    commonSlot_ = -1;
}

void TFXForm::ApplyLanguage() {
    const bool english = Language == 1;
    trackLabel_->setText(english ? QStringLiteral("Track:") : QStringLiteral("Piste :"));
    effectLabel_->setText(english ? QStringLiteral("Effect:") : QStringLiteral("Effet :"));
    enabled_->setText(english ? QStringLiteral("Effect enabled") : QString::fromUtf8("Effet activé"));
}

QWidget* TFXForm::PageWidget(FxPage page) const {
    return pages_->widget(static_cast<int>(page));
}
QSlider* TFXForm::Bar(FxPage page, int param) const {
    const Control* c = Find(page, param);
    return c != nullptr ? c->bar : nullptr;
}
QLineEdit* TFXForm::Edit(FxPage page, int param) const {
    const Control* c = Find(page, param);
    return c != nullptr ? c->edit : nullptr;
}
QComboBox* TFXForm::Combo(FxPage page, int param) const {
    const Control* c = Find(page, param);
    return c != nullptr ? c->combo : nullptr;
}
// Looks only at parameter 0 of the page; the result is null when that control is missing or has no
// unit list.
QComboBox* TFXForm::DelayUnit(FxPage page) const {
    const Control* c = Find(page, 0);
    return c != nullptr ? c->unit : nullptr;
}

void TFXForm::changeEvent(QEvent* event) {
    ToolWindowBase::changeEvent(event);
    // The icons are pixmaps with the old colours painted in, so they must be drawn again.
    if (event->type() == QEvent::PaletteChange) BuildPictures();
}

// Activation: the track list again (drums first while on), FXTrack's entry (none: entry 0), the check box,
// the up-down, then the track change.
void TFXForm::Activated(bool active) {
    if (!active) return;
    RebuildTrackList();
    TrackChanged();
}

// Signals stay blocked, so FXTrack is not changed here; the caller must run TrackChanged
// afterwards to take over the row.
void TFXForm::RebuildTrackList() {
    trackEntries_ = FxTrackList();
    const QSignalBlocker block(trackList_);
    trackList_->clear();
    for (const FxListEntry& e : trackEntries_) trackList_->addItem(QString::fromStdString(e.text));
    MarkEnabledTracks();
    const int index = FxListIndex(trackEntries_, static_cast<int>(FXTrack));
    // FXTrack may no longer be listed, as with a drum track once the drum section is off. Row 0 is
    // then chosen, and the TrackChanged that follows moves FXTrack to it.
    trackList_->setCurrentRow(index >= 0 ? index : (trackEntries_.empty() ? -1 : 0));
    // An empty list would give an upper end of -1, so the range becomes 0..0 and the up-down is
    // disabled.
    upDown_->setRange(0, std::max<int>(static_cast<int>(trackEntries_.size()) - 1, 0));
    upDown_->setEnabled(!trackEntries_.empty());
}

// Takes the list's current row as the new track and shows everything that depends on it. With an
// empty list FXTrack keeps its value.
void TFXForm::TrackChanged() {
    if (trackEntries_.empty()) return;
    int row = trackList_->currentRow();
    if (row < 0) {
        row = 0;
        const QSignalBlocker block(trackList_);
        trackList_->setCurrentRow(0);
    }
    // The row is not the track number: with the eight drum tracks listed first, row 8 is song
    // track 0.
    FXTrack = static_cast<u32>(trackEntries_[static_cast<std::size_t>(row)].value);
    {
        const QSignalBlocker block(enabled_);
        enabled_->setChecked(TrackEffectEnabled[FXTrack] != 0);
    }
    // The track's own slot goes in as no user choice, so looking at a track whose effect is off
    // does not switch it on.
    EffectChanged(TrackSettings[FXTrack].EffectSlot, false);
    upDown_->setPosition(row);
}

void TFXForm::ChooseEffectEntry(int index) {
    if (index < 0 || index >= static_cast<int>(effectEntries_.size())) return;
    // Unused slots are left out of the list, so the slot comes from the entry and not from the
    // index.
    EffectChanged(effectEntries_[static_cast<std::size_t>(index)].value, true);
    ReleaseFocus();
}

void TFXForm::EffectChanged(int slot, bool userChoice) {
    if (FXTrack >= NumMixTracks) return;
    // A change notice raised by the call below would otherwise run RefreshEffectViews,
    // TrackChanged and this method again before the first pass is finished.
    changing_ = true;
    ChooseTrackEffect(static_cast<u8>(FXTrack), static_cast<u8>(slot), userChoice);
    changing_ = false;
    MarkEnabledTracks();
    {
        const QSignalBlocker block(enabled_);
        enabled_->setChecked(TrackEffectEnabled[FXTrack] != 0);
    }
    // Read back from the song and not taken from the argument, so the list and the page show the
    // slot the track really holds.
    const int now = TrackSettings[FXTrack].EffectSlot;
    {
        const QSignalBlocker block(effectList_);
        // A slot without an entry gives -1, which leaves the effect list with no choice.
        effectList_->setCurrentIndex(FxListIndex(effectEntries_, now));
    }
    const FxPage page = PageOfSlot(now);
    // The Common rows need their ranges before UpdateControls sets the values, since ShowControl
    // clamps each bar to the range it has. ShowPage must also come first, because UpdateControls
    // fills only the page in shown_.
    if (page == FxPage::Common) SetupCommonPage(now);
    ShowPage(page);
    UpdateControls(AllParams);
}

void TFXForm::ShowPage(FxPage page) {
    shown_ = page;
    pages_->setCurrentIndex(static_cast<int>(page));
    for (int i = 0; i < FxPageCount; ++i)
        pageButtons_[static_cast<std::size_t>(i)]->setChecked(i == static_cast<int>(page));
}

void TFXForm::UpdateControls(u32 mask) {
    // The bits are cleared before the parameters are read. A change that arrives later sets its
    // bit again and is shown at the next step; clearing at the end could lose it.
    FXChangedParams.fetch_and(~mask);
    if (FXTrack >= NumMixTracks) return;
    FXControlsUpdating = 1;
    const TTrackSettings& t = TrackSettings[FXTrack];
    for (Control& c : controls_) {
        if (c.page != shown_) continue;
        // Bit n stands for parameter n: a mask of 0x05 updates parameters 0 and 2. The Common page
        // ignores the mask.
        if (c.page != FxPage::Common && (mask & (1u << c.param)) == 0) continue;
        ShowControl(c, t.EffectParams[c.param]);
    }
    // The visible rows follow parameter 0 even when its bit is not in the mask.
    if (shown_ == FxPage::Filter) ShowFilterRows(t.EffectParams[0]);
    FXControlsUpdating = 0;
}

void TFXForm::MarkEnabledTracks() {
    // Row i belongs to entry i; both lengths are tested so that neither is read past its end.
    for (int i = 0; i < trackList_->count() && i < static_cast<int>(trackEntries_.size()); ++i) {
        QListWidgetItem* item = trackList_->item(i);
        QFont f = item->font();
        f.setBold(TrackEffectEnabled[trackEntries_[static_cast<std::size_t>(i)].value] != 0);
        item->setFont(f);
    }
}

void TFXForm::RefreshEffectViews(int track) {
    // A hidden window can skip the notice, because activation rebuilds the track list and shows
    // the track again.
    if (changing_ || !isVisible()) return;
    // Done for a change on any track, since the list shows them all; the page is touched only for
    // the current one.
    MarkEnabledTracks();
    if (track == static_cast<int>(FXTrack)) TrackChanged();
}

void TFXForm::DisplayStep(int step) {
    // While the window is hidden the changed bits stay set; the full update on activation clears
    // them.
    if (step != 6 || !isVisible()) return;
    const u32 mask = FXChangedParams.load();
    if (mask != 0) UpdateControls(mask);
}

void TFXForm::EnabledClicked(bool on) {
    if (FXTrack < NumMixTracks) SetTrackEffectEnabled(static_cast<u8>(FXTrack), on);
    // The box is set from the song's state and not from the click, so it falls back if the effect
    // did not switch or no valid track is chosen.
    const QSignalBlocker block(enabled_);
    enabled_->setChecked(FXTrack < NumMixTracks && TrackEffectEnabled[FXTrack] != 0);
    ReleaseFocus();
}

void TFXForm::AutomationClicked() {
    ToolWindowsHub::Instance().AutomationShowTrack(static_cast<int>(FXTrack));
    ReleaseFocus();
}

// When the track has no effect to copy, the clipboard keeps what it held before.
void TFXForm::CopyParameters() {
    CopyEffectParams(static_cast<u8>(FXTrack), clipboard_);
}

void TFXForm::PasteParameters() {
    if (!PasteEffectParams(static_cast<u8>(FXTrack), clipboard_)) return;
    // RefreshEffectViews does nothing while the window is hidden, so the pasted slot and values
    // are shown from here as well.
    TrackChanged();
}

void TFXForm::PagePopup(QPoint global) {
    const bool english = Language == 1;
    QMenu menu(this);
    QAction* copy = menu.addAction(english ? QStringLiteral("Copy Parameters")
                                           : QString::fromUtf8("Copier les paramètres"));
    QAction* paste = menu.addAction(english ? QStringLiteral("Paste Parameters")
                                            : QString::fromUtf8("Coller les paramètres"));
    // The same conditions as in the commands: slot 0 means no effect on the track, or an empty
    // clipboard.
    copy->setEnabled(FXTrack < NumMixTracks && TrackSettings[FXTrack].EffectSlot != 0);
    paste->setEnabled(clipboard_.slot != 0);
    connect(copy, &QAction::triggered, this, [this] { CopyParameters(); });
    connect(paste, &QAction::triggered, this, [this] { PasteParameters(); });
    // Declared after the menu, so it lasts through exec and ends before the menu is destroyed.
    const ActivationKeeper keep(this);
    menu.exec(global);
}

} // namespace qv2
