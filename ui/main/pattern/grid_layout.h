// The pattern grid's geometry: the width of a track by the shown columns, how many tracks and rows fit,
// and the y coordinates of the upper block, the cursor band and the lower block.
#pragma once

#include "core/song_types.h"

namespace qv2 {

inline constexpr int GridRowHeight = 12;
inline constexpr int CursorBandHeight = 23;
inline constexpr int CursorTextOffset = 6;   // the cursor row's text line below the band's top
inline constexpr int RowNumberX = 8;         // row numbers, 16 x 12
inline constexpr int FirstCellX = 30;        // the first track's cell (its two blank pixels before the note)
inline constexpr int SeparatorX = 26;        // the groove before each track: 4 pixels
inline constexpr int TrackHeaderHeight = 16; // the header line above the rows when track numbering is on

// Track width: note and instrument 48, volume 20, panning 20 (native), effect 54 native or 28 XM, and 2.
int TrackColumnWidth(bool xmMode, const u8* visible);

struct GridLayout {
    int trackWidth = 0;
    int lastVisibleTrack = 0; // visible tracks - 1
    int rowsAbove = 0;
    int rowsBelow = 0;
    int rowsTop = 0;       // first row of the upper block
    int upperEnd = 0;      // last pixel of the upper block; the cursor band starts below it
    int cursorTextTop = 0; // the cursor row's text line
    int cursorTextEnd = 0;
    int lowerTop = 0;
    int lowerEnd = 0;
};

// Layout of a grid area `width` x `height` whose top is `top`, with a header line above the rows when
// `trackNumbering`.
GridLayout ComputeGridLayout(int width, int height, int top, bool trackNumbering, int trackWidth);

// The x offset of a cursor column's field in a drawn cell of the current column visibility: hidden groups
// before it take their width away. Counted from the note's first pixel.
int CursorFieldX(bool xmMode, int column, const u8* visible);

} // namespace qv2
