// The mixer's geometry: the rows of both layouts, the column map, the resize rule with its scroll bar, and
// what lies under a point of the client area. Columns are 56 pixels wide from x 88; the master column
// holds the 88 pixels left of them.
#pragma once

#include <array>

#include "core/song_types.h"

namespace qv2 {

inline constexpr int MixerColumnWidth = 56;
inline constexpr int MixerColumnsLeft = 88;
inline constexpr int MixerWidthExtra = 84; // client width = visible columns × 56 + 84
inline constexpr int MixerMaxColumns = 40;
inline constexpr int MixerMaster = 40; // column map entry, selection and track of the master
inline constexpr int MixerNoFader = 255;
inline constexpr int FaderHeight = 128;
inline constexpr int FaderTravel = 116; // the thumb's offsets 0..116
inline constexpr int ThumbWidth = 24;
inline constexpr int ThumbHeight = 12;
inline constexpr int MeterWidth = 16;
inline constexpr int MeterOffset = 32; // of a track's meter in its column
inline constexpr int MasterFaderX = 8;
inline constexpr int MasterMeterLeftX = 40;
inline constexpr int MasterMeterRightX = 60;
inline constexpr int MixerRowHeight = 12;
inline constexpr int MixerScrollBarHeight = 20; // from the bottom of the client area

// The rows of a layout (y of each 12-pixel row); -1 for a row the layout lacks.
struct MixerRows {
    int top;    // T: fader and meter tops
    int mute;   // mute buttons, the track labels, "DR"
    int effect; // the effect names (native only)
    int solo;   // solo lamps, the solo-mode switch, the clip lamp
    int output; // the output labels (native only)
    int height; // the client height (without the scroll bar's room)
};
// Native (compact false): T 58, height 230. XM-compatible (compact true): T 40, height 196.
MixerRows MixerRowsFor(bool compact);

// Track of each column (entry 40 = 40). With drums shown (native mode, drum section on, ShowDrumColumns) the
// drum tracks 32..39 come first, then the song tracks 0..numTracks − 1. The column count.
int BuildColumnMap(std::array<u8, MixerMaxColumns + 1>& map, int numTracks, bool drumColumns);

struct MixerResize {
    int visible;       // columns that fit
    int clientWidth;   // the width snapped to whole columns
    int scrollMaximum; // count − visible
    bool scrollShown;  // some but not all columns are visible
};
// visible := round((clientWidth − 84) / 56), 0..count.
MixerResize ResizeMixer(int clientWidth, int columnCount);
// The first visible column kept within 0..count − visible.
int ClampFirstColumn(int first, int columnCount, int visible);
// The first column that brings `column` into view (the first column kept when it already shows).
int FirstColumnShowing(int column, int first, int visible);

enum class MixerPart {
    None,
    Fader,      // a track's fader area (column offset 0..23) or the master's (x 8..31)
    Mute,       // column offset 24..47 of the mute row
    DrumSwitch, // "DR", x 60..75 of the mute row
    Effect,     // column offset 2..47 of the effect row; the master's x 8..55
    Solo,       // column offset 2..47 of the solo row
    SoloMode,   // x 8..55 of the solo row
    ClipLamp,   // x 60..75 of the solo row
    Output,     // column offset 2..47 of the output row
};

struct MixerHit {
    MixerPart part = MixerPart::None;
    int column = 0; // the column, or MixerMaster
};

MixerHit HitTestMixer(int x, int y, const MixerRows& rows, int firstColumn, int visible, int columnCount);

// Left edge of a visible column (no check that it shows).
inline int ColumnX(int column, int firstColumn) {
    return MixerColumnsLeft + (column - firstColumn) * MixerColumnWidth;
}

} // namespace qv2
