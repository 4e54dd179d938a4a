// Cursor movement by keys over the pattern grid, as working copies that the keyboard module applies at the
// end of a key: rows, columns (skipping hidden column groups), tracks, the Alt block end, Tab and the step.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Extended scan codes of the cursor keys (+$80 on the extended bit).
enum CursorScan : u8 {
    ScanHome = 199,
    ScanUp = 200,
    ScanPgUp = 201,
    ScanLeft = 203,
    ScanRight = 205,
    ScanEnd = 207,
    ScanDown = 208,
    ScanPgDn = 209,
};

struct KeyCursor {
    s32 row;
    int column;
    int track;
    s32 rowDelta = 0;    // rows to move when the key is done
    s32 blockEndRow = 0; // the Alt block selection's end
    int blockEndTrack = 0;
};

// The grid the keys move over.
struct CursorGrid {
    int rows;   // of the current pattern, at least 1
    int lpb;    // rows per beat (PgUp, PgDn)
    int tracks; // NumTracks
    bool xmMode;
    const u8* visible; // ColumnVisible: volume, panning, effect
};

// A cursor key (scans 199..209): true when it was one. With `alt` the block end moves and the cursor with it.
bool MoveCursorKey(u8 scan, bool alt, KeyCursor& k, const CursorGrid& g);
// The column after / before `column` with hidden groups skipped; `trackStep` gets +1 / -1 when the move
// leaves the track.
int NextColumn(int column, const CursorGrid& g, int& trackStep);
int PreviousColumn(int column, const CursorGrid& g, int& trackStep);
// `column` when it is shown, else the last shown column before it (a group was hidden under the cursor).
int VisibleColumnAtOrBefore(int column, const CursorGrid& g);
// `row` + `delta`, wrapped modulo the row count.
s32 WrapRow(s32 row, s32 delta, int rows);

// Tab: next track (Shift: previous, or only column 0 when off it and Ctrl is up); column 0 unless Ctrl.
void NextTrackKey(KeyCursor& k, int tracks, bool shift, bool ctrl);
// The step key: AddStep + 1 (Shift: - 1), wrapping between 0 and 32.
u16 SteppedAddStep(u16 step, bool shift);

} // namespace qv2
