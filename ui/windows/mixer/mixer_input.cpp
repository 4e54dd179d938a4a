// The mixer's mouse, keys and wheel: faders (drag, page clicks, keys of a selected fader), mute, solo, the
// solo-mode switch, the clip lamp, "DR", the effect name (Edit call, popup, double click), the output popup
// and the scroll bar.
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/play_state.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "engine/mute_solo.h"
#include "engine/track_fx/track_effects.h"
#include "engine/track_toggle.h"
#include "ui/windows/mixer/logic/mixer_faders.h"
#include "ui/windows/mixer/logic/mixer_popups.h"
#include "ui/windows/mixer/mixer_window.h"
#include "ui/windows/mixer/popup_items_menu.h"

namespace qv2 {
namespace {

// Keys that still reach the editors while a fader is selected: function keys (transport, windows) and any
// key with Ctrl or Alt (the menus' commands). The others would play notes or move the pattern cursor.
bool PassesWithFader(u8 scan, bool ctrlOrAlt) {
    // PC scan codes: 59 to 68 are F1 to F10, 87 and 88 are F11 and F12.
    const bool functionKey = (scan >= 59 && scan <= 68) || scan == 87 || scan == 88;
    return ctrlOrAlt || functionKey;
}

} // namespace

// Moves the selection and ends a running drag. MixerNoFader only deselects; a column out of view
// is scrolled into it before its fader is drawn.
void TMixerForm::SelectFader(int column) {
    const int old = state_.selected;
    state_.selected = column;
    state_.dragging = false;
    // The selection has already moved on, so this draws the old fader without its caret.
    if (old != MixerNoFader && old != column) DrawFader(old);
    if (column == MixerNoFader) return;
    if (column != MixerMaster) {
        const int first = FirstColumnShowing(column, state_.firstColumn, state_.visible);
        if (first != state_.firstColumn) scroll_->setValue(first); // ScrollTo draws everything
    }
    DrawFader(column);
}

// Stores the volume and draws the fader at once. DrawFader records the drawn volume, so the next
// PlanMixerRefresh sees no difference and keeps the selection. The volume must fit in 16 bits.
void TMixerForm::SetFaderVolume(int column, u32 volume) {
    TrackSettings[state_.TrackOf(column)].Volume = static_cast<u16>(volume);
    DrawFader(column);
}

// Returns true when the key is used up here. Without a selected fader every key goes on; with one,
// a key that has no fader action is still swallowed unless PassesWithFader lets it through.
bool TMixerForm::FaderKey(u8 scan, bool ctrlOrAlt) {
    if (state_.selected == MixerNoFader) return false;
    const int column = state_.selected;
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function.
    const FaderKeyResult r =
        qv2::FaderKey(scan, column, TrackSettings[state_.TrackOf(column)].Volume, state_.columnCount);
    switch (r.action) {
    case FaderKeyAction::Volume: SetFaderVolume(column, r.volume); return true;
    case FaderKeyAction::Select: SelectFader(r.selected); return true;
    case FaderKeyAction::Deselect: SelectFader(MixerNoFader); return true;
    case FaderKeyAction::None: break;
    }
    return !PassesWithFader(scan, ctrlOrAlt);
}

// Turns the selected fader, or scrolls the columns when none is selected. The event counts as
// handled either way, even if the delta is too small for a step.
bool TMixerForm::Wheel(QWheelEvent& event) {
    const int delta = event.angleDelta().y();
    if (state_.selected != MixerNoFader) {
        const int column = state_.selected;
        SetFaderVolume(
            column, WheelVolume(TrackSettings[state_.TrackOf(column)].Volume, delta, column == MixerMaster));
        return true;
    }
    // A touchpad's small deltas add up to whole notches.
    const int steps = wheel_.Steps(delta, 120);
    // A positive delta moves to the left: from first column 5, one step gives 4.
    if (steps != 0)
        scroll_->setValue(ClampFirstColumn(state_.firstColumn - steps, state_.columnCount, state_.visible));
    return true;
}

void TMixerForm::ScrollTo(int first) {
    const int clamped = ClampFirstColumn(first, state_.columnCount, state_.visible);
    // Stopping at an unchanged position saves a full redraw.
    if (clamped == state_.firstColumn) return;
    state_.firstColumn = clamped;
    DrawAll();
}

// Selects the fader, then acts by where the press fell: above the thumb pages up, below it pages
// down, and on the thumb a drag begins. SelectFader has to come first because it clears the
// dragging flag.
void TMixerForm::PressFader(int column, int y) {
    const bool master = column == MixerMaster;
    SelectFader(column);
    const u32 volume = TrackSettings[state_.TrackOf(column)].Volume;
    const int thumbTop = rows_.top + ThumbOffset(volume, master);
    if (y < thumbTop) {
        SetFaderVolume(column, PageVolume(volume, true, master));
    } else if (y >= thumbTop + ThumbHeight) {
        SetFaderVolume(column, PageVolume(volume, false, master));
    } else {
        state_.dragging = true;
        // Keeps the thumb from jumping to the pointer: gripped 5 pixels below its top, it stays 5
        // pixels above the pointer throughout the drag.
        grabOffset_ = y - thumbTop;
    }
}

void TMixerForm::mousePressEvent(QMouseEvent* event) {
    ToolWindowBase::mousePressEvent(event); // the focus leaves any control
    const QPoint at = event->position().toPoint();
    const MixerHit hit =
        HitTestMixer(at.x(), at.y(), rows_, state_.firstColumn, state_.visible, state_.columnCount);
    const Qt::MouseButton button = event->button();
    const int track = hit.column == MixerMaster ? MixerMaster : state_.TrackOf(hit.column);
    switch (hit.part) {
    case MixerPart::Fader:
        if (button == Qt::LeftButton) PressFader(hit.column, at.y());
        break;
    case MixerPart::Mute:
        if (button != Qt::LeftButton) break;
        ToggleMute(track);
        DrawColumn(hit.column);
        break;
    case MixerPart::Solo:
        if (button != Qt::LeftButton) break;
        ToggleSolo(track);
        DrawAll(); // the other tracks' flags may have been cleared
        break;
    case MixerPart::SoloMode:
        if (button == Qt::LeftButton) SoloModeSwitch();
        break;
    case MixerPart::ClipLamp:
        if (button != Qt::LeftButton) break;
        // The count is cleared together with the lamp; DrawMaster then reads the lamp again and
        // records it as shown.
        ClipCount.store(0);
        ClipLamp.store(0);
        DrawMaster();
        break;
    case MixerPart::DrumSwitch:
        if (button == Qt::LeftButton) DrumSwitch();
        break;
    case MixerPart::Effect: EffectClick(hit.column, button); break;
    case MixerPart::Output:
        if (button == Qt::RightButton)
            OutputPopup(hit.column, mapToGlobal(QPoint(ColumnX(hit.column, state_.firstColumn),
                                                       rows_.output + MixerRowHeight)));
        break;
    case MixerPart::None: break; // nothing: a selection stays
    }
}

void TMixerForm::mouseMoveEvent(QMouseEvent* event) {
    if (!state_.dragging || state_.selected == MixerNoFader) return;
    const int column = state_.selected;
    // With the fader at 20, a grip of 5 and the pointer at 75, the thumb's offset is 50. It can be
    // negative or beyond the travel when the pointer leaves the fader, and goes to DragVolume that
    // way.
    const int offset = event->position().toPoint().y() - rows_.top - grabOffset_;
    SetFaderVolume(column, DragVolume(offset, column == MixerMaster));
}

void TMixerForm::mouseReleaseEvent(QMouseEvent* /*event*/) {
    state_.dragging = false;
}

void TMixerForm::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const MixerHit hit =
        HitTestMixer(at.x(), at.y(), rows_, state_.firstColumn, state_.visible, state_.columnCount);
    // Qt sends an ordinary press before the double click, so EffectClick has already run once for
    // the left button by now.
    if (hit.part == MixerPart::Effect && event->button() == Qt::LeftButton) {
        // The master has no track effect: its row does nothing.
        if (hit.column != MixerMaster) ToggleEffect(hit.column);
        return;
    }
    mousePressEvent(event); // a second press anywhere else acts as a press
}

