// The drums window's geometry, without widgets: where lines, tracks and names lie in the client area, what
// is under the mouse, the tick a click places a note at, the scroll range and the play cursor's page.
// Time runs left to right: a column per line (20 pixels), or in tick zoom a 20-pixel column per tick of the
// line; the eight drum tracks are rows 24 pixels apart.
#pragma once

#include <optional>

#include "core/song_state.h"

namespace qv2 {

namespace drums {

inline constexpr int GridX = 147;      // first pixel of line 0's column
inline constexpr int GridY = 51;       // first pixel of track 0's row
inline constexpr int TickWidth = 20;   // a line's column, or a tick's in zoom
inline constexpr int TrackPitch = 24;  // a track's row and the gap below it
inline constexpr int TrackHeight = 19; // a track's row
inline constexpr int MouseLeft = 146;  // the mouse's grid area: x MouseLeft .. width - MouseRightGap,
inline constexpr int MouseTop = 50;    //                          y MouseTop .. height - MouseBottomGap
inline constexpr int MouseRightGap = 10;
inline constexpr int MouseBottomGap = 24;
inline constexpr int NameLeft = 8; // the track names: frames NameWidth x TrackHeight at y 50 + t x 24
inline constexpr int NameRight = 135;
inline constexpr int NameWidth = 126;
inline constexpr int NameBottom = 237;
inline constexpr int LineNumberX = 158; // line numbers are centred on 158 + l x column width
inline constexpr int ClientHeight = 264;
inline constexpr int MinClientWidth = 548;
inline constexpr int MaxTicks = 32; // the trigger's tick field holds 0..31

} // namespace drums

// Speed and LPB as the window uses them: at most 32 ticks a line (Speed 0 counts as 1), LPB 0 as 1.
struct DrumsTiming {
    int ticks = 6;
    int lpb = 4;
};
DrumsTiming MakeDrumsTiming(int speed, int lpb);
// From the song's Speed and LPB.
DrumsTiming CurrentDrumsTiming();

// The view: first visible line, zoom, client size.
struct DrumsView {
    int firstLine = 0;
    bool zoom = false;
    int clientWidth = drums::MinClientWidth;
    int clientHeight = drums::ClientHeight;
};

// Pixels a line's column takes: 20, or a column of 20 per tick in zoom.
int DrumsColumnWidth(bool zoom, const DrumsTiming& timing);
// Lines shown: (client width - 156) div column width, 1..256.
int DrumsVisibleLines(int clientWidth, int columnWidth);
// The widest client the window may take: every line shown.
int DrumsMaxClientWidth(int columnWidth);

// The layout of the moment, from the view and the timing.
struct DrumsLayout {
    DrumsView view;
    DrumsTiming timing;
    int columnWidth = drums::TickWidth;
    int visibleLines = 1;

    int LineX(int line) const { return drums::GridX + (line - view.firstLine) * columnWidth; }
    static int TrackY(int track) { return drums::GridY + track * drums::TrackPitch; }
    int LastVisibleLine() const { return view.firstLine + visibleLines - 1; }
};
DrumsLayout MakeDrumsLayout(const DrumsView& view, const DrumsTiming& timing);

// The first line the scroll bar may show, and whether it scrolls at all: length - visible when the pattern
// is longer than the view, else 0 (the bar is disabled).
int DrumsScrollMaximum(int length, int visibleLines);

// The tick a note placed on a line starts at: the groove table's entry for line mod LPB (entries above 31
// read as 31; lines whose index is 32 or more start at 0).
int GrooveTick(int line, const DrumsTiming& timing);

// A cell of the grid under the mouse, and the tick a note placed there gets.
struct DrumsHit {
    int line = 0;
    int track = 0;
    int tick = 0;
};
// The cell under (x, y) inside the grid area, on a line below the pattern's length and one of the visible
// lines; nothing elsewhere.
std::optional<DrumsHit> HitDrumsGrid(int x, int y, const DrumsLayout& layout, int length);
// The cell a drag or a band reaches at (x, y) wherever the mouse is: clamped to the visible lines (and the
// pattern's 256) and the eight tracks.
DrumsHit DrumsDragCell(int x, int y, const DrumsLayout& layout);
// The drum track whose name lies under (x, y), or nothing.
std::optional<int> HitDrumsName(int x, int y);
// While dragging or banding outside the grid: -1 left of it, +1 right of it, else 0.
int DrumsEdgeScroll(int x, const DrumsLayout& layout);

// The filled mark inside a note: half its size (volume div 32, 0..7), or nothing when the note's tick is
// not below the line's ticks (it does not play) or its volume is 0.
std::optional<int> DrumNoteMarkSize(const TDrumCell& cell, const DrumsTiming& timing);

// The first visible line after the play cursor moved to row: with FollowLine on and the row outside the
// view, the start of the page that holds it (limited to the scroll range); else the first line unchanged.
int DrumsPlayCursorFirstLine(int row, bool followLine, const DrumsLayout& layout, int length);

} // namespace qv2
