// The pattern editor's popups: the effect popup of the cursor cell, the track popup of the grid's rows, and
// the column-visibility popup of the pane's cell-information box.
#include <QGuiApplication>
#include <QMenu>

#include "core/config_state.h"
#include "core/cursor_keys.h"
#include "core/pattern_clipboards.h"
#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/song_state.h"
#include "engine/effect_registry.h"
#include "engine/track_fx/track_effects.h"
#include "engine/track_toggle.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/pattern/pattern_grid.h"
#include "ui/main/pattern/preview_form.h"
#include "ui/main/pattern_pane.h"
#include "ui/windows/shared/registry_text.h"

namespace qv2 {

// The captions follow Language as it is during this call. The handlers read the cursor cell and
// popupTrack_ only when an item is triggered, so one set of menus serves all tracks.
void TPatternForm::buildPopups() {
    const bool english = Language == 1;
    effectPopup_ = std::make_unique<QMenu>();
    // The object names are not just labels: "pfx", "ptcut", "ptcopy" and "ptpaste" are looked up
    // again with findChild, so a rename has to be made in both places.
    effectPopup_->setObjectName("popup2");
    QMenu* fx = effectPopup_->addMenu(english ? "&Effect" : "&Effet");
    fx->setObjectName("pfx");
    for (int e = 0; e < NumEffectCommands; ++e) {
        // Commands without a handler get no item, so an item's position in the menu can differ
        // from its command number. The number therefore travels in the item's data, where
        // openEffectPopup finds it.
        if (EffectCommandHandlers[e] == nullptr) continue;
        QAction* item = fx->addAction(ShownRegistryText(EffectCommands[e].Name.view()));
        item->setData(e);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, e] {
            // fxClick: the cursor cell's effect byte.
            u8* cell = PatternCellAt(CurPattern, CursorRow, CursorTrack);
            // Tested when the item is clicked, because the cell and the edit mode can differ from
            // what they were when the menu was built.
            if (cell == nullptr || EditActive == 0 || ModuleMode != 0) return;
            // Only byte 4, the effect command, is replaced; the cell's other bytes keep their
            // values.
            cell[4] = static_cast<u8>(e);
            display_.RedrawRow(CursorRow);
        });
    }

    trackPopup_ = std::make_unique<QMenu>();
    trackPopup_->setObjectName("trackpopup");
    QAction* on = trackPopup_->addAction(english ? "On" : "Actif");
    on->setObjectName("pton");
    on->setCheckable(true);
    connect(on, &QAction::triggered, this, [this] {
        ToggleMute(popupTrack_);
        RepaintTrackHeaders();
    });
    QAction* solo = trackPopup_->addAction("Solo");
    solo->setObjectName("ptsolo");
    solo->setCheckable(true);
    connect(solo, &QAction::triggered, this, [this] {
        ToggleSolo(popupTrack_);
        RepaintTrackHeaders();
    });
    trackPopup_->addSeparator();
    // Cut, copy and paste are sent to the host as BlockOp 2, 3 and 4 instead of being carried out
    // here.
    const struct {
        const char* name;
        const char* french;
        const char* english;
        int op;
    } blockItems[] = {
        {"ptcut", "Couper", "Cut", 2}, {"ptcopy", "Copier", "Copy", 3}, {"ptpaste", "Coller", "Paste", 4}};
    for (const auto& b : blockItems) {
        QAction* item = trackPopup_->addAction(english ? b.english : b.french);
        item->setObjectName(b.name);
        // The handler needs its own copy of the number, since blockItems is gone once this method
        // returns.
        const int op = b.op;
        connect(item, &QAction::triggered, this, [this, op] { host_.RunBinding({KeyCommand::BlockOp, op}); });
    }
    trackPopup_->addSeparator();
    trackEffectMenu_ = trackPopup_->addMenu(english ? "Track effect" : "Effet de piste");
    trackEffectMenu_->setObjectName("ptrkfx");
    // Filled anew at each opening, because its contents depend on popupTrack_ and on the registry
    // at that moment.
    connect(trackEffectMenu_, &QMenu::aboutToShow, this, [this] { fillTrackEffectMenu(); });
    // The popup is shared by the tracks, so its check marks and enabled states are set just before
    // it shows. The captured actions belong to the menu and live as long as it does.
    connect(trackPopup_.get(), &QMenu::aboutToShow, this, [this, on, solo] {
        on->setChecked(TrackSettings[popupTrack_].On != 0);
        // The track's own flag is not enough: solo shows as checked only if the master track's
        // flag is set as well, the same condition the header clicks use.
        solo->setChecked(TrackSettings[popupTrack_].Solo != 0 && TrackSettings[MasterTrack].Solo != 0);
        const bool selection = display_.SelectionActive != 0;
        trackPopup_->findChild<QAction*>("ptcut")->setEnabled(selection);
        trackPopup_->findChild<QAction*>("ptcopy")->setEnabled(selection);
        // Paste needs a clipboard block with both rows and tracks; cut and copy need an active
        // selection.
        trackPopup_->findChild<QAction*>("ptpaste")->setEnabled(BlockClipRows != 0 && BlockClipTracks != 0);
        trackEffectMenu_->menuAction()->setEnabled(ModuleMode == 0);
    });
}

