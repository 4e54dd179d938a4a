/*
 * Converts pixels of the client area into lines, tracks and ticks of the drum grid, and works out
 * scroll positions. Speed and LPB are bounded first, the layout is derived from them and the view,
 * and the mouse and cursor functions then work from that layout. A layout made this way has
 * columns at least 20 pixels wide and at least one visible line, which the divisions rely on. No
 * state is kept between calls.
 */
#include "ui/windows/drums/logic/drums_geometry.h"

#include <algorithm>

#include "core/groove.h"

namespace qv2 {

using namespace drums;

namespace {

// Division rounding toward minus infinity: pixels left of the grid belong to lines before the first.
int FloorDiv(int a, int b) {
    // b must be positive. With a = -1 and b = 24 this gives -1, where plain division would give 0,
    // the first track.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

DrumsTiming MakeDrumsTiming(int speed, int lpb) {
    return {std::clamp(speed, 1, MaxTicks), std::max(lpb, 1)};
}

DrumsTiming CurrentDrumsTiming() {
    return MakeDrumsTiming(Speed.load(std::memory_order_relaxed), LPB.load(std::memory_order_relaxed));
}

int DrumsColumnWidth(bool zoom, const DrumsTiming& timing) {
    return zoom ? timing.ticks * TickWidth : TickWidth;
}

int DrumsVisibleLines(int clientWidth, int columnWidth) {
    // A client 548 pixels wide shows 392 / 20 = 19 lines, or 392 / 120 = 3 in zoom at 6 ticks.
    return std::clamp((clientWidth - 156) / std::max(columnWidth, 1), 1, MaxRows);
}

int DrumsMaxClientWidth(int columnWidth) {
    return std::max(columnWidth * MaxRows + 152, MinClientWidth);
}

DrumsLayout MakeDrumsLayout(const DrumsView& view, const DrumsTiming& timing) {
    DrumsLayout l;
    l.view = view;
    l.timing = timing;
    l.columnWidth = DrumsColumnWidth(view.zoom, timing);
    l.visibleLines = DrumsVisibleLines(view.clientWidth, l.columnWidth);
    return l;
}

int DrumsScrollMaximum(int length, int visibleLines) {
    return std::max(length - visibleLines, 0);
}

int GrooveTick(int line, const DrumsTiming& timing) {
    const int index = line % std::max(timing.lpb, 1);
    if (index >= GrooveEntries) return 0;
    return std::min<int>(GrooveTable[index], MaxTicks - 1);
}

std::optional<DrumsHit> HitDrumsGrid(int x, int y, const DrumsLayout& layout, int length) {
    const DrumsView& v = layout.view;
    if (x < MouseLeft || x > v.clientWidth - MouseRightGap) return std::nullopt;
    if (y < MouseTop || y > v.clientHeight - MouseBottomGap) return std::nullopt;
    const int column = (x - MouseLeft) / layout.columnWidth;
    const int track = (y - MouseTop) / TrackPitch;
    const int line = v.firstLine + column;
    if (track >= NumDrumTracks || column >= layout.visibleLines || line >= length || line >= MaxRows)
        return std::nullopt;
    DrumsHit hit{line, track, 0};
    // The remainder drops the whole lines: at 6 ticks, 130 pixels into the grid is tick column 6,
    // so tick 0 of the second line.
    hit.tick = v.zoom ? (x - MouseLeft) / TickWidth % layout.timing.ticks : GrooveTick(line, layout.timing);
    return hit;
}

DrumsHit DrumsDragCell(int x, int y, const DrumsLayout& layout) {
    const int last = std::min(layout.LastVisibleLine(), MaxRows - 1);
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    const int line = std::clamp(layout.view.firstLine + FloorDiv(x - MouseLeft, layout.columnWidth),
                                layout.view.firstLine, std::max(last, layout.view.firstLine));
    const int track = std::clamp(FloorDiv(y - MouseTop, TrackPitch), 0, NumDrumTracks - 1);
    return {line, track, 0};
}

std::optional<int> HitDrumsName(int x, int y) {
    if (x < NameLeft || x > NameRight || y < MouseTop || y > NameBottom) return std::nullopt;
    return std::min((y - MouseTop) / TrackPitch, NumDrumTracks - 1);
}

int DrumsEdgeScroll(int x, const DrumsLayout& layout) {
    if (x < MouseLeft) return -1;
    if (x > layout.view.clientWidth - MouseRightGap) return 1;
    return 0;
}

std::optional<int> DrumNoteMarkSize(const TDrumCell& cell, const DrumsTiming& timing) {
    if ((cell.Trigger & 0x1F) >= timing.ticks || cell.Volume == 0) return std::nullopt;
    // Volumes 1 to 31 give 0, a mark of the smallest size, which differs from no mark.
    return cell.Volume / 32;
}

int DrumsPlayCursorFirstLine(int row, bool followLine, const DrumsLayout& layout, int length) {
    const int first = layout.view.firstLine;
    if (!followLine || (row >= first && row <= layout.LastVisibleLine())) return first;
    // With 19 visible lines, row 60 lies on the page from 57; at length 64 the clamp brings that
    // back to 45.
    const int page = row / layout.visibleLines * layout.visibleLines;
    return std::clamp(page, 0, DrumsScrollMaximum(length, layout.visibleLines));
}

} // namespace qv2
