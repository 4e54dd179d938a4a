/*
 * Turns mouse input and clipboard commands into changes of the current drum pattern and the
 * floating layer, and tells the caller through DrumsEffect what to refresh. Press starts a
 * gesture, Move continues it and Release ends it; buttonDown_, dragging_ and banding_ carry its
 * state in between. The pattern is looked up anew in each call. Commands that touch the layer call
 * syncLayer first, so notes lifted from one pattern never land in another.
 */
#include "ui/windows/drums/logic/drums_editor.h"

#include <algorithm>

#include "ui/windows/drums/logic/drums_pen_path.h"

namespace qv2 {

// A number out of range gives a null block of length 0, which callers test for before using cells.
// The length is capped at MaxRows, the size of a block.
DrumPatternRef DrumPatternOf(int pattern) {
    if (pattern < 0 || pattern >= MaxPatterns) return {};
    return {DrumPatternData[pattern], std::min<int>(DrumPatternRows[pattern], MaxRows)};
}

DrumPatternRef CurrentDrumPattern() {
    return DrumPatternOf(CurDrumPattern);
}

void DrumsEditor::ClampFirstLine() {
    const DrumsLayout l = Layout();
    view.firstLine =
        std::clamp(view.firstLine, 0, DrumsScrollMaximum(CurrentDrumPattern().length, l.visibleLines));
}

// ---- The floating layer ----

void DrumsEditor::syncLayer() {
    // layerPattern_ names the pattern the floating notes came from. If the current pattern went
    // from 3 to 5, they drop into 3 before the layer starts to serve 5.
    if (layerPattern_ != CurDrumPattern) MergeLayer();
    layerPattern_ = CurDrumPattern;
}

void DrumsEditor::MergeLayer() {
    // A pattern whose block has gone (the song was cleared) takes nothing: the drop discards.
    if (layer_.HasNotes()) layer_.Drop(DrumPatternOf(layerPattern_));
    // Drop has cleared the layer only if it held notes; this also resets the origin of an empty
    // one.
    layer_.Clear();
}

void DrumsEditor::DiscardLayer() {
    layer_.Clear();
    // The notes being dragged are gone, so the mouse must not go on shifting an empty layer.
    dragging_ = false;
}

// ---- The clipboard ----

void DrumsEditor::Copy() {
    syncLayer();
    CopyDrums(clipboard_, layer_, CurrentDrumPattern());
}

void DrumsEditor::Cut() {
    syncLayer();
    const DrumPatternRef p = CurrentDrumPattern();
    // CutDrums depends on this check: its own test looks at filled, which may come from an earlier
    // copy, and it would then clear cells through a null block.
    if (!layer_.HasNotes() && p.cells == nullptr) return;
    CutDrums(clipboard_, layer_, p);
}

void DrumsEditor::Paste() {
    const DrumPatternRef p = CurrentDrumPattern();
    if (!clipboard_.filled || p.cells == nullptr) return;
    syncLayer();
    const DrumsLayout l = Layout();
    PasteDrums(clipboard_, layer_, p, l.view.firstLine, l.LastVisibleLine());
}

// ---- The mouse ----

DrumBand DrumsEditor::Band() const {
    return NormaliseDrumBand(anchor_.line, anchor_.track, bandEnd_.line, bandEnd_.track);
}

// An empty cell leaves the current volume as it was.
void DrumsEditor::pick(const TDrumCell& cell, DrumsEffect& e) {
    if (!DrumNoteOn(cell)) return;
    volume = cell.Volume;
    e.volumePicked = true;
}

// The note byte joins the note bit with the tick under the mouse, so painting the same cell at
// another tick moves the note within its line.
void DrumsEditor::paint(const DrumPatternRef& p, const DrumsHit& hit, bool erase) {
    TDrumCell& cell = p.At(hit.line, hit.track);
    if (erase)
        WriteDrumNote(cell, 0, 0);
    else
        WriteDrumNote(cell, static_cast<u8>(DrumNoteBit | (hit.tick & DrumTickMask)),
                      static_cast<u8>(volume));
    // Move compares against this, so a mouse resting in one tick doesn't write the cell again and
    // again.
    lastPaint_ = hit;
}

void DrumsEditor::pressPen(const DrumPatternRef& p, const DrumsHit& hit, DrumsButton button,
                           DrumsModifiers mods, DrumsEffect& e) {
    if (button == DrumsButton::Right)
        paint(p, hit, true);
    else if (button == DrumsButton::Left && mods.alt)
        pick(p.At(hit.line, hit.track), e);
    else if (button == DrumsButton::Left)
        paint(p, hit, false);
    e.redraw = true;
}

void DrumsEditor::pressMove(const DrumPatternRef& p, const DrumsHit& hit, DrumsButton button,
                            DrumsModifiers mods, DrumsEffect& e) {
    e.redraw = true;
    // The floating note is tested first, since it covers any pattern note below it. Shift returns
    // this one note to the pattern; otherwise a press with any button starts dragging the whole
    // layer.
    if (layer_.OccupiedAt(hit.line, hit.track)) {
        if (mods.shift) {
            layer_.PutBack(p, hit.line, hit.track);
        } else {
            dragging_ = true;
            anchor_ = hit;
        }
        return;
    }
    if (DrumNoteOn(p.At(hit.line, hit.track))) {
        if (button == DrumsButton::Right) {
            pick(p.At(hit.line, hit.track), e);
        } else if (button == DrumsButton::Left) {
            // Without Shift the previous selection is dropped before the new note is lifted; with
            // Shift the note joins it.
            if (!mods.shift) layer_.Drop(p);
            layer_.Lift(p, hit.line, hit.track);
            dragging_ = true;
            anchor_ = hit;
        }
        return;
    }
    // A press on an empty cell ends the selection, with or without Shift.
    layer_.Drop(p);
}

DrumsEffect DrumsEditor::Press(int x, int y, DrumsButton button, DrumsModifiers mods) {
    DrumsEffect e;
    const DrumPatternRef p = CurrentDrumPattern();
    if (p.cells == nullptr) return e;
    // Tested before syncLayer and buttonDown_, so a press outside the grid changes nothing and the
    // moves after it are ignored.
    const std::optional<DrumsHit> hit = HitDrumsGrid(x, y, Layout(), p.length);
    if (!hit) return e;
    syncLayer();
    e.at = hit;
    buttonDown_ = true;
    // The view is stored with the position, because the same pixel means another cell after a
    // scroll or zoom.
    stroke_ = {x, y, view.firstLine, view.zoom};
    switch (mode) {
    case DrumsMode::Pen: pressPen(p, *hit, button, mods, e); break;
    case DrumsMode::Select:
        if (button != DrumsButton::Left) break;
        banding_ = true;
        anchor_ = bandEnd_ = *hit;
        e.redraw = true;
        break;
    case DrumsMode::Move: pressMove(p, *hit, button, mods, e); break;
    }
    return e;
}

void DrumsEditor::edgeScroll(int x, const DrumPatternRef& p, DrumsEffect& e) {
    const DrumsLayout l = Layout();
    const int next =
        std::clamp(view.firstLine + DrumsEdgeScroll(x, l), 0, DrumsScrollMaximum(p.length, l.visibleLines));
    // At either end of the pattern the clamp gives back the same line, and no needless redraw is
    // asked for.
    if (next == view.firstLine) return;
    view.firstLine = next;
    e.scrolled = e.redraw = true;
}

DrumsEffect DrumsEditor::Move(int x, int y, DrumsButtons held) {
    DrumsEffect e;
    const DrumPatternRef p = CurrentDrumPattern();
    if (!buttonDown_ || p.cells == nullptr) return e;
    if (dragging_ || banding_) edgeScroll(x, p, e);
    // Must come after edgeScroll, so the mouse position is translated with the new first line.
    const DrumsLayout l = Layout();
    switch (mode) {
    case DrumsMode::Pen: {
        const bool left = held.left && !held.right && !held.other;
        const bool right = held.right && !held.left && !held.other;
        // The stroke from the last position heard: the cells between are crossed too. After a scroll or
        // a zoom the last position lies in another view, and only the new one counts.
        const bool sameView = stroke_.firstLine == view.firstLine && stroke_.zoom == view.zoom;
        const DrumsStroke from = sameView ? stroke_ : DrumsStroke{x, y, view.firstLine, view.zoom};
        // Stored even when no single button is held, so a stroke resumed later doesn't reach back
        // across the gap.
        stroke_ = {x, y, view.firstLine, view.zoom};
        if (!left && !right) break;
        if (const std::optional<DrumsHit> hit = HitDrumsGrid(x, y, l, p.length)) e.at = hit;
        for (const DrumsHit& cell : DrumsCellsCrossed(from.x, from.y, x, y, l, p.length)) {
            if (cell.line == lastPaint_.line && cell.track == lastPaint_.track &&
                cell.tick == lastPaint_.tick)
                continue;
            paint(p, cell, right);
            e.redraw = true;
        }
        break;
    }
    case DrumsMode::Select: {
        if (!banding_) break;
        DrumsHit end = DrumsDragCell(x, y, l);
        end.line = std::min(end.line, p.length - 1);
        if (end.line != bandEnd_.line || end.track != bandEnd_.track) e.redraw = true;
        bandEnd_ = end;
        break;
    }
    case DrumsMode::Move: {
        if (!dragging_) break;
        const DrumsHit cell = DrumsDragCell(x, y, l);
        // Only whole lines and tracks count; a change of tick alone doesn't shift the notes.
        if (cell.line == anchor_.line && cell.track == anchor_.track) break;
        layer_.Shift(cell.line - anchor_.line, cell.track - anchor_.track);
        anchor_ = cell;
        e.redraw = true;
        break;
    }
    }
    return e;
}

DrumsEffect DrumsEditor::Release(DrumsModifiers mods) {
    DrumsEffect e;
    const bool wasBanding = banding_;
    // All three flags are cleared before any early return, so no gesture outlives its button. The
    // band itself remains readable from anchor_ and bandEnd_.
    buttonDown_ = dragging_ = banding_ = false;
    if (!wasBanding) return e;
    const DrumPatternRef p = CurrentDrumPattern();
    e.redraw = true;
    if (p.cells == nullptr) return e;
    syncLayer();
    const DrumBand band = Band();
    // Ctrl takes the band's notes out of the selection, Shift adds the band to it, and neither
    // replaces the selection with the band.
    if (mods.ctrl) {
        layer_.PutBackBand(p, band);
        return e;
    }
    if (!mods.shift) layer_.Drop(p);
    layer_.LiftBand(p, band);
    return e;
}

} // namespace qv2
