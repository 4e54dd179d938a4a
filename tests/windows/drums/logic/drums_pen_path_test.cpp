// The cells a pen stroke crosses between two mouse positions: one cell a column (or a track when steeper),
// only the part of the stroke inside the grid and the pattern, ticks as a click there places them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/groove.h"
#include "ui/windows/drums/logic/drums_pen_path.h"

namespace qv2 {
namespace {

using namespace drums;
using Cells = std::vector<std::array<int, 3>>; // line, track, tick

// The middle of a column (a line, or a tick in zoom) counted from the first visible one, and of a track.
int X(int column) {
    return MouseLeft + column * TickWidth + 5;
}
int Y(int track) {
    return MouseTop + track * TrackPitch + 5;
}

struct StrokeCase {
    const char* what;
    bool zoom;
    int first;
    int length;
    std::array<int, 4> stroke; // from x, y to x, y
    Cells cells;
};

TEST(DrumsPenPath, EveryCellCrossedOnceInOrder) {
    const u8 groove[4] = {0, 3, 0, 3};
    std::copy(std::begin(groove), std::end(groove), GrooveTable);
    // clang-format off
    const StrokeCase cases[] = {
        {"along a track, one move", false, 0, 64, {X(0), Y(2), X(7), Y(2)},
         {{0, 2, 0}, {1, 2, 3}, {2, 2, 0}, {3, 2, 3}, {4, 2, 0}, {5, 2, 3}, {6, 2, 0}, {7, 2, 3}}},
        {"leftwards", false, 0, 64, {X(5) + 10, Y(0), X(2), Y(0)}, {{5, 0, 3}, {4, 0, 0}, {3, 0, 3}, {2, 0, 0}}},
        {"diagonal: one cell a line", false, 0, 64, {X(0), Y(0), X(6), Y(3)},
         {{0, 0, 0}, {1, 1, 3}, {2, 1, 0}, {3, 2, 3}, {4, 2, 0}, {5, 3, 3}, {6, 3, 0}}},
        {"steep: one cell a track", false, 0, 64, {X(2), Y(0), X(3), Y(7)},
         {{2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {3, 4, 3}, {3, 5, 3}, {3, 6, 3}, {3, 7, 3}}},
        {"the same cell", false, 0, 64, {X(4), Y(1), X(4) + 9, Y(1) + 9}, {{4, 1, 0}}},
        {"out to the right: up to the last visible line", false, 0, 64, {X(15), Y(1), 700, Y(1)},
         {{15, 1, 3}, {16, 1, 0}, {17, 1, 3}, {18, 1, 0}}},
        {"past the pattern's end", false, 0, 11, {X(8), Y(6), X(16), Y(6)}, {{8, 6, 0}, {9, 6, 3}, {10, 6, 0}}},
        {"in from the names", false, 0, 64, {20, Y(4), X(2), Y(4)}, {{0, 4, 0}, {1, 4, 3}, {2, 4, 0}}},
        {"below the grid all along", false, 0, 64, {X(0), 250, X(9), 260}, {}},
        {"scrolled", false, 10, 64, {X(0), Y(0), X(2), Y(0)}, {{10, 0, 0}, {11, 0, 3}, {12, 0, 0}}},
        {"zoom: every tick column of the lines between", true, 0, 64, {X(0), Y(5), X(7), Y(5)},
         {{0, 5, 0}, {0, 5, 1}, {0, 5, 2}, {1, 5, 0}, {1, 5, 1}, {1, 5, 2}, {2, 5, 0}, {2, 5, 1}}},
    };
    // clang-format on
    for (const StrokeCase& c : cases) {
        DrumsView v;
        v.firstLine = c.first;
        v.zoom = c.zoom;
        const DrumsLayout layout = MakeDrumsLayout(v, MakeDrumsTiming(3, 4));
        Cells got;
        for (const DrumsHit& h :
             DrumsCellsCrossed(c.stroke[0], c.stroke[1], c.stroke[2], c.stroke[3], layout, c.length))
            got.push_back({h.line, h.track, h.tick});
        EXPECT_EQ(got, c.cells) << c.what;
    }
    std::fill(std::begin(GrooveTable), std::end(GrooveTable), u8{0});
}

} // namespace
} // namespace qv2
