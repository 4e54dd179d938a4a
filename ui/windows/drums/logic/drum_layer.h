// The drums window's floating layer: notes lifted out of the drum pattern (selected, being moved), held in
// a block laid out like a drum pattern whose cell (0, 0) lies over pattern cell (origin line, origin track).
// A floating cell is occupied when its note bit is set. Its 256 x 8 window may reach past the pattern on
// any side while notes are dragged; a drop keeps only what lands inside the pattern's length and tracks.
//
// Every routine takes the pattern block and its length as they are at the moment: the window keeps no
// pointer to a block between events.
#pragma once

#include <array>

#include "core/drum_patterns.h"

namespace qv2 {

// A block of cells laid out like a drum pattern.
using DrumCells = std::array<TDrumCell, DrumCellsPerPattern>;

// A rectangle of cells, first and last inclusive, in pattern coordinates.
struct DrumBand {
    int firstLine = 0;
    int firstTrack = 0;
    int lastLine = -1;
    int lastTrack = -1;
};
// The band between two corners in any order (DrumsNormaliseBand).
DrumBand NormaliseDrumBand(int line1, int track1, int line2, int track2);

// A drum pattern of the moment: its block and its length.
struct DrumPatternRef {
    TDrumCell* cells = nullptr;
    int length = 0;

    bool Contains(int line, int track) const {
        return line >= 0 && line < length && line < MaxRows && track >= 0 && track < NumDrumTracks;
    }
    TDrumCell& At(int line, int track) const { return *DrumCell(cells, line, track); }
};

class FloatingLayer {
public:
    bool HasNotes() const;
    int OriginLine() const { return originLine_; }
    int OriginTrack() const { return originTrack_; }
    const DrumCells& Cells() const { return cells_; }

    // The floating cell over pattern cell (line, track); nullptr when it lies outside the layer's window.
    const TDrumCell* CellAt(int line, int track) const;
    bool OccupiedAt(int line, int track) const;

    // DrumsLiftCell: the pattern cell's four bytes move into the layer (re-based first when the cell lies
    // outside its window) and the pattern cell is emptied. An empty cell is not lifted, nor one under an
    // occupied floating cell.
    void Lift(const DrumPatternRef& pattern, int line, int track);
    // DrumsPutBackCell: an occupied floating cell over a cell of the pattern moves back into it.
    void PutBack(const DrumPatternRef& pattern, int line, int track);
    // DrumsDropFloatingLayer: every occupied floating cell inside the pattern's length and tracks replaces
    // the pattern's cell; the rest is discarded; the layer is empty again at origin (0, 0).
    void Drop(const DrumPatternRef& pattern);
    // The pattern notes inside the band are lifted; the floating notes inside it are put back.
    void LiftBand(const DrumPatternRef& pattern, const DrumBand& band);
    void PutBackBand(const DrumPatternRef& pattern, const DrumBand& band);
    // A drag: the origin moves by the lines and tracks the mouse moved.
    void Shift(int lines, int tracks);
    // Every floating note discarded, origin (0, 0).
    void Clear();
    // The layer takes these cells at this origin (Paste).
    void Assign(const DrumCells& cells, int originLine, int originTrack);

private:
    // The cell's index in the block, or -1 outside the layer's window.
    int indexOf(int line, int track) const;
    TDrumCell* cellAt(int line, int track);
    // DrumsShiftFloatingLayer: the origin moves by the least that brings (line, track) into the window,
    // the cells keeping their pattern positions; cells that leave the window are dropped (only cells off the
    // pattern's 256 x 8 can).
    void rebase(int line, int track);

    DrumCells cells_{};
    int originLine_ = 0;
    int originTrack_ = 0;
};

} // namespace qv2