// The switch of the track's effect processing, then one item per registered effect (from the registry as
// it is now, extensions' effects included): the track's effect checked, all enabled only while its effect
// processing is on.
void TPatternForm::fillTrackEffectMenu() {
    const bool english = Language == 1;
    const u8 track = static_cast<u8>(popupTrack_);
    const bool enabled = TrackEffectEnabled[track] != 0;
    // Clearing also deletes the old actions, and with them their connections to the previously
    // shown track.
    trackEffectMenu_->clear();
    const char* switchText = enabled ? (english ? "Disable track effect" : "Désactiver l'effet de piste")
                                     : (english ? "Enable track effect" : "Activer l'effet de piste");
    QAction* active = trackEffectMenu_->addAction(QString::fromUtf8(switchText));
    active->setObjectName("pactive");
    // The track and the state are captured by value, so the click does what the caption said: it
    // reverses the state shown when the menu was filled.
    connect(active, &QAction::triggered, this, [track, enabled] {
        // Qt keeps override cursors on a stack, so this call must stay paired with the restore
        // below.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        SetTrackEffectEnabled(track, !enabled);
        QGuiApplication::restoreOverrideCursor();
    });
    trackEffectMenu_->addSeparator();
    for (int slot = 0; slot < NumEffectSlots; ++slot) {
        const TTrackEffect& fx = TrackEffects[slot];
        // An Id of 0 marks an empty slot. Skipping it makes menu positions differ from slot
        // numbers, so each item carries its slot.
        if (fx.Id == 0) continue;
        const QString name = ShownRegistryText(fx.Name);
        // The Id is shown as at least two upper-case hex digits: 10 becomes "0A".
        const QString id = QString::number(fx.Id, 16).toUpper().rightJustified(2, QChar('0'));
        QAction* item = trackEffectMenu_->addAction(id + QChar(' ') + name);
        item->setData(slot);
        item->setCheckable(true);
        item->setChecked(slot == TrackSettings[track].EffectSlot);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this,
                [track, slot] { SetTrackEffect(track, static_cast<u8>(slot)); });
    }
}

void TPatternForm::openTrackPopup(int track, QPoint global) {
    // Must be set before popup(), because the aboutToShow handler reads it to set the check marks.
    popupTrack_ = track;
    trackPopup_->popup(global);
}

void TPatternForm::openEffectPopup(QPoint global) {
    const u8* cell = PatternCellAt(CurPattern, CursorRow, CursorTrack);
    // Without a cell the value is -1, which matches no command number, so no item is checked.
    const int effect = cell != nullptr ? cell[4] : -1;
    for (QAction* item : effectPopup_->findChild<QMenu*>("pfx")->actions())
        item->setChecked(item->data().toInt() == effect);
    effectPopup_->popup(global);
}

void TPatternForm::OpenColumnPopup() {
    // While the popup exists a further call only moves and shows it again, which keeps choices not
    // yet applied.
    if (preview_ == nullptr)
        preview_ = new TPreviewForm(display_, [this] { // deletes itself on close
            // A group hidden under the cursor sends it to the last shown column before it.
            const CursorGrid grid{1, 1, 1, ModuleMode == 1, ColumnVisible};
            CursorColumn = static_cast<u16>(VisibleColumnAtOrBefore(CursorColumn, grid));
            // Hiding or showing groups changes the width of a track, so the view is sized again
            // after the cursor has moved to a shown column.
            ResizeView();
        });
    const QWidget& button = pane_.CellInfo();
    // Places the popup's top left corner at the top right corner of the cell-information box.
    preview_->move(button.mapToGlobal(QPoint(button.width(), 0)));
    preview_->show();
}

TPreviewForm* TPatternForm::ColumnPopup() const {
    return preview_.data();
}

} // namespace qv2
