/*
 * Edits an envelope's points in the owner's array and converts between envelope units and pixels.
 * The setters for range, size and limits refit the scales, which drawing, hit tests and the Scale
 * frame then share. Edits act on Selected, which AddPoint sets to the new point and the owner sets
 * from a PointAt hit. Assigning a public field such as Width directly skips the refit.
 */
#include "core/envelope_manager.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"

namespace qv2 {

namespace {

constexpr s32 Margin = 4;
constexpr float HitPixels = 8.0f;
constexpr float HandlePixels = 4.0f;

// A fitted scale: pixels per unit over the area less its margins; 0 where the area has no room.
float fitted(s32 pixels, s32 units) {
    if (units <= 0 || pixels <= 2 * Margin) return 0.0f;
    // A width of 208 over 100 units gives (208 - 8) / 100 = 2 pixels per unit.
    return static_cast<float>(pixels - 2 * Margin) / static_cast<float>(units);
}

s32 roundPixel(float v) {
    // Clamped while still 64-bit, so the narrowing to s32 cannot overflow at extreme scales.
    return static_cast<s32>(std::clamp<std::int64_t>(RoundHalfEven(v), -1'000'000'000, 1'000'000'000));
}

} // namespace

void EnvelopeManager::fitX() {
    if (AutoScaleX) ScaleX = fitted(Width, XRange);
}

void EnvelopeManager::fitY() {
    // With equal limits there is nothing to fit, and the previous scale stays in use.
    if (AutoScaleY && MaxY != MinY) ScaleY = fitted(Height, MaxY - MinY);
}

void EnvelopeManager::SetXRange(s32 range) {
    // At least 1, so the range can serve as a divisor. Points beyond a smaller range stay where
    // they are until Rescale maps them.
    XRange = range > 0 ? range : 1;
    fitX();
}

void EnvelopeManager::SetWidth(s32 pixels) {
    Width = pixels;
    fitX();
}

void EnvelopeManager::SetMinY(s32 value) {
    MinY = value;
    fitY();
}

void EnvelopeManager::SetMaxY(s32 value) {
    MaxY = value;
    fitY();
}

void EnvelopeManager::SetHeight(s32 pixels) {
    Height = pixels;
    fitY();
}

void EnvelopeManager::SetAutoScaleX(bool on) {
    AutoScaleX = on;
    if (on) {
        ScrollX = 0;
        fitX();
    } else {
        // The fixed scale is copied at this moment, so set FixedScaleX before switching fitting
        // off.
        ScaleX = FixedScaleX;
    }
}

void EnvelopeManager::SetAutoScaleY(bool on) {
    AutoScaleY = on;
    if (on) {
        ScrollY = 0;
        fitY();
    } else {
        ScaleY = FixedScaleY;
    }
}

s32 EnvelopeManager::AddPoint(u16 x, u16 y) {
    if (!Points || Count >= Capacity || Count < 0) return Count;
    if (Count == 0) {
        // The first point goes to x 0 whatever x was asked for, since an envelope has to start
        // there.
        at(0) = {0, y};
        Selected = 0;
        return Count = 1;
    }
    // A point beyond the range lands on its end.
    const u16 px = static_cast<u16>(std::min<s32>(x, XRange));
    if (px > at(Count - 1).X) {
        at(Count) = {px, y};
        Selected = Count;
        return ++Count;
    }
    // A single point has no segment to insert into, and px is not beyond it.
    if (Count < 2) return Count;
    for (s32 i = 0; i + 1 < Count; ++i) {
        // Strict on both sides, so an x that is already taken is refused. Adding 15 to points at
        // 0, 10, 20 puts it at index 2.
        if (at(i).X < px && px < at(i + 1).X) {
            // Copied from the back because source and target overlap; the Capacity test above
            // guarantees the extra slot.
            std::copy_backward(Points + i + 1, Points + Count, Points + Count + 1);
            at(i + 1) = {px, y};
            Selected = i + 1;
            return ++Count;
        }
    }
    return Count;
}

void EnvelopeManager::DeleteSelected() {
    if (!Points || Count <= 0 || Selected < 0 || Selected >= Count) return;
    std::copy(Points + Selected + 1, Points + Count, Points + Selected);
    --Count;
    // If the first point was deleted, its successor becomes the first and has to move to x 0.
    if (Count > 0) at(0).X = 0;
    // Selection passes to the previous point, or to the new first one when point 0 was deleted.
    if (Selected > 0) --Selected;
    if (Count == 0) Selected = -1;
}

s32 EnvelopeManager::PointAt(float x, float y) const {
    if (!Points) return -1;
    s32 best = -1;
    float bestDistance = 0.0f;
    for (s32 i = 0; i < std::min(Count, Capacity); ++i) {
        // Differences are scaled to pixels before measuring, so the hit radius looks the same on
        // both axes at any zoom.
        const float dx = (static_cast<float>(at(i).X) - x) * ScaleX;
        const float dy = (static_cast<float>(at(i).Y) - y) * ScaleY;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best >= 0 && bestDistance < HitPixels ? best : -1;
}

void EnvelopeManager::MoveSelected(s32 x, s32 y) {
    if (!Points || Count <= 0 || Selected < 0 || Selected >= Count) return;
    TEnvelopePoint& p = at(Selected);
    // The first point moves in y only. Others stay strictly between their neighbours: with those
    // at 10 and 20, x is held to 11..19.
    if (Selected > 0) {
        const s32 previous = at(Selected - 1).X;
        const s32 upper = Selected == Count - 1 ? XRange : at(Selected + 1).X - 1;
        // The outer max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        p.X = static_cast<u16>(std::clamp(std::max(x, previous + 1), 0, std::max(upper, previous + 1)));
    }
    // The limits may come in either order, and negative ones are raised to 0 because Y is stored
    // unsigned.
    p.Y =
        static_cast<u16>(std::clamp(y, std::max(std::min(MinY, MaxY), 0), std::max(std::max(MinY, MaxY), 0)));
}

void EnvelopeManager::Scroll(s16 dx, s16 dy) {
    if (!AutoScaleX && FixedScaleX > 0.0f) {
        // Width less both margins, divided by the scale, is the number of units in view: 108
        // pixels at scale 1 show 100, so a range of 200 scrolls up to 100.
        const s32 maxX = std::max<s32>(0, XRange - roundPixel(static_cast<float>(Width - 8) / FixedScaleX));
        ScrollX = std::clamp(ScrollX - dx, 0, maxX);
    }
    if (!AutoScaleY && FixedScaleY > 0.0f) {
        const s32 maxY = std::max<s32>(0, MaxY - roundPixel(static_cast<float>(Height - 8) / FixedScaleY));
        ScrollY = std::clamp(ScrollY - dy, 0, maxY);
    }
}

void EnvelopeManager::Rescale(s32 oldXRange, s32 newXRange, s32 oldMin, s32 oldMax, s32 newMin, s32 newMax) {
    if (!Points || newXRange == 0 || newMin == newMax || oldXRange == 0 || oldMin == oldMax) return;
    s32 kept = 0;
    // Tracks the selected point's new index, while Selected keeps the old one for comparison with
    // i.
    s32 selected = Selected;
    for (s32 i = 0; i < std::min(Count, Capacity); ++i) {
        const long double x = static_cast<long double>(at(i).X) * newXRange / oldXRange;
        // Measured from the maximum, so oldMax lands exactly on newMax: 32 in 0..64 becomes 64 in
        // 0..128.
        const long double y =
            static_cast<long double>(at(i).Y - oldMax) * (newMax - newMin) / (oldMax - oldMin) + newMax;
        const s32 nx = static_cast<s32>(std::clamp<std::int64_t>(RoundHalfEven(x), 0, XRange));
        const s32 ny = static_cast<s32>(
            std::clamp<std::int64_t>(RoundHalfEven(y), std::min(MinY, MaxY), std::max(MinY, MaxY)));
        const TEnvelopePoint p{static_cast<u16>(i == 0 ? 0 : nx), static_cast<u16>(std::max(ny, 0))};
        // Halving the range sends x 4 and 5 both to 2 (2.5 rounds to even), so the second is
        // dropped. If it was selected, nothing is selected afterwards; if it came before the
        // selected point, the selection moves down one.
        if (kept > 0 && p.X <= at(kept - 1).X) {
            // Two points on one x: the later is dropped.
            if (i == Selected)
                selected = -1;
            else if (i < Selected && selected >= 0)
                --selected;
            continue;
        }
        // kept never exceeds i, so compacting in place overwrites no point that is still to be
        // read.
        at(kept++) = p;
    }
    Count = kept;
    Selected = selected;
}

EnvelopePixel EnvelopeManager::ToPixel(s32 x, s32 y) const {
    // Y is flipped: with MaxY 64, scale 2 and no scrolling, 64 lands on pixel 4 and 54 on pixel
    // 24.
    return {roundPixel(static_cast<float>(x - ScrollX) * ScaleX + Margin),
            roundPixel(static_cast<float>(MaxY - y + ScrollY) * ScaleY + Margin)};
}

float EnvelopeManager::UnitX(s32 px) const {
    return ScaleX > 0.0f ? static_cast<float>(px - Margin) / ScaleX + static_cast<float>(ScrollX) : 0.0f;
}

float EnvelopeManager::UnitY(s32 py) const {
    return ScaleY > 0.0f ? static_cast<float>(MaxY + ScrollY) - static_cast<float>(py - Margin) / ScaleY
                         : 0.0f;
}

void EnvelopeManager::ComputeScaleFrame() {
    const EnvelopePixel topLeft = ToPixel(0, FrameTop);
    const EnvelopePixel bottomRight = ToPixel(FrameRight, FrameBottom);
    // The first corner is repeated to close the outline. ScaleHandleAt reads these stored pixels,
    // so compute them again after a change of scale, scroll or frame.
    FrameCorners = {EnvelopePixel{topLeft.x, bottomRight.y}, topLeft, EnvelopePixel{bottomRight.x, topLeft.y},
                    bottomRight, EnvelopePixel{topLeft.x, bottomRight.y}};
}

s32 EnvelopeManager::ScaleHandleAt(float px, float py) const {
    const auto near = [](float a, s32 b) { return std::fabs(a - static_cast<float>(b)) <= HandlePixels; };
    // Corners go first, since a point near a corner is also near two edges and would be taken for
    // one of them.
    for (s32 i = 0; i < 4; ++i)
        if (near(px, FrameCorners[i].x) && near(py, FrameCorners[i].y)) return i;
    const s32 top = FrameCorners[1].y;
    const s32 bottom = FrameCorners[0].y;
    if (near(py, top)) return 5;
    if (near(py, bottom)) return 7;
    if (near(px, FrameCorners[0].x)) return 4;
    if (near(px, FrameCorners[2].x)) return 6;
    return -1;
}

bool EnvelopeManager::Consistent() const {
    if (Count < 0 || Count > Capacity) return false;
    // With no points, this leaves -1 as the only valid selection.
    if (Selected < -1 || Selected >= Count) return false;
    if (Count == 0) return true;
    if (at(0).X != 0 || at(Count - 1).X > XRange) return false;
    for (s32 i = 0; i < Count; ++i) {
        if (i > 0 && at(i).X <= at(i - 1).X) return false;
        if (at(i).Y < std::min(MinY, MaxY) || at(i).Y > std::max(MinY, MaxY)) return false;
    }
    return true;
}

} // namespace qv2
