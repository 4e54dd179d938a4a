/*
 * Maps a sample's frames to pixel columns through two values, the frames per column and the first
 * frame shown. The sample's frame count is not kept, so callers pass it in. ZoomIn, ZoomOut and
 * ZoomOneToOne pick their centre frame under the old zoom, set the new one and then clamp the
 * first frame, because MaxStart depends on the zoom. The thumb and strip geometry is computed
 * without changing the view.
 */
#include "ui/windows/sample_editor/logic/wave_view.h"

#include <algorithm>
#include <cstdlib>

namespace qv2 {

void WaveView::SetClient(int clientWidth, int clientHeight) {
    width_ = std::max((clientWidth - 12) / 4 * 4, 4);
    height_ = std::max(clientHeight - 86, WaveScrollBarHeight + 1);
}

std::int64_t WaveView::MaxStart(std::uint32_t frames) const {
    return std::max<std::int64_t>(0, std::int64_t{frames} - Span());
}

void WaveView::Fit(std::uint32_t frames) {
    // The + 1 makes the span exceed the sample: 1000 frames in 400 columns give 1000 / 400 + 1 =
    // 3, a span of 1200.
    if (frames >= 1) zoom_ = std::min<std::uint32_t>(zoom_, frames / static_cast<std::uint32_t>(width_) + 1);
    if (zoom_ == 0) zoom_ = 1;
    start_ = std::clamp<std::int64_t>(start_, 0, MaxStart(frames));
}

void WaveView::Reset(std::uint32_t frames) {
    zoom_ = frames / static_cast<std::uint32_t>(width_) + 1;
    start_ = 0;
}

void WaveView::recentre(std::uint32_t frames, std::int64_t centre) {
    start_ = std::clamp<std::int64_t>(centre - Span() / 2, 0, MaxStart(frames));
}

void WaveView::ZoomIn(std::uint32_t frames, std::uint32_t cursor) {
    const bool inView = cursor >= start_ && cursor <= start_ + Span();
    // Taken before zoom_ changes, since Span() would give another middle afterwards.
    const std::int64_t centre = inView ? std::int64_t{cursor} : start_ + Span() / 2;
    zoom_ = std::max<std::uint32_t>(zoom_ / 2, 1);
    recentre(frames, centre);
}

void WaveView::ZoomOut(std::uint32_t frames, std::uint32_t cursor) {
    const bool inView = cursor >= start_ && cursor < start_ + Span();
    const std::int64_t centre = inView ? std::int64_t{cursor} : start_ + Span() / 2;
    const std::uint64_t most = frames / static_cast<std::uint32_t>(width_) + 1;
    zoom_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{zoom_} * 2, most));
    recentre(frames, centre);
}

void WaveView::ZoomOneToOne(std::uint32_t frames, std::uint32_t cursor) {
    const bool inView = cursor >= start_ && cursor <= start_ + Span();
    const std::int64_t centre = inView ? std::int64_t{cursor} : start_ + Span() / 2;
    zoom_ = 1;
    recentre(frames, centre);
}

void WaveView::ZoomSelection(std::uint32_t frames, std::uint32_t selStart, std::uint32_t selEnd) {
    const std::int64_t length = std::int64_t{selEnd} - selStart;
    // A reversed selection has a negative length and gives the same view: for 1000 and 3000 in
    // either order, 400 columns get zoom 6 and start 800.
    zoom_ = static_cast<std::uint32_t>(std::llabs(length) / width_ + 1);
    start_ = std::clamp<std::int64_t>(selStart + (length - Span()) / 2, 0, MaxStart(frames));
}

std::int64_t WaveView::ScrollTo(std::int64_t start, std::uint32_t frames) {
    const std::int64_t before = start_;
    start_ = std::clamp<std::int64_t>(start, 0, MaxStart(frames));
    return start_ - before;
}

ThumbGeometry WaveView::Thumb(std::uint32_t frames) const {
    if (frames == 0) return {};
    const std::int64_t track = std::max(width_ - 2 * WaveArrowWidth, 0);
    const auto left = static_cast<int>(start_ * track / frames) + WaveArrowWidth;
    // At least 2 pixels, so that a long sample still has a thumb; the next line keeps it off the
    // right arrow.
    int width = static_cast<int>(std::max<std::int64_t>(2, Span() * track / frames));
    width = std::min(width, width_ - WaveArrowWidth - left);
    return {left, std::max(width, 0)};
}

ScrollPart WaveView::ScrollPartAt(int x, std::uint32_t frames) const {
    if (x < WaveArrowWidth) return ScrollPart::LeftArrow;
    if (x > width_ - WaveArrowWidth) return ScrollPart::RightArrow;
    // Without frames the thumb is empty at column 0, so the space between the arrows is all
    // PageRight.
    const ThumbGeometry thumb = Thumb(frames);
    if (x < thumb.left) return ScrollPart::PageLeft;
    if (x >= thumb.left + thumb.width) return ScrollPart::PageRight;
    return ScrollPart::Thumb;
}

std::int64_t WaveView::ThumbDragStart(int dx, std::uint32_t frames) const {
    const std::int64_t track = std::max(width_ - 2 * WaveArrowWidth, 1);
    return start_ + std::int64_t{dx} * frames / track;
}

ScrollStrip ScrollStripFor(std::int64_t delta, std::uint32_t zoom, int width) {
    const std::int64_t d = delta / zoom;
    if (std::llabs(d) >= width) return {0, 0, width, true};
    const auto shift = static_cast<int>(d);
    // With zoom 50 and 400 columns, a move of 1000 frames shifts by 20 and leaves columns 379 to
    // 400.
    if (shift > 0) return {shift, width - shift - 1, width, false};
    if (shift < 0) return {shift, 0, 1 - shift, false};
    return {0, 0, 4, false};
}

} // namespace qv2
