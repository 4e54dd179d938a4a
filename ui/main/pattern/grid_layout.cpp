/*
 * Does the arithmetic of the pattern grid and keeps no state: a track's width from the shown
 * columns, the rows and y bounds that fit an area, and the pixel offset of a cursor field.
 */
#include "ui/main/pattern/grid_layout.h"

#include "core/pattern_columns.h"
#include "core/pattern_edit_state.h"

namespace qv2 {

int TrackColumnWidth(bool xmMode, const u8* visible) {
    if (xmMode) return 48 + (visible[ColVolume] ? 20 : 0) + (visible[ColEffect] ? 28 : 0) + 2;
    return 48 + (visible[ColVolume] ? 20 : 0) + (visible[ColPanning] ? 20 : 0) +
           (visible[ColEffect] ? 54 : 0) + 2;
}

GridLayout ComputeGridLayout(int width, int height, int top, bool trackNumbering, int trackWidth) {
    GridLayout l;
    l.trackWidth = trackWidth;
    l.lastVisibleTrack = (width - 24) / trackWidth - 1;
    // Height 240 gives n = 19, so 9 rows on each side of the cursor; 228 gives 18, so 8 above and
    // 9 below. A tiny area would make a count negative, hence the clamps.
    const int n = height / GridRowHeight - 1;
    if (n % 2 != 0) {
        l.rowsAbove = l.rowsBelow = (n - 1) / 2;
    } else {
        l.rowsBelow = n / 2;
        l.rowsAbove = n / 2 - 1;
    }
    if (l.rowsAbove < 0) l.rowsAbove = 0;
    if (l.rowsBelow < 0) l.rowsBelow = 0;
    l.rowsTop = top + (trackNumbering ? TrackHeaderHeight : 0);
    l.upperEnd = l.rowsTop + l.rowsAbove * GridRowHeight - 1;
    l.cursorTextTop = l.upperEnd + CursorTextOffset;
    l.cursorTextEnd = l.upperEnd + 17;
    l.lowerTop = l.upperEnd + CursorBandHeight;
    l.lowerEnd = l.lowerTop + l.rowsBelow * GridRowHeight - 1;
    return l;
}

int CursorFieldX(bool xmMode, int column, const u8* visible) {
    int x = ColumnX(xmMode, column);
    // Fields from 5 lie right of the volume column and native fields from 7 right of panning; with
    // both hidden, native field 7 moves 40 pixels left.
    if (!visible[ColVolume] && column >= 5) x -= 20;
    if (!xmMode && !visible[ColPanning] && column >= 7) x -= 20;
    return x;
}

} // namespace qv2
