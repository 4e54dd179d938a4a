/*
 * Lets the user choose the visible column groups on a picture of one cell. The constructor copies
 * ColumnVisible and the cell into the form, clicks change only that copy, and painting dims the
 * groups switched off in it. Closing writes the copy back and then runs the callback. Painting
 * borrows the display's row bitmap: the cell is drawn there, dimmed, and then copied to the
 * widget. The group ranges used for clicks and for dimming are separate tables that have to agree.
 */
#include "ui/main/pattern/preview_form.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>
#include <functional>

#include "core/pattern_columns.h"
#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/song_state.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/pattern/grid_layout.h"
#include "ui/main/pattern/pattern_display.h"

namespace qv2 {

int PreviewGroupAt(bool xmMode, int x) {
    struct Range {
        int group, first, last; // cursor columns
    };
    constexpr Range native[] = {{ColVolume, 3, 4}, {ColPanning, 5, 6}, {ColEffect, 7, 12}};
    constexpr Range xm[] = {{ColVolume, 3, 4}, {ColEffect, 5, 7}};
    if (x < 48) return -1;
    const auto hit = [&](const Range& r) {
        // A group reaches from the left edge of its first column to 8 pixels past the left edge of
        // its last, end excluded: if the last column starts at 60, x 67 hits and 68 does not.
        return x >= ColumnX(xmMode, r.first) && x < ColumnX(xmMode, r.last) + 8;
    };
    if (xmMode) {
        for (const Range& r : xm)
            if (hit(r)) return r.group;
    } else {
        for (const Range& r : native)
            if (hit(r)) return r.group;
    }
    return -1;
}

TPreviewForm::TPreviewForm(TPatternDisplay& display, std::function<void()> applied)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), display_(display), applied_(std::move(applied)) {
    setObjectName("PreviewForm");
    setAttribute(Qt::WA_DeleteOnClose);
    std::memcpy(previewColumns_, ColumnVisible, sizeof previewColumns_);
    // Shows row 0 of the first track on screen. If there is no such cell, cell_ keeps its zeros
    // and an empty cell is drawn.
    if (const u8* c = PatternCellAt(CurPattern, 0, display_.FirstTrack)) std::memcpy(cell_, c, PattCellSize);
    const bool xm = ModuleMode == 1;
    // The width is taken with all groups on, so that hidden ones still have a place to be clicked.
    static constexpr u8 all[3] = {1, 1, 1};
    setFixedSize(TrackColumnWidth(xm, all), GridRowHeight);
}

void TPreviewForm::ClickAt(int x) {
    const int group = PreviewGroupAt(ModuleMode == 1, x);
    if (group >= 0) previewColumns_[group] = previewColumns_[group] != 0 ? 0 : 1;
    update();
}

void TPreviewForm::paintEvent(QPaintEvent*) {
    const bool xm = ModuleMode == 1;
    // The display is shared with the grid, so the preview cell is set for this one draw and
    // cleared right after it.
    display_.PreviewCell = cell_;
    int x = 0;
    display_.DrawCell(0, 0, true, 0, x, 0);
    display_.PreviewCell = nullptr;
    struct Group {
        int group, first, last;
    };
    constexpr Group native[] = {{ColVolume, 3, 4}, {ColPanning, 5, 6}, {ColEffect, 7, 12}};
    constexpr Group xmGroups[] = {{ColVolume, 3, 4}, {ColEffect, 5, 7}};
    const auto dim = [&](const Group& g) {
        if (previewColumns_[g.group] != 0) return;
        for (int c = g.first; c <= g.last; ++c) display_.DimColumn(c);
    };
    if (xm) {
        for (const Group& g : xmGroups) dim(g);
    } else {
        for (const Group& g : native) dim(g);
    }
    QImage image = MakeIndexedImage(width(), GridRowHeight);
    // Copied line by line because the two row lengths differ: the bitmap's rows are GlyphRowWidth
    // bytes apart, while QImage pads its own lines.
    for (int r = 0; r < GridRowHeight; ++r)
        std::memcpy(image.scanLine(r), display_.RowBitmap.pixels + r * GlyphRowWidth,
                    static_cast<size_t>(width()));
    QPainter p(this);
    DrawIndexedImage(p, 0, 0, image);
}

// A Qt popup window also receives presses outside its rectangle; those close it and so apply the
// choice.
void TPreviewForm::mousePressEvent(QMouseEvent* event) {
    // Clicks count from the note; the image starts 2 pixels before it.
    if (rect().contains(event->position().toPoint()))
        ClickAt(event->position().toPoint().x());
    else
        close();
}

void TPreviewForm::closeEvent(QCloseEvent* event) {
    // Has to come before the callback, which reads ColumnVisible to correct the cursor column and
    // resize the view.
    std::memcpy(ColumnVisible, previewColumns_, sizeof previewColumns_);
    if (applied_) applied_();
    event->accept();
}

} // namespace qv2
