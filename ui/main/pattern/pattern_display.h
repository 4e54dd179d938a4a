// The pattern grid of the current pattern, composed into an 8-bit canvas whose pixel values carry a glyph
// level and attribute bits (the pattern palette turns them into colours). The canvas covers the host's
// client width and the grid's height from Top; the window that shows the grid paints it, with the track
// separators and the cursor band's face around it. One instance exists, owned by the pattern window.
#pragma once

#include <functional>
#include <vector>

#include "core/song_types.h"
#include "ui/main/glyphs/glyph_blit.h"
#include "ui/main/pattern/cell_compose.h"
#include "ui/main/pattern/grid_layout.h"

namespace qv2 {

class TPatternDisplay {
public:
    TPatternDisplay(int width, int top, int height);
    virtual ~TPatternDisplay() = default;
    TPatternDisplay(const TPatternDisplay&) = delete;
    TPatternDisplay& operator=(const TPatternDisplay&) = delete;

    void SetSize(int width, int height);
    void SetTop(int top);
    void ComputeLayout();

    // Composes one cell of pattern row `row` (screen track: FirstTrack + screenTrack, mod 32) at
    // y = baseY + screenRow x 12; x advances by the track width. Preview mode takes PreviewCell, draws every
    // column and leaves the cell in RowBitmap. A negative row draws nothing.
    void DrawCell(int screenRow, int screenTrack, bool preview, int baseY, int& x, int row);
    void DimColumn(int column);
    void RedrawRow(int row);
    void RedrawAll();
    // CursorRow += delta and the view follows: the blocks move, only the entering rows are composed.
    void ScrollBy(int delta);
    void DrawRowNumber(int row, int y);
    void RedrawRowNumbers();

    void SetSelectionStart(int track, int row);
    void SetSelectionEnd(int startTrack, int startRow, int endRow, int endTrack);
    void NormaliseSelection();
    bool CellSelected(int track, int row) const;

    // Visible tracks: as many as fit, at most the song's tracks.
    int VisibleTracks() const;
    // The screen row (y of its text) that shows pattern row `row`, or -1 when it is not in view.
    int RowY(int row) const;

    // What lies under a point of the host (mouse mapping).
    enum class Area { Header, Upper, Band, Lower, Above, Below };
    // The track under x: -1 left of the first track (x < 30) or right of the last visible one.
    int TrackAtX(int x) const;
    // The area under y and, in the rows, the pattern row there (not clamped).
    Area AreaAtY(int y, int& row) const;

    // The canvas, in host coordinates shifted up by Top.
    IndexedView Canvas() { return {canvas_.data(), canvasWidth_, canvasWidth_, canvasHeight_}; }
    const u8* CanvasPixels() const { return canvas_.data(); }
    int CanvasWidth() const { return canvasWidth_; }
    int CanvasHeight() const { return canvasHeight_; }
    // Called with each changed rectangle of the canvas, in host coordinates.
    std::function<void(int x, int y, int w, int h)> OnChanged;

    // Layout, as TrackColumnWidth and ComputeGridLayout make it.
    int Width = 0, Height = 0, Top = 0;
    int LastVisibleTrack = 0, RowsAbove = 0, RowsBelow = 0, TrackWidth = 0;
    int RowsTop = 0, UpperEnd = 0, CursorTextTop = 0, CursorTextEnd = 0, LowerTop = 0, LowerEnd = 0;
    u8 FirstTrack = 0;
    u8 SelectionActive = 0;
    u16 SelStartTrack = 0, SelStartRow = 0, SelEndTrack = 0, SelEndRow = 0;

    const u8* Font = nullptr;        // the work font
    const u8* PreviewCell = nullptr; // the preview popup's cell
    GlyphRow RowBitmap{};

private:
    int patternRows() const;
    void fillRows(int y, int count, u8 value);
    void drawScreenRow(int y, int row);
    void changed(int x, int y, int w, int h);
    void redrawCells(const std::function<bool(int track, int row)>& which);
    // Every screen row, top to bottom, with the y of its text and the pattern row it shows.
    void forEachScreenRow(const std::function<void(int y, int row)>& f) const;

    std::vector<u8> canvas_;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
};

// The display of the program, created with the pattern window (nil before).
TPatternDisplay* PatternDisplay();
void SetPatternDisplay(TPatternDisplay* display);

} // namespace qv2
