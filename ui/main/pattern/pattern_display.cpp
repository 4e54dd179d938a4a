/*
 * Keeps an off-screen canvas of the pattern grid, one byte per pixel, in step with the song,
 * cursor, selection and play globals. ComputeLayout fixes the geometry and blanks the canvas; the
 * redraw methods then go row by row through DrawCell, which composes into RowBitmap and copies
 * into the canvas, and report painted rectangles through OnChanged. The y coordinates passed
 * between methods include Top, which is taken off to index the canvas. Since the layout reads
 * globals, it has to be computed again after the shown columns or the module mode change, followed
 * by a redraw.
 */
#include "ui/main/pattern/pattern_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

// Not owned here; null until SetPatternDisplay is called.
TPatternDisplay* programDisplay = nullptr;

// Accepts the ends in either order, since a selection may run backwards: between(3, 5, 2) is true.
bool between(int v, int a, int b) {
    return a <= b ? (v >= a && v <= b) : (v >= b && v <= a);
}

// The widest cell: every column shown.
int fullCellWidth(bool xmMode) {
    static constexpr u8 all[3] = {1, 1, 1};
    return TrackColumnWidth(xmMode, all);
}

} // namespace

TPatternDisplay* PatternDisplay() {
    return programDisplay;
}

void SetPatternDisplay(TPatternDisplay* display) {
    programDisplay = display;
}

TPatternDisplay::TPatternDisplay(int width, int top, int height) : Width(width), Height(height), Top(top) {
    ComputeLayout();
}

void TPatternDisplay::SetSize(int width, int height) {
    Width = width;
    Height = height;
    ComputeLayout();
}

void TPatternDisplay::SetTop(int top) {
    Top = top;
    ComputeLayout();
}

void TPatternDisplay::ComputeLayout() {
    TrackWidth = TrackColumnWidth(ModuleMode == 1, ColumnVisible);
    const GridLayout l = ComputeGridLayout(Width, Height, Top, Display[DispTrackNumbering] != 0, TrackWidth);
    LastVisibleTrack = l.lastVisibleTrack;
    RowsAbove = l.rowsAbove;
    RowsBelow = l.rowsBelow;
    RowsTop = l.rowsTop;
    UpperEnd = l.upperEnd;
    CursorTextTop = l.cursorTextTop;
    CursorTextEnd = l.cursorTextEnd;
    LowerTop = l.lowerTop;
    LowerEnd = l.lowerEnd;
    // The last cell can pass Width: tracks that fill Width - 24 exactly end at 30 + Width - 24 =
    // Width + 6, which the 12 spare pixels take in.
    canvasWidth_ = std::max(Width + 12, 1);
    canvasHeight_ = std::max(LowerEnd + 1 - Top, 1);
    canvas_.assign(static_cast<std::size_t>(canvasWidth_) * static_cast<std::size_t>(canvasHeight_), 0);
}

int TPatternDisplay::patternRows() const {
    return PatternRows[CurPattern];
}

int TPatternDisplay::VisibleTracks() const {
    return std::clamp<int>(std::min<int>(LastVisibleTrack + 1, NumTracks), 0, MaxSongTracks);
}

// Returns -1 when the row is off screen, but does not look at the pattern's length; drawScreenRow
// leaves rows beyond it blank.
int TPatternDisplay::RowY(int row) const {
    const int d = row - CursorRow;
    if (d == 0) return CursorTextTop;
    if (d < 0 && d >= -RowsAbove) return RowsTop + (RowsAbove + d) * GridRowHeight;
    if (d > 0 && d <= RowsBelow) return LowerTop + (d - 1) * GridRowHeight;
    return -1;
}

int TPatternDisplay::TrackAtX(int x) const {
    if (x < FirstCellX || TrackWidth <= 0) return -1;
    const int screen = (x - FirstCellX) / TrackWidth;
    if (screen >= VisibleTracks()) return -1;
    return std::min<int>(screen + FirstTrack, NumTracks - 1);
}

