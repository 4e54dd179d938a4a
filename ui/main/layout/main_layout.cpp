/*
 * Turns a client size and the docked flag into rectangles, and a screen size into a first
 * placement, keeping no state and touching no widget.
 */
#include "ui/main/layout/main_layout.h"

#include <algorithm>

namespace qv2 {

MainLayout ComputeMainLayout(int clientW, int clientH, bool docked) {
    MainLayout l{};
    const int w = std::max(clientW, ClientWidth);
    l.page = {w - PageBox.w, PageBox.y, PageBox.w, PageBox.h};
    if (!docked) {
        // One simple text, 250 wide at y 212; the progress bar from x 252.
        l.status = {0, 212, 250, 20};
        l.progress = {252, 214, w - 252, 16};
        l.pane = {0, 0, 0, 0};
        return l;
    }
    const int h = std::max(clientH, DockedMinClientHeight);
    l.status = {0, h - 20, 394, 20};
    l.progress = {396, h - 18, w - 396, 16};
    // The pane gets what is left between GridTop and the 20 pixel status bar: at the least height,
    // 376, that is 138.
    l.pane = {0, GridTop, w, h - GridTop - 20};
    return l;
}

Placement DefaultPlacement(int screenW, int screenH, int windowW) {
    return {(screenW - windowW) / 2, 16, windowW, screenH - 32};
}

} // namespace qv2
