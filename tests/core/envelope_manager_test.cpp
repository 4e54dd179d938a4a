// The envelope point editor over an owner's array.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/envelope_manager.h"

namespace qv2 {
namespace {

// Tests the point editor on an array it does not own. The fixture sizes its vector to the full
// capacity before handing over the raw pointer, so edits work in place and the pointer stays
// valid; a copied fixture would still point at the first one's array. The tests edit through m and
// read the first Count points back with shown. A width of 108 and a height of 72 against ranges of
// 100 and 64 leave 8 pixels for the margins, 4 of them before x 0 and 4 below y 0.
struct Envelope {
    std::vector<TEnvelopePoint> points;
    EnvelopeManager m;
    explicit Envelope(std::vector<TEnvelopePoint> start, int capacity = 16) : points(start) {
        points.resize(static_cast<std::size_t>(capacity));
        m.Points = points.data();
        m.Capacity = capacity;
        m.Count = static_cast<s32>(start.size());
        m.SetWidth(108);
        m.SetHeight(72);
        m.SetXRange(100);
        m.SetMaxY(64);
    }
    std::vector<std::pair<int, int>> shown() const {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < m.Count; ++i) out.emplace_back(points[i].X, points[i].Y);
        return out;
    }
};

using Pts = std::vector<std::pair<int, int>>;

TEST(EnvelopeManager, TheEditingCases) {
    Envelope a({{0, 32}, {10, 40}});
    EXPECT_EQ(a.m.AddPoint(7, 50), 3);
    EXPECT_EQ(a.shown(), (Pts{{0, 32}, {7, 50}, {10, 40}}));
    EXPECT_EQ(a.m.Selected, 1);
    EXPECT_EQ(a.m.AddPoint(10, 1), 3) << "an equal x is refused";

    Envelope empty({});
    // The first point of an empty envelope lands on x 0 whatever x was asked for: 33 is dropped, y
    // 5 is kept.
    EXPECT_EQ(empty.m.AddPoint(33, 5), 1);
    EXPECT_EQ(empty.shown(), (Pts{{0, 5}}));

    Envelope b({{0, 0}, {10, 0}, {20, 0}});
    b.m.Selected = 1;
    // The target is an absolute position, kept one unit inside the neighbours: 25 stops at 20 - 1
    // = 19, and in the next case 3 stops at 10 + 1 = 11.
    b.m.MoveSelected(25, 3);
    EXPECT_EQ(b.shown()[1], std::make_pair(19, 3));
    Envelope b2({{0, 0}, {10, 0}, {20, 0}});
    b2.m.Selected = 2;
    b2.m.MoveSelected(3, 99);
    EXPECT_EQ(b2.shown()[2], std::make_pair(11, 64)) << "y clamped to MaxY";

    Envelope c({{0, 1}, {10, 2}, {20, 3}});
    c.m.Selected = 0;
    // With the first point gone, the next one is pulled from x 10 to 0 so that the envelope still
    // begins there. The selection stays on index 0 until no point is left.
    c.m.DeleteSelected();
    EXPECT_EQ(c.shown(), (Pts{{0, 2}, {20, 3}}));
    EXPECT_EQ(c.m.Selected, 0);
    c.m.DeleteSelected();
    c.m.DeleteSelected();
    EXPECT_EQ(c.m.Selected, -1);

    Envelope d({{0, 1}, {10, 2}});
    EXPECT_EQ(d.m.AddPoint(500, 4), 3);
    EXPECT_EQ(d.shown().back(), std::make_pair(100, 4)) << "beyond XRange lands on it";
    Envelope full({{0, 1}, {10, 2}}, 2);
    // A full array takes no point, and the unchanged count comes back.
    EXPECT_EQ(full.m.AddPoint(50, 4), 2);
}

TEST(EnvelopeManager, PointAtAndPixelMapping) {
    Envelope e({{0, 0}, {50, 32}});
    e.m.SetAutoScaleX(false);
    e.m.SetAutoScaleY(false);
    e.m.ScaleX = 1.0f;
    e.m.ScaleY = 1.0f;
    EXPECT_EQ(e.m.PointAt(50.0f + 7.9f, 32.0f), 1);
    EXPECT_EQ(e.m.PointAt(58.0f, 32.0f), -1) << "8.0 pixels is too far";
    EXPECT_EQ(e.m.PointAt(25.0f, 16.0f), -1);
    e.m.ScaleX = 0.5f;
    // One unit at scale 0.5 plus the 4 pixel margin gives 4.5.
    EXPECT_EQ(e.m.ToPixel(1, 64).x, 4) << "4.5 rounds to even";
    EXPECT_EQ(e.m.ToPixel(3, 64).x, 6) << "5.5 rounds to even";
    EXPECT_EQ(e.m.ToPixel(0, 0).y, 68);
}

TEST(EnvelopeManager, ScaleHandlesPreferCornersThenTopAndBottom) {
    Envelope e({{0, 0}});
    e.m.FrameRight = 50;
    e.m.FrameTop = 60;
    e.m.FrameBottom = 10;
    // Derives FrameCorners from the frame fields, so it has to run before the corners are read
    // below.
    e.m.ComputeScaleFrame();
    const EnvelopePixel bl = e.m.FrameCorners[0], tr = e.m.FrameCorners[2];
    // This spot is also within reach of the left and bottom edges; the corner wins. Handles 4, 5,
    // 6 and 7 are the left, top, right and bottom edges.
    EXPECT_EQ(e.m.ScaleHandleAt(bl.x + 3, bl.y - 3), 0);
    EXPECT_EQ(e.m.ScaleHandleAt(tr.x, tr.y), 2);
    EXPECT_EQ(e.m.ScaleHandleAt(bl.x + 2, tr.y + 20), 4);
    EXPECT_EQ(e.m.ScaleHandleAt(tr.x + 30, tr.y + 1), 5) << "edges do not check the other axis";
    EXPECT_EQ(e.m.ScaleHandleAt(bl.x, bl.y + 4), 0);
    EXPECT_EQ(e.m.ScaleHandleAt(bl.x + 20, bl.y), 7);
    EXPECT_EQ(e.m.ScaleHandleAt(tr.x - 1, tr.y + 20), 6);
    EXPECT_EQ(e.m.ScaleHandleAt(bl.x + 20, tr.y + 20), -1);
}

TEST(EnvelopeManager, ScrollMovesFixedAxesWithinTheRange) {
    Envelope e({{0, 0}});
    e.m.Scroll(-10, -10);
    EXPECT_EQ(e.m.ScrollX, 0) << "auto-scaled axes do not move";
    e.m.FixedScaleX = 2.0f;
    e.m.SetAutoScaleX(false);
    e.m.Scroll(-10, 0);
    // Scroll subtracts the distance without dividing it by the scale of 2: 0 - (-10) = 10.
    EXPECT_EQ(e.m.ScrollX, 10);
    e.m.Scroll(-1000, 0);
    EXPECT_EQ(e.m.ScrollX, 50) << "100 - round(100 / 2)";
    e.m.FixedScaleX = 0.5f;
    e.m.Scroll(-10, 0);
    EXPECT_EQ(e.m.ScrollX, 0) << "a view wider than the range does not scroll";
    // A scale of 0 would otherwise be a divisor in the limit; the view stays at 0.
    e.m.FixedScaleX = 0.0f;
    e.m.Scroll(-10, 0);
    EXPECT_EQ(e.m.ScrollX, 0);
}

TEST(EnvelopeManager, RescaleTable) {
    // In the collapsing row x shrinks to a tenth, so 1 and 2 both round to 0, where a point
    // already sits, and are dropped; 60 becomes 6.
    struct Case {
        const char* what;
        Pts before;
        s32 oldX, newX, oldMin, oldMax, newMin, newMax;
        Pts after;
    } cases[] = {
        {"halves x, keeps y", {{0, 0}, {40, 64}}, 100, 50, 0, 64, 0, 64, {{0, 0}, {20, 64}}},
        {"y to a narrower range", {{0, 0}, {10, 64}}, 100, 100, 0, 64, 0, 32, {{0, 0}, {10, 32}}},
        {"inverted y range", {{0, 0}, {10, 64}}, 100, 100, 0, 64, 64, 0, {{0, 64}, {10, 0}}},
        {"collapsing x drops points",
         {{0, 0}, {1, 1}, {2, 2}, {60, 3}},
         100,
         10,
         0,
         64,
         0,
         64,
         {{0, 0}, {6, 3}}},
        {"old range 0 does nothing", {{0, 0}, {10, 5}}, 0, 10, 0, 64, 0, 64, {{0, 0}, {10, 5}}},
        {"new range 0 does nothing", {{0, 0}, {10, 5}}, 100, 0, 0, 64, 0, 64, {{0, 0}, {10, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<TEnvelopePoint> start;
        for (auto [x, y] : c.before) start.push_back({static_cast<u16>(x), static_cast<u16>(y)});
        Envelope e(start);
        // In the collapsing row this selects index 2, which no longer exists once two points
        // remain.
        e.m.Selected = static_cast<s32>(start.size()) - 2;
        e.m.Rescale(c.oldX, c.newX, c.oldMin, c.oldMax, c.newMin, c.newMax);
        EXPECT_EQ(e.shown(), c.after) << c.what;
        EXPECT_TRUE(e.m.Consistent()) << c.what;
    }
}

TEST(EnvelopeManager, RandomEditsKeepTheInvariants) {
    // A fixed seed makes a failing step repeatable.
    std::mt19937 rng(7);
    for (int capacity : {16, 64}) {
        Envelope e({}, capacity);
        for (int step = 0; step < 4000; ++step) {
            const int op = static_cast<int>(rng() % 4);
            const auto x = static_cast<u16>(rng() % 130);
            const auto y = static_cast<u16>(rng() % 64);
            if (op == 0) e.m.AddPoint(x, y);
            if (op == 1) {
                // An empty envelope gets -1, which also avoids a modulo by zero.
                e.m.Selected = e.m.Count > 0 ? static_cast<s32>(rng() % static_cast<u32>(e.m.Count)) : -1;
                e.m.MoveSelected(static_cast<s32>(rng() % 300) - 100, static_cast<s32>(rng() % 200) - 50);
            }
            // Deleting on only a third of these draws lets additions outnumber deletions, so the
            // array can fill up.
            if (op == 2 && rng() % 3 == 0) e.m.DeleteSelected();
            if (op == 3 && rng() % 10 == 0) {
                const s32 newRange = static_cast<s32>(rng() % 120) + 1;
                // Read before SetXRange replaces it, as Rescale needs both ranges.
                const s32 old = e.m.XRange;
                e.m.SetXRange(newRange);
                e.m.Rescale(old, newRange, 0, 64, 0, 64);
            }
            ASSERT_TRUE(e.m.Consistent()) << "step " << step << " op " << op;
        }
    }
}

} // namespace
} // namespace qv2