// The row can lie before or after the pattern's own rows, so it needs limiting before use, as
// SetSelectionStart does.
TPatternDisplay::Area TPatternDisplay::AreaAtY(int y, int& row) const {
    row = 0;
    if (y < RowsTop) return y >= RowsTop - TrackHeaderHeight && RowsTop > Top ? Area::Header : Area::Above;
    if (y <= UpperEnd) {
        row = (y - RowsTop) / GridRowHeight + CursorRow - RowsAbove;
        return Area::Upper;
    }
    if (y < LowerTop) {
        // The five pixels above the text divide to 0 and give the cursor row, while the five below
        // it divide to 1 and count as the next row.
        row = CursorRow + (y - CursorTextTop) / GridRowHeight; // truncating: the band's last 5 pixels
        return Area::Band;
    }
    if (y <= LowerEnd) {
        row = (y - LowerTop) / GridRowHeight + CursorRow + 1;
        return Area::Lower;
    }
    return Area::Below;
}

bool TPatternDisplay::CellSelected(int track, int row) const {
    return SelectionActive != 0 && between(track, SelStartTrack, SelEndTrack) &&
           between(row, SelStartRow, SelEndRow);
}

void TPatternDisplay::changed(int x, int y, int w, int h) {
    if (OnChanged) OnChanged(x, y, w, h);
}

void TPatternDisplay::fillRows(int y, int count, u8 value) {
    const int top = std::max(y - Top, 0);
    const int end = std::min(y - Top + count, canvasHeight_);
    if (end <= top) return;
    std::memset(canvas_.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(canvasWidth_),
                value, static_cast<std::size_t>(end - top) * static_cast<std::size_t>(canvasWidth_));
}

// x moves on by the cell's width even when nothing is drawn, so the next cell keeps its place. A
// preview is composed from PreviewCell into RowBitmap and stops there, without touching the
// canvas.
void TPatternDisplay::DrawCell(int screenRow, int screenTrack, bool preview, int baseY, int& x, int row) {
    const bool xm = ModuleMode == 1;
    const int width = preview ? fullCellWidth(xm) : TrackWidth;
    const int cellX = x;
    x += width;
    if (row < 0 || Font == nullptr) return;
    const int track = (FirstTrack + screenTrack) % MaxSongTracks;
    const u8* cell = preview ? PreviewCell : nullptr;
    if (!preview && PatternData[CurPattern] != nullptr && row < patternRows())
        cell = PatternData[CurPattern] + static_cast<std::size_t>(row) * PattRowSize + track * PattCellSize;
    if (cell == nullptr) return;

    CellLook look;
    look.xmMode = xm;
    look.visible = ColumnVisible;
    look.preview = preview;
    look.showZeroes = Display[DispShowZeroes] != 0;
    look.cursorRow = row == CursorRow;
    look.cursorColumn = look.cursorRow && track == CursorTrack ? CursorColumn : -1;
    look.selected = CellSelected(track, row);
    // Loaded once so that the zero test and the remainder use the same value; a change in between
    // could otherwise divide by zero.
    const int lpb = LPB.load();
    look.beat = Display[DispShowMarks] != 0 && lpb > 0 && row % lpb == 0;
    ComposeCell(RowBitmap, Font, cell, look, width);
    if (preview) return;

    // Framework: the margins stay free for the separator lines (not in the cursor band, which has none).
    const bool framework = Display[DispFramework] != 0 && !look.cursorRow;
    // Either way the note's first pixel falls at cellX + 6: the framework copy skips the cell's
    // two blank pixels and starts 2 further right. Taking 6 off the width leaves a 6-pixel gap
    // between tracks.
    const int srcX = framework ? 2 : 0;
    const int dstX = cellX + (framework ? 6 : 4);
    const int w = std::min(framework ? TrackWidth - 6 : TrackWidth, canvasWidth_ - dstX);
    const int y = baseY + screenRow * GridRowHeight - Top;
    if (w <= 0 || y < 0 || y + GlyphHeight > canvasHeight_) return;
    for (int r = 0; r < GlyphHeight; ++r)
        std::memcpy(canvas_.data() + static_cast<std::size_t>(y + r) * canvasWidth_ + dstX,
                    RowBitmap.pixels + r * GlyphRowWidth + srcX, static_cast<std::size_t>(w));
    changed(dstX, y + Top, w, GlyphHeight);
}

