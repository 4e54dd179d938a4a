// Where the main window's parts lie, in logical pixels of its client area (below the menu bar), for the
// docked and the compact layout. Pure numbers: the window applies them.
#pragma once

namespace qv2 {

struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

inline constexpr int ClientWidth = 624;
inline constexpr int CompactClientHeight = 232;
inline constexpr int DockedMinClientHeight = 376;
inline constexpr int ToolbarHeight = 29;
inline constexpr int GridTop = 218;
inline constexpr Box Page2Box{0, 32, 148, 180};      // order list and transpose pages
inline constexpr Box LogoBox{156, 38, 256, 64};      // logo or scopes
inline constexpr Box PageBox{416, 32, 208, 180};     // instrument and sample pages (anchored right)
inline constexpr Box TimeBoxBox{360, 186, 52, 22};   // time display
inline constexpr Box WinToolsBox{156, 184, 196, 26}; // the window tool bar
inline constexpr int StatusPanelWidths[3] = {250, 80, 64};

struct MainLayout {
    Box page;     // the right-hand pages, anchored to the right edge
    Box status;   // status bar
    Box progress; // progress bar
    Box pane;     // pattern pane (docked only; empty when compact)
};

// The layout of a client area of w x h. Compact: h is CompactClientHeight whatever is given.
MainLayout ComputeMainLayout(int clientW, int clientH, bool docked);

// The first placement when none is stored: centred, 16 from the top, as high as the screen less 32.
struct Placement {
    int left, top, width, height;
    bool operator==(const Placement&) const = default;
};
Placement DefaultPlacement(int screenW, int screenH, int windowW);

} // namespace qv2
