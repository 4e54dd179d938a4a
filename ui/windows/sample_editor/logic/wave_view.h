// The sample editor's view of the waveform: the wave box's size, the zoom (frames per pixel column), the
// first frame shown, and what follows from them: the frames the view covers, the largest first frame, the
// column of a frame and the frame under a column, the zoom commands, scrolling and the scroll bar's geometry.
//
// The box is W × H pixels: W = client width − 12 rounded down to a multiple of 4, H = client height − 86.
// Rows H − 16 .. H − 1 are the scroll bar, rows 0 .. H − 17 the waveform (h = H − 17 is its last row). Column
// c shows frames start + c × zoom onwards. Frames are 64-bit here (a long sample in a narrow box needs more
// than 16 bits of zoom and more than 32 bits of products).
#pragma once

#include <cstdint>

namespace qv2 {

inline constexpr int WaveScrollBarHeight = 16;
inline constexpr int WaveArrowWidth = 16;
// The client area the window keeps at least.
inline constexpr int WaveMinClientWidth = 414;
inline constexpr int WaveMinClientHeight = 128;

// The parts of the scroll bar, as a press finds them.
enum class ScrollPart { Thumb, PageLeft, PageRight, LeftArrow, RightArrow };

struct ThumbGeometry {
    int left = 0;
    int width = 0; // 0: no thumb (a sample without frames)
};

class WaveView {
public:
    // The box for a client area of this size (never below 4 × 17: a row of waveform and the scroll bar).
    void SetClient(int clientWidth, int clientHeight);
    int Width() const { return width_; }   // W
    int Height() const { return height_; } // H
    int WaveRows() const { return height_ - WaveScrollBarHeight; }
    int LastRow() const { return height_ - WaveScrollBarHeight - 1; } // h

    std::uint32_t Zoom() const { return zoom_; }
    std::int64_t Start() const { return start_; }
    std::int64_t Span() const { return std::int64_t{zoom_} * width_; }
    // The largest first frame: frames − span, at least 0.
    std::int64_t MaxStart(std::uint32_t frames) const;

    // Before a drawing: the zoom no higher than frames / W + 1 for a sample with frames (and at least 1), and
    // the first frame no later than MaxStart.
    void Fit(std::uint32_t frames);
    // See Everything: the whole sample in the box, from frame 0.
    void Reset(std::uint32_t frames);
    void SetZoom(std::uint32_t zoom) { zoom_ = zoom == 0 ? 1 : zoom; }

    // Frame positions and pixel columns.
    std::int64_t ColumnOf(std::int64_t frame) const { return (frame - start_) / zoom_; }
    std::int64_t FrameAt(int x) const { return std::int64_t{zoom_} * x + start_; }

    // The zoom commands. Each keeps the cursor's frame at the centre when it is in view (for Zoom Out: before
    // the view's end), else the view's middle frame.
    void ZoomIn(std::uint32_t frames, std::uint32_t cursor);
    void ZoomOut(std::uint32_t frames, std::uint32_t cursor);
    void ZoomOneToOne(std::uint32_t frames, std::uint32_t cursor);
    void ZoomSelection(std::uint32_t frames, std::uint32_t selStart, std::uint32_t selEnd);

    // Moves the first frame to `start` (clamped to 0..MaxStart) and returns by how many frames it moved.
    std::int64_t ScrollTo(std::int64_t start, std::uint32_t frames);

    // The scroll bar.
    ThumbGeometry Thumb(std::uint32_t frames) const;
    ScrollPart ScrollPartAt(int x, std::uint32_t frames) const;
    // Where a thumb drag of dx pixels takes the first frame (before the rounding to the zoom and the clamp).
    std::int64_t ThumbDragStart(int dx, std::uint32_t frames) const;

private:
    void recentre(std::uint32_t frames, std::int64_t centre);

    int width_ = 400;
    int height_ = 200;
    std::uint32_t zoom_ = 128;
    std::int64_t start_ = 0;
};

// The columns a scroll of `delta` frames leaves to draw after the image moved by delta / zoom columns:
// [first, last] (inclusive, clipped to the box by the drawing); `shift` the columns the image moved
// (positive: its content moved left). All of them when the move is a box or more.
struct ScrollStrip {
    int shift = 0;
    int first = 0;
    int last = 0;
    bool whole = false;
};
ScrollStrip ScrollStripFor(std::int64_t delta, std::uint32_t zoom, int width);

} // namespace qv2
