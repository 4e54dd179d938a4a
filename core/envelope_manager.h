// The point editor behind every envelope display (the instrument editor's 16-point envelopes, the automation
// window's 64-point ones). It edits the owner's point array in place and keeps it ordered: the first point at
// x 0, x strictly increasing, the last x at most XRange, every y within MinY..MaxY after a move. It maps
// between envelope units and pixels (a 4-pixel margin, y growing upwards; each axis fitted to the area or at
// a fixed scale with scrolling), and hit-tests points and the Scale tool's handles. It has no window: the
// owner keeps the paint box, the mouse handling and the grid, and copies Count and Selected in and out
// around edits; the drawing is the widget layer's (ui/main/envelope_drawing.h).
#pragma once

#include <array>

#include "core/song_types.h"

namespace qv2 {

struct EnvelopePixel {
    s32 x = 0;
    s32 y = 0;
    bool operator==(const EnvelopePixel&) const = default;
};

class EnvelopeManager {
public:
    s32 XRange = 1;
    s32 MinY = 0;
    s32 MaxY = 0;
    s32 Width = 0;
    s32 Height = 0;
    bool AutoScaleX = true;
    bool AutoScaleY = true;
    TEnvelopePoint* Points = nullptr; // the owner's array; automation points have the same layout
    s32 Capacity = 0;
    s32 Selected = -1;
    s32 Count = 0;
    s32 ScrollX = 0;
    s32 ScrollY = 0;
    float FixedScaleX = 0.0f;
    float FixedScaleY = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    // The Scale tool's frame in envelope units (its left is x 0) and its closed outline in pixels:
    // bottom-left, top-left, top-right, bottom-right, bottom-left.
    s32 FrameRight = 0;
    s32 FrameTop = 0;
    s32 FrameBottom = 0;
    std::array<EnvelopePixel, 5> FrameCorners{};

    void SetXRange(s32 range);
    void SetWidth(s32 pixels);
    void SetMinY(s32 value);
    void SetMaxY(s32 value);
    void SetHeight(s32 pixels);
    void SetAutoScaleX(bool on);
    void SetAutoScaleY(bool on);

    // The new Count, or the unchanged Count when refused.
    s32 AddPoint(u16 x, u16 y);
    void DeleteSelected();
    // The nearest point within 8 pixels of (x, y) in envelope units (the earlier on a tie), or -1.
    s32 PointAt(float x, float y) const;
    void MoveSelected(s32 x, s32 y);
    // Fixed-scale axes only: the view moves by (-dx, -dy) within the range.
    void Scroll(s16 dx, s16 dy);
    // Maps every point from the old x range and value range to the new ones; the owner sets XRange, MinY and
    // MaxY to the new ranges first. Points that land on their predecessor's x are dropped.
    void Rescale(s32 oldXRange, s32 newXRange, s32 oldMin, s32 oldMax, s32 newMin, s32 newMax);

    EnvelopePixel ToPixel(s32 x, s32 y) const;
    // Envelope units of a pixel (the inverse of ToPixel, unrounded); 0 on an axis of scale 0.
    float UnitX(s32 px) const;
    float UnitY(s32 py) const;

    // The frame's corners in pixels from FrameRight, FrameTop and FrameBottom.
    void ComputeScaleFrame();
    // 0..3 a corner (bottom-left, top-left, top-right, bottom-right), 5 top, 7 bottom, 4 left, 6 right; -1.
    s32 ScaleHandleAt(float px, float py) const;

    // The invariants above hold (tests).
    bool Consistent() const;

private:
    void fitX();
    void fitY();
    TEnvelopePoint& at(s32 i) const { return Points[i]; }
};

} // namespace qv2
