#include "ui/windows/drums/drums_grid_image.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "core/config_colors.h"
#include "ui/main/color_of.h"

namespace qv2 {

using namespace drums;

namespace {

// A note's outline and mark in image coordinates: the row's middle, half the outline's height.
constexpr int NoteHalf = 8;
constexpr int RowMiddle = 9;

// Image x of a line's column (the column's first pixel) and y of a track's row.
int ColumnX(const DrumsLayout& l, int line) {
    return l.LineX(line) - DrumsGridImageX;
}
int RowY(int track) {
    return DrumsLayout::TrackY(track) - DrumsGridImageY;
}

QPolygon Diamond(int cx, int cy, int half) {
    return QPolygon(
        {QPoint(cx, cy - half), QPoint(cx + half, cy), QPoint(cx, cy + half), QPoint(cx - half, cy)});
}

// The tick zoom's outline: pointed at both ends, over the line's whole column.
QPolygon Hexagon(int left, int right, int cy) {
    const int h = NoteHalf;
    return QPolygon({QPoint(left, cy), QPoint(left + h, cy - h), QPoint(right - h, cy - h), QPoint(right, cy),
                     QPoint(right - h, cy + h), QPoint(left + h, cy + h)});
}

void DrawNote(QPainter& p, const DrumsLayout& l, int line, int track, const TDrumCell& cell,
              const QColor& colour) {
    const int x0 = ColumnX(l, line);
    const int cy = RowY(track) + RowMiddle;
    p.setPen(colour);
    p.setBrush(Qt::NoBrush);
    if (l.view.zoom)
        p.drawPolygon(Hexagon(x0 + 1, x0 + l.columnWidth - 3, cy));
    else
        p.drawPolygon(Diamond(x0 + RowMiddle, cy, NoteHalf));
    const std::optional<int> mark = DrumNoteMarkSize(cell, l.timing);
    if (!mark) return;
    const int tickX = l.view.zoom ? (cell.Trigger & DrumTickMask) * TickWidth : 0;
    p.setBrush(colour);
    p.drawPolygon(Diamond(x0 + tickX + RowMiddle, cy, *mark));
}

} // namespace

QSize DrumsGridImageSize(int clientWidth) {
    return {std::max(clientWidth - MouseRightGap - MouseLeft + 1, 1), DrumsGridImageHeight};
}

void ComposeDrumsGrid(QImage& image, const DrumsGridScene& scene) {
    const DrumsLayout& l = scene.layout;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(image.rect(), TableColor(ColBackground));
    const int length = scene.pattern.cells != nullptr ? scene.pattern.length : 0;
    const int end = std::min({l.view.firstLine + l.visibleLines, length, MaxRows});
    const int right = end > l.view.firstLine ? std::min(ColumnX(l, end) - 2, image.width() - 1) : -1;

    p.setPen(TableColor(ColLines));
    for (int t = 0; t < NumDrumTracks; ++t) p.drawLine(0, RowY(t) + RowMiddle, right, RowY(t) + RowMiddle);
    const int ticks = l.view.zoom ? l.timing.ticks : 1;
    const QColor lines = TableColor(ColLines);
    const QColor beats = TableColor(ColLines2);
    for (int line = l.view.firstLine; line < end; ++line) {
        const int x0 = ColumnX(l, line);
        if (x0 >= image.width()) break;
        for (int k = 0; k < ticks; ++k) {
            p.setPen(line % l.timing.lpb == 0 && k == 0 ? beats : lines);
            const int x = x0 + k * TickWidth + RowMiddle;
            p.drawLine(x, 0, x, image.height() - 1);
        }
    }

    const QColor patternNote = TableColor(ColText);
    const QColor floatingNote = TableColor(ColSelection2);
    for (int line = l.view.firstLine; line < end; ++line) {
        if (ColumnX(l, line) >= image.width()) break;
        for (int t = 0; t < NumDrumTracks; ++t) {
            const TDrumCell* floating = scene.layer != nullptr ? scene.layer->CellAt(line, t) : nullptr;
            if (floating != nullptr && DrumNoteOn(*floating))
                DrawNote(p, l, line, t, *floating, floatingNote);
            else if (const TDrumCell& cell = scene.pattern.At(line, t); DrumNoteOn(cell))
                DrawNote(p, l, line, t, cell, patternNote);
        }
    }
}

} // namespace qv2