// Takes a real column, never the master: the track indexes the effect flags.
void TMixerForm::ToggleEffect(int column) {
    const int track = state_.TrackOf(column);
    SetTrackEffectEnabled(static_cast<u8>(track), TrackEffectEnabled[track] == 0);
    DrawColumn(column);
}

// The left button opens the editor of an enabled effect and does nothing for a disabled one. Other
// buttons open the popup, which can switch the effect or choose another.
void TMixerForm::EffectClick(int column, Qt::MouseButton button) {
    if (column == MixerMaster) return; // the master has no track effect
    const int track = state_.TrackOf(column);
    if (button == Qt::LeftButton) {
        if (TrackEffectEnabled[track] == 0) return;
        FXTrack = static_cast<u32>(track);
        // The remainder keeps the slot number inside the effect table.
        const TTrackEffect& fx = TrackEffects[TrackSettings[track].EffectSlot % NumEffectSlots];
        if (fx.Edit != nullptr) fx.Edit(static_cast<u32>(track));
        return;
    }
    const QPoint below =
        mapToGlobal(QPoint(ColumnX(column, state_.firstColumn), rows_.effect + MixerRowHeight));
    const std::optional<int> choice =
        RunPopupItems(this, EffectPopupItems(track, TrackSettings[track].EffectSlot, English()), below);
    // No choice leaves the track unchanged.
    if (!choice) return;
    // One item stands for the on/off switch; the value of any other item is the new effect slot.
    if (*choice == EffectSwitchItem)
        ToggleEffect(column);
    else
        SetTrackEffect(static_cast<u8>(track), static_cast<u8>(*choice));
    DrawColumn(column);
}

void TMixerForm::OutputPopup(int column, QPoint at) {
    const int track = state_.TrackOf(column);
    const std::optional<int> choice = RunPopupItems(this, OutputPopupItems(track, English()), at);
    if (!choice) return;
    TrackSettings[track].Output = static_cast<u8>(*choice);
    // The routing is updated after the new output is stored, so that it can take it into account.
    UpdateTrackRouting();
    DrawColumn(column);
}

void TMixerForm::SoloModeSwitch() {
    // The master has no solo of its own; its Solo field holds the solo mode for the whole mixer.
    // LookOfTrack copies it into every look, hence the full redraw below.
    u8& mode = TrackSettings[MixerMaster].Solo;
    mode = mode != 0 ? 0 : 1;
    ApplyTrackMuteSolo();
    DrawAll();
}

void TMixerForm::DrumSwitch() {
    // The same condition shows the "DR" button, so the switch works only while the button is
    // there.
    if (ModuleMode != 0 || DrumsEnabled == 0) return;
    state_.showDrumColumns = !state_.showDrumColumns;
    // The number of columns depends on this flag, so the layout is renewed, not just the picture.
    ApplyLayout();
}

} // namespace qv2