void TPatternDisplay::DimColumn(int column) {
    DimCellColumn(RowBitmap, ModuleMode == 1, column);
}

void TPatternDisplay::DrawRowNumber(int row, int y) {
    // The attribute is 2 for the cursor row or 4 for a beat row, plus 1 on the playing row when
    // FollowLine is 0, so a playing beat row gives 5.
    int attr = 0;
    const int lpb = LPB.load();
    if (row == CursorRow)
        attr = 2;
    else if (Display[DispShowMarks] != 0 && lpb > 0 && row % lpb == 0)
        attr = 4;
    if (PlayState.load() != PlayStopped && FollowLine == 0 && row == PlayRow.load()) attr |= 1;
    if (Font == nullptr) return;
    if (Display[DispHexadecimal] != 0)
        BlitHexByte(Canvas(), RowNumberX, row, attr, y - Top);
    else
        BlitDecimalNumber(Canvas(), RowNumberX, row, attr, y - Top);
    changed(RowNumberX, y, 16, GlyphHeight);
}

void TPatternDisplay::drawScreenRow(int y, int row) {
    fillRows(y, GridRowHeight, 0);
    changed(0, y, canvasWidth_, GridRowHeight);
    if (row < 0 || row >= patternRows()) return;
    DrawRowNumber(row, y);
    int x = SeparatorX;
    for (int t = 0; t < VisibleTracks(); ++t) DrawCell(0, t, false, y, x, row);
}

void TPatternDisplay::RedrawRow(int row) {
    const int y = RowY(row);
    if (y >= 0) drawScreenRow(y, row);
}

// Rows run from top to bottom and may be out of range: with CursorRow 3 and RowsAbove 9 the first
// is -6, so the code called has to check.
void TPatternDisplay::forEachScreenRow(const std::function<void(int y, int row)>& f) const {
    for (int i = 0; i < RowsAbove; ++i) f(RowsTop + i * GridRowHeight, CursorRow - RowsAbove + i);
    f(CursorTextTop, CursorRow);
    for (int j = 0; j < RowsBelow; ++j) f(LowerTop + j * GridRowHeight, CursorRow + 1 + j);
}

void TPatternDisplay::RedrawAll() {
    std::fill(canvas_.begin(), canvas_.end(), u8{0});
    forEachScreenRow([this](int y, int row) { drawScreenRow(y, row); });
    changed(0, Top, canvasWidth_, canvasHeight_);
}

