/*
 * Computes where the mixer's parts lie and which columns show, mostly from its arguments.
 * ResizeMixer turns a window width into a visible column count; the scroll helpers then choose the
 * first column, and HitTestMixer needs both values to turn a point into a part and column. The
 * columns it returns are display positions, which BuildColumnMap's table translates into tracks.
 */
#include "ui/windows/mixer/logic/mixer_layout.h"

#include <algorithm>

#include "core/rounding.h"
#include "core/song_state.h"

namespace qv2 {
namespace {

bool Within(int v, int from, int to) { // from..to inclusive
    return v >= from && v <= to;
}

// Without the check for -1, a row the layout lacks would still match y 0 to 10.
bool InRow(int y, int rowY) {
    return rowY >= 0 && y >= rowY && y < rowY + MixerRowHeight;
}

} // namespace

MixerRows MixerRowsFor(bool compact) {
    if (compact) return {40, 4, -1, 22, -1, 196};
    return {58, 4, 22, 40, 192, 230};
}

// Entries from the returned count up to the master's stay 0, which is also a valid track number,
// so callers must go by the count. Drum and song tracks together must fit in MixerMaxColumns, or
// they would overwrite the master's entry.
int BuildColumnMap(std::array<u8, MixerMaxColumns + 1>& map, int numTracks, bool drumColumns) {
    map.fill(0);
    map[MixerMaster] = MixerMaster;
    int n = 0;
    if (drumColumns)
        for (int d = 0; d < NumDrumTracks; ++d) map[n++] = static_cast<u8>(FirstDrumTrack + d);
    const int tracks = std::clamp(numTracks, 0, MaxSongTracks);
    for (int t = 0; t < tracks; ++t) map[n++] = static_cast<u8>(t);
    return n;
}

// Snaps to the nearest whole column: width 730 gives 646 / 56 = 11.5, so 12 columns and a width of
// 756. With 40 columns the scroll maximum is then 28.
MixerResize ResizeMixer(int clientWidth, int columnCount) {
    const auto fit =
        RoundHalfEven(static_cast<long double>(clientWidth - MixerWidthExtra) / MixerColumnWidth);
    const int visible = static_cast<int>(std::clamp<std::int64_t>(fit, 0, std::max(columnCount, 0)));
    return {visible, visible * MixerColumnWidth + MixerWidthExtra, std::max(columnCount - visible, 0),
            visible > 0 && visible < columnCount};
}

int ClampFirstColumn(int first, int columnCount, int visible) {
    return std::clamp(first, 0, std::max(columnCount - visible, 0));
}

// Scrolls no further than needed: column 9 with first 2 and 5 visible gives 5, so columns 5 to 9
// show.
int FirstColumnShowing(int column, int first, int visible) {
    if (column < first) return column;
    if (visible > 0 && column >= first + visible) return column - visible + 1;
    return first;
}

MixerHit HitTestMixer(int x, int y, const MixerRows& rows, int firstColumn, int visible, int columnCount) {
    if (x < 0 || y < 0) return {};
    if (x < MixerColumnsLeft) {
        const bool fader = Within(x, MasterFaderX, MasterFaderX + ThumbWidth - 1);
        if (fader && y >= rows.top && y < rows.top + FaderHeight) return {MixerPart::Fader, MixerMaster};
        const bool wide = Within(x, 8, 55);
        const bool lamp = Within(x, 60, 75);
        if (InRow(y, rows.mute) && lamp) return {MixerPart::DrumSwitch, MixerMaster};
        if (InRow(y, rows.effect) && wide) return {MixerPart::Effect, MixerMaster};
        if (InRow(y, rows.solo) && wide) return {MixerPart::SoloMode, MixerMaster};
        if (InRow(y, rows.solo) && lamp) return {MixerPart::ClipLamp, MixerMaster};
        return {};
    }
    // With firstColumn 3, x 200 lies 112 pixels into the columns, which gives column 5 at offset
    // 0.
    const int column = (x - MixerColumnsLeft) / MixerColumnWidth + firstColumn;
    const int offset = (x - MixerColumnsLeft) % MixerColumnWidth;
    // Rejects the space right of the last visible column as well as positions past the end of the
    // map.
    if (column >= firstColumn + visible || column >= columnCount) return {};
    if (offset < ThumbWidth && y >= rows.top && y < rows.top + FaderHeight) return {MixerPart::Fader, column};
    if (InRow(y, rows.mute) && Within(offset, 24, 47)) return {MixerPart::Mute, column};
    const bool label = Within(offset, 2, 47);
    if (InRow(y, rows.effect) && label) return {MixerPart::Effect, column};
    if (InRow(y, rows.solo) && label) return {MixerPart::Solo, column};
    if (InRow(y, rows.output) && label) return {MixerPart::Output, column};
    return {};
}

} // namespace qv2
