// The wave box's furniture, painted from state with the palette's button colours: the scroll bar (two arrow
// buttons, raised or pressed, the track and the thumb) and the 16 × 16 loop markers (a tab pointing at its
// loop line: down from the top for the start, up from above the scroll bar for the end).
#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>

#include "ui/windows/sample_editor/logic/wave_view.h"

namespace qv2 {

struct ScrollBarLook {
    int top = 0;   // the scroll bar's first row (H − 16)
    int width = 0; // W
    ThumbGeometry thumb;
    bool leftPressed = false;
    bool rightPressed = false;
    QColor track;     // colour 8
    QColor thumbFill; // colour 0
};

void PaintScrollBar(QPainter& p, const QPalette& palette, const ScrollBarLook& look);

// The marker of a loop point whose line is column x; top is the marker's first row.
void PaintLoopMarker(QPainter& p, const QPalette& palette, int x, int top, bool loopStart);

inline constexpr int LoopMarkerSize = 16;

} // namespace qv2