// Reuses the pixels that stay on screen and redraws the rest. The canvas must still show the old
// CursorRow on entry, and delta is not limited to the pattern here.
void TPatternDisplay::ScrollBy(int delta) {
    if (delta == 0) return;
    const int n = std::abs(delta);
    CursorRow += delta;
    // Past this test rows - n is positive, which shift needs because it converts the difference to
    // an unsigned size.
    if (n >= RowsAbove || n >= RowsBelow) {
        RedrawAll();
        return;
    }
    const std::size_t line = static_cast<std::size_t>(canvasWidth_);
    const auto shift = [&](int blockTop, int rows) {
        u8* top = canvas_.data() + static_cast<std::size_t>(blockTop - Top) * line;
        const std::size_t moved = static_cast<std::size_t>(rows - n) * GridRowHeight * line;
        const std::size_t by = static_cast<std::size_t>(n) * GridRowHeight * line;
        if (delta > 0)
            std::memmove(top, top + by, moved);
        else
            std::memmove(top + by, top, moved);
        changed(0, blockTop, canvasWidth_, rows * GridRowHeight);
    };
    // The blocks shift separately because the cursor band between them has another height.
    // Scrolling down by 1 with 9 rows above moves 8 rows up and redraws index 8, the former cursor
    // row, in its normal look.
    shift(RowsTop, RowsAbove);
    shift(LowerTop, RowsBelow);
    const int firstUpper = delta > 0 ? RowsAbove - n : 0;
    const int firstLower = delta > 0 ? RowsBelow - n : 0;
    for (int i = firstUpper; i < firstUpper + n; ++i)
        drawScreenRow(RowsTop + i * GridRowHeight, CursorRow - RowsAbove + i);
    for (int j = firstLower; j < firstLower + n; ++j)
        drawScreenRow(LowerTop + j * GridRowHeight, CursorRow + 1 + j);
    drawScreenRow(CursorTextTop, CursorRow);
}

void TPatternDisplay::RedrawRowNumbers() {
    const int rows = patternRows();
    forEachScreenRow([&](int y, int row) {
        if (row >= 0 && row < rows) DrawRowNumber(row, y);
    });
}

void TPatternDisplay::redrawCells(const std::function<bool(int track, int row)>& which) {
    const int rows = patternRows();
    forEachScreenRow([&](int y, int row) {
        if (row < 0 || row >= rows) return;
        int x = SeparatorX;
        for (int t = 0; t < VisibleTracks(); ++t) {
            const int track = (FirstTrack + t) % MaxSongTracks;
            if (which(track, row)) {
                DrawCell(0, t, false, y, x, row);
            } else {
                // Matches the step DrawCell makes, so the cells after a skipped one stay aligned.
                x += TrackWidth;
            }
        }
    });
}

void TPatternDisplay::SetSelectionStart(int track, int row) {
    if (SelectionActive != 0) {
        const u16 st = SelStartTrack, sr = SelStartRow, et = SelEndTrack, er = SelEndRow;
        // Cleared before the redraw, because DrawCell asks CellSelected and the old cells have to
        // come out unselected.
        SelectionActive = 0;
        redrawCells([=](int t, int r) { return between(t, st, et) && between(r, sr, er); });
    }
    const int last = std::max(patternRows() - 1, 0);
    SelectionActive = 1;
    SelStartTrack = SelEndTrack = static_cast<u16>(track);
    SelStartRow = SelEndRow = static_cast<u16>(std::clamp(row, 0, last));
    redrawCells([this](int t, int r) { return t == SelStartTrack && r == SelStartRow; });
}

// The end row comes before the end track in the parameters. The new bounds are stored first, then
// only cells whose state differs are redrawn: growing tracks 0-2 to 0-3 over the same rows
// repaints track 3 alone.
void TPatternDisplay::SetSelectionEnd(int startTrack, int startRow, int endRow, int endTrack) {
    const bool wasActive = SelectionActive != 0;
    const u16 st = SelStartTrack, sr = SelStartRow, et = SelEndTrack, er = SelEndRow;
    SelectionActive = 1;
    SelStartTrack = static_cast<u16>(startTrack);
    SelStartRow = static_cast<u16>(startRow);
    SelEndTrack = static_cast<u16>(endTrack);
    SelEndRow = static_cast<u16>(endRow);
    redrawCells([&](int t, int r) {
        const bool was = wasActive && between(t, st, et) && between(r, sr, er);
        return was != CellSelected(t, r);
    });
}

// Puts the ends in ascending order on each axis. The same cells stay selected, as between() takes
// either order, so no redraw is needed.
void TPatternDisplay::NormaliseSelection() {
    if (SelStartTrack > SelEndTrack) std::swap(SelStartTrack, SelEndTrack);
    if (SelStartRow > SelEndRow) std::swap(SelStartRow, SelEndRow);
}

} // namespace qv2
