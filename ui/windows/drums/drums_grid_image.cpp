#include "ui/windows/drums/drums_grid_image.h"

#include <algorithm>
#include <cstdlib>

#include "core/config_colors.h"
#include "ui/main/color_of.h"

namespace qv2 {

using namespace drums;

namespace {

// A note's outline and mark in image coordinates: the row's middle, half the outline's height.
constexpr int NoteHalf = 8;
constexpr int RowMiddle = 9;

// Pixels written straight into the 32-bit image (a grid full of notes is thousands of small shapes),
// clipped to it.
class Canvas {
public:
    explicit Canvas(QImage& image)
        : bits_(reinterpret_cast<QRgb*>(image.bits())), stride_(image.bytesPerLine() / 4),
          width_(image.width()), height_(image.height()) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    void HLine(int y, int x0, int x1, QRgb c) {
        if (y < 0 || y >= height_) return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width_ - 1);
        QRgb* row = bits_ + static_cast<std::ptrdiff_t>(y) * stride_;
        for (int x = x0; x <= x1; ++x) row[x] = c;
    }
    void VLine(int x, int y0, int y1, QRgb c) {
        if (x < 0 || x >= width_) return;
        y0 = std::max(y0, 0);
        y1 = std::min(y1, height_ - 1);
        for (int y = y0; y <= y1; ++y) bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = c;
    }
    void Dot(int x, int y, QRgb c) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = c;
    }
    // A shape pointed at both ends, `half` rows above and below cy: its edges run from (left, cy) and
    // (right, cy) to the flat top and bottom rows. left = cx - half, right = cx + half make a diamond.
    void Outline(int left, int right, int cy, int half, QRgb c) {
        for (int dy = -half; dy <= half; ++dy) {
            const int inset = std::abs(dy);
            if (inset == half) {
                HLine(cy + dy, left + half, right - half, c);
            } else {
                Dot(left + inset, cy + dy, c);
                Dot(right - inset, cy + dy, c);
            }
        }
    }
    void FilledDiamond(int cx, int cy, int half, QRgb c) {
        for (int dy = -half; dy <= half; ++dy)
            HLine(cy + dy, cx - (half - std::abs(dy)), cx + (half - std::abs(dy)), c);
    }

private:
    QRgb* bits_;
    std::ptrdiff_t stride_;
    int width_;
    int height_;
};

// Image x of a line's column (the column's first pixel) and y of a track's row.
int ColumnX(const DrumsLayout& l, int line) {
    return l.LineX(line) - DrumsGridImageX;
}
int RowY(int track) {
    return DrumsLayout::TrackY(track) - DrumsGridImageY;
}

void DrawNote(Canvas& canvas, const DrumsLayout& l, int line, int track, const TDrumCell& cell, QRgb colour) {
    const int x0 = ColumnX(l, line);
    const int cy = RowY(track) + RowMiddle;
    if (l.view.zoom)
        canvas.Outline(x0 + 1, x0 + l.columnWidth - 3, cy, NoteHalf, colour);
    else
        canvas.Outline(x0 + RowMiddle - NoteHalf, x0 + RowMiddle + NoteHalf, cy, NoteHalf, colour);
    const std::optional<int> mark = DrumNoteMarkSize(cell, l.timing);
    if (!mark) return;
    const int tickX = l.view.zoom ? (cell.Trigger & DrumTickMask) * TickWidth : 0;
    canvas.FilledDiamond(x0 + tickX + RowMiddle, cy, *mark, colour);
}

} // namespace

QSize DrumsGridImageSize(int clientWidth) {
    return {std::max(clientWidth - MouseRightGap - MouseLeft + 1, 1), DrumsGridImageHeight};
}

void ComposeDrumsGrid(QImage& image, const DrumsGridScene& scene) {
    const DrumsLayout& l = scene.layout;
    image.fill(TableColor(ColBackground));
    Canvas canvas(image);
    const int length = scene.pattern.cells != nullptr ? scene.pattern.length : 0;
    const int end = std::min({l.view.firstLine + l.visibleLines, length, MaxRows});
    if (end <= l.view.firstLine) return;
    const int right = ColumnX(l, end) - 2;

    const QRgb lines = TableColor(ColLines).rgb();
    const QRgb beats = TableColor(ColLines2).rgb();
    for (int t = 0; t < NumDrumTracks; ++t) canvas.HLine(RowY(t) + RowMiddle, 0, right, lines);
    const int ticks = l.view.zoom ? l.timing.ticks : 1;
    for (int line = l.view.firstLine; line < end && ColumnX(l, line) < canvas.Width(); ++line)
        for (int k = 0; k < ticks; ++k)
            canvas.VLine(ColumnX(l, line) + k * TickWidth + RowMiddle, 0, canvas.Height() - 1,
                         line % l.timing.lpb == 0 && k == 0 ? beats : lines);

    const QRgb patternNote = TableColor(ColText).rgb();
    const QRgb floatingNote = TableColor(ColSelection2).rgb();
    for (int line = l.view.firstLine; line < end && ColumnX(l, line) < canvas.Width(); ++line) {
        for (int t = 0; t < NumDrumTracks; ++t) {
            // An occupied floating cell is drawn over the pattern's.
            const TDrumCell* floating = scene.layer != nullptr ? scene.layer->CellAt(line, t) : nullptr;
            if (floating != nullptr && DrumNoteOn(*floating))
                DrawNote(canvas, l, line, t, *floating, floatingNote);
            else if (const TDrumCell& cell = scene.pattern.At(line, t); DrumNoteOn(cell))
                DrawNote(canvas, l, line, t, cell, patternNote);
        }
    }
}

} // namespace qv2
