/*
 * Computes where a cursor key lands on the pattern grid, changing just the KeyCursor it is given.
 * MoveCursorKey sorts the scan code: vertical keys leave a rowDelta for the caller to apply, while
 * horizontal ones change column and track at once. Sideways moves go through NextColumn or
 * PreviousColumn, whose trackStep is then wrapped over the tracks.
 */
#include "core/cursor_keys.h"

#include "core/pattern_columns.h"
#include "core/pattern_edit_state.h"

namespace qv2 {

namespace {

int wrapTrack(int track, int tracks) {
    // The remainder of a negative number is negative in C++, hence the second modulo: with 40
    // tracks, -1 becomes 39. tracks must not be 0.
    return ((track % tracks) + tracks) % tracks;
}

bool hidden(const CursorGrid& g, int group) {
    return g.visible[group] == 0;
}

} // namespace

s32 WrapRow(s32 row, s32 delta, int rows) {
    if (rows < 1) return 0;
    // The 64-bit sum cannot overflow. Row 2 with delta -4 in 64 rows gives -2, then 62.
    const s64 r = (static_cast<s64>(row) + delta) % rows;
    return static_cast<s32>(r < 0 ? r + rows : r);
}

int NextColumn(int column, const CursorGrid& g, int& trackStep) {
    int c = (column + 1) % ColumnCount(g.xmMode);
    if (g.xmMode) {
        // The tests run left to right so that one skip can feed the next: with volume and effect
        // hidden, column 2 steps to 3, then 5, then 0 of the next track.
        if (hidden(g, ColVolume) && (c == 3 || c == 4)) c = 5;
        if (hidden(g, ColEffect) && c >= 5 && c <= 7) c = 0;
    } else {
        if (hidden(g, ColVolume) && (c == 3 || c == 4)) c = 5;
        if (hidden(g, ColPanning) && (c == 5 || c == 6)) c = 7;
        if (hidden(g, ColEffect) && c >= 7) c = 0;
    }
    trackStep = c == 0 ? 1 : 0;
    return c;
}

int PreviousColumn(int column, const CursorGrid& g, int& trackStep) {
    trackStep = column == 0 ? -1 : 0;
    return VisibleColumnAtOrBefore(column == 0 ? ColumnCount(g.xmMode) - 1 : column - 1, g);
}

int VisibleColumnAtOrBefore(int column, const CursorGrid& g) {
    int c = column;
    if (g.xmMode) {
        // Checked right to left, so hidden groups cascade down: with all three hidden outside XM
        // mode, 8 becomes 6, 4, then 2. Columns 0 to 2 cannot be hidden, so a shown column is
        // always found.
        if (hidden(g, ColEffect) && c >= 5 && c <= 7) c = 4;
    } else {
        if (hidden(g, ColEffect) && c >= 7) c = 6;
        if (hidden(g, ColPanning) && (c == 5 || c == 6)) c = 4;
    }
    if (hidden(g, ColVolume) && (c == 3 || c == 4)) c = 2;
    return c;
}

bool MoveCursorKey(u8 scan, bool alt, KeyCursor& k, const CursorGrid& g) {
    const int last = g.rows - 1;
    s32 rowStep = 0;
    switch (scan) {
    case ScanHome:
        // k.row itself stays put; from row 10 of 64, Home leaves -10 and End leaves 53.
        k.rowDelta = -k.row;
        if (alt) k.blockEndRow = 0;
        return true;
    case ScanEnd:
        k.rowDelta = last - k.row;
        if (alt) k.blockEndRow = last;
        return true;
    case ScanUp: rowStep = -1; break;
    case ScanDown: rowStep = 1; break;
    case ScanPgUp: rowStep = -g.lpb; break;
    case ScanPgDn: rowStep = g.lpb; break;
    case ScanLeft:
    case ScanRight: {
        const int dir = scan == ScanRight ? 1 : -1;
        if (alt) {
            k.blockEndTrack = wrapTrack(k.blockEndTrack + dir, g.tracks);
            // The cursor jumps to the block end's track, wherever it was before; its column is
            // kept.
            k.track = k.blockEndTrack;
            return true;
        }
        int trackStep = 0;
        k.column = dir > 0 ? NextColumn(k.column, g, trackStep) : PreviousColumn(k.column, g, trackStep);
        k.track = wrapTrack(k.track + trackStep, g.tracks);
        return true;
    }
    default: return false;
    }
    k.rowDelta = rowStep;
    // The block end is wrapped here, but rowDelta stays unwrapped and may point past either end of
    // the pattern.
    if (alt) k.blockEndRow = WrapRow(k.blockEndRow, rowStep, g.rows);
    return true;
}

void NextTrackKey(KeyCursor& k, int tracks, bool shift, bool ctrl) {
    // From column 5 of track 3, the first Shift+Tab stops at column 0 of track 3 and the second
    // goes to track 2.
    if (shift && k.column != 0 && !ctrl) {
        k.column = 0;
        return;
    }
    k.track = wrapTrack(k.track + (shift ? -1 : 1), tracks);
    if (!ctrl) k.column = 0;
}

u16 SteppedAddStep(u16 step, bool shift) {
    if (shift) return step == 0 ? 32 : static_cast<u16>(step - 1);
    // A step already above 32 also returns to 0.
    return step >= 32 ? 0 : static_cast<u16>(step + 1);
}

} // namespace qv2
