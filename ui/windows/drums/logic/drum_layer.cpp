/*
 * Holds a block of notes above a drum pattern and moves notes between the two. Callers speak in
 * pattern coordinates, and indexOf subtracts the origin to find the cell in the block. Lift takes
 * a note up and empties its source, PutBack and Drop bring notes down, and Shift changes only the
 * origin, so a drag copies no cells.
 */
#include "ui/windows/drums/logic/drum_layer.h"

#include <algorithm>

namespace qv2 {

namespace {

// Index of a cell in a block (line and track inside it).
std::size_t CellIndex(int line, int track) {
    return static_cast<std::size_t>(line) * NumDrumTracks + static_cast<std::size_t>(track);
}

// Takes coordinates inside the block, with the origin already subtracted.
bool InWindow(int line, int track) {
    return line >= 0 && line < MaxRows && track >= 0 && track < NumDrumTracks;
}

// The least move of a window of `size` starting at `origin` that brings `at` inside it.
int ShiftedOrigin(int origin, int at, int size) {
    if (at < origin) return at;
    if (at >= origin + size) return at - size + 1;
    return origin;
}

} // namespace

DrumBand NormaliseDrumBand(int line1, int track1, int line2, int track2) {
    return {std::min(line1, line2), std::min(track1, track2), std::max(line1, line2),
            std::max(track1, track2)};
}

bool FloatingLayer::HasNotes() const {
    return std::any_of(cells_.begin(), cells_.end(), [](const TDrumCell& c) { return DrumNoteOn(c); });
}

// With origin (16, 0), pattern cell (18, 3) is block cell (2, 3) and so index 2 * 8 + 3 = 19.
int FloatingLayer::indexOf(int line, int track) const {
    const int l = line - originLine_;
    const int t = track - originTrack_;
    return InWindow(l, t) ? l * NumDrumTracks + t : -1;
}

const TDrumCell* FloatingLayer::CellAt(int line, int track) const {
    const int i = indexOf(line, track);
    return i < 0 ? nullptr : &cells_[static_cast<std::size_t>(i)];
}

TDrumCell* FloatingLayer::cellAt(int line, int track) {
    const int i = indexOf(line, track);
    return i < 0 ? nullptr : &cells_[static_cast<std::size_t>(i)];
}

bool FloatingLayer::OccupiedAt(int line, int track) const {
    const TDrumCell* c = CellAt(line, track);
    return c != nullptr && DrumNoteOn(*c);
}

void FloatingLayer::rebase(int line, int track) {
    const int newLine = ShiftedOrigin(originLine_, line, MaxRows);
    const int newTrack = ShiftedOrigin(originTrack_, track, NumDrumTracks);
    if (newLine == originLine_ && newTrack == originTrack_) return;
    // A fresh block is filled, because moving cells in place could overwrite some not yet read.
    DrumCells moved{};
    for (int l = 0; l < MaxRows; ++l)
        for (int t = 0; t < NumDrumTracks; ++t) {
            const int nl = l + originLine_ - newLine;
            const int nt = t + originTrack_ - newTrack;
            if (InWindow(nl, nt)) moved[CellIndex(nl, nt)] = cells_[CellIndex(l, t)];
        }
    cells_ = moved;
    originLine_ = newLine;
    originTrack_ = newTrack;
}

void FloatingLayer::Lift(const DrumPatternRef& pattern, int line, int track) {
    if (!pattern.Contains(line, track) || !DrumNoteOn(pattern.At(line, track))) return;
    // A floating note already over the cell keeps its place; the note below stays in the pattern.
    if (OccupiedAt(line, track)) return;
    rebase(line, track);
    TDrumCell* floating = cellAt(line, track); // inside the window after the re-base
    if (floating == nullptr) return;
    *floating = pattern.At(line, track);
    ClearDrumCell(pattern.At(line, track));
}

// A note already in the pattern cell is replaced. A floating note beyond the pattern's end stays
// in the layer.
void FloatingLayer::PutBack(const DrumPatternRef& pattern, int line, int track) {
    TDrumCell* c = cellAt(line, track);
    if (c == nullptr || !DrumNoteOn(*c) || !pattern.Contains(line, track)) return;
    StoreDrumCell(pattern.At(line, track), *c);
    *c = TDrumCell{};
}

void FloatingLayer::Drop(const DrumPatternRef& pattern) {
    for (int l = 0; l < MaxRows; ++l)
        for (int t = 0; t < NumDrumTracks; ++t) {
            const TDrumCell& c = cells_[CellIndex(l, t)];
            const int line = l + originLine_;
            const int track = t + originTrack_;
            // The null test lets a pattern without a block discard all floating notes instead of
            // being written to.
            if (DrumNoteOn(c) && pattern.cells != nullptr && pattern.Contains(line, track))
                StoreDrumCell(pattern.At(line, track), c);
        }
    Clear();
}

// Both ends are inclusive; a default band, whose last line is -1, runs no pass at all.
void FloatingLayer::LiftBand(const DrumPatternRef& pattern, const DrumBand& band) {
    for (int l = band.firstLine; l <= band.lastLine; ++l)
        for (int t = band.firstTrack; t <= band.lastTrack; ++t) Lift(pattern, l, t);
}

void FloatingLayer::PutBackBand(const DrumPatternRef& pattern, const DrumBand& band) {
    for (int l = band.firstLine; l <= band.lastLine; ++l)
        for (int t = band.firstTrack; t <= band.lastTrack; ++t) PutBack(pattern, l, t);
}

// There is no limit here. Notes dragged past the pattern's edge survive and can be dragged back,
// until a drop discards those still outside.
void FloatingLayer::Shift(int lines, int tracks) {
    originLine_ += lines;
    originTrack_ += tracks;
}

void FloatingLayer::Clear() {
    cells_.fill(TDrumCell{});
    originLine_ = 0;
    originTrack_ = 0;
}

void FloatingLayer::Assign(const DrumCells& cells, int originLine, int originTrack) {
    cells_ = cells;
    originLine_ = originLine;
    originTrack_ = originTrack;
}

} // namespace qv2
