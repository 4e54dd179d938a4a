/*
 * Turns presses, drags, wheel turns and commands on the wave box into changes of the view, the
 * selection globals and the header's loop points, and returns what has to be redrawn. Press
 * decides what is being dragged and stores it in scrollPart_ or dragPart_; Move and Repeat act on
 * that until Release or EndDrag resets it. The sample is looked up again on each event, as its
 * length may change in the middle of a drag. The selection bounds may cross while dragging;
 * Release and EndDrag put them back in order.
 */
#include "ui/windows/sample_editor/logic/wave_editor.h"

#include <algorithm>
#include <cstdlib>

#include "core/song_state.h"
#include "formats/samples/sample_current.h"

namespace qv2 {

namespace {

// Press distances in pixels: a loop handle, a selection bound, and a selection bound for the pointer.
constexpr int LoopHandleReach = 8;
constexpr int BoundReach = 4;
constexpr int BoundPointerReach = 3;
// Rows of the loop handles: the start's at the top, the end's just above the scroll bar.
constexpr int LoopStartRows = 8;
constexpr int LoopEndRowsAbove = 24;
// Columns redrawn beside a dragged selection bound and a dragged loop handle (its marker is 16 wide).
constexpr int BoundMargin = 1;
constexpr int HandleMargin = 9;
// Wheel: a quarter of the view per notch of 120.
constexpr std::int64_t WheelDivisor = 480;

// Lets one callable serve both header types, so f must compile for either; it works because they
// name their loop fields alike.
template <class F>
void withHeader(const SampleTarget& t, F&& f) {
    if (t.xm)
        f(t.xmHeader());
    else
        f(t.bankHeader());
}

void writeLoopPoint(const SampleTarget& t, bool start, std::uint32_t value) {
    withHeader(t, [&](auto& h) {
        if (start)
            h.LoopStart = value;
        else
            h.LoopEnd = value;
    });
}

// The reach counts on both sides and includes its end: 8 covers 17 columns.
bool near(std::int64_t column, int x, int reach) {
    return std::llabs(column - x) <= reach;
}

} // namespace

void WaveUpdate::AddColumns(int first, int last) {
    if (first > last) std::swap(first, last);
    // A last column below the first means no columns yet; the new range is then taken as it is,
    // not joined to the placeholder values.
    if (lastColumn < firstColumn) {
        firstColumn = first;
        lastColumn = last;
    } else {
        firstColumn = std::min(firstColumn, first);
        lastColumn = std::max(lastColumn, last);
    }
}

// Scroll distances add up, so a drag and the scroll it causes can be returned as one update. An
// empty column range in the other adds nothing.
void WaveUpdate::Merge(const WaveUpdate& other) {
    full = full || other.full;
    if (other.lastColumn >= other.firstColumn) AddColumns(other.firstColumn, other.lastColumn);
    scrolled += other.scrolled;
}

WaveSample CurrentWaveSample() {
    WaveSample s;
    s.target = CurrentSampleTarget();
    if (!s.target) return s;
    const SampleShape shape = ShapeOf(*s.target);
    s.frames = shape.frames;
    // Needs both a data pointer and a size that is not zero; the frame count alone does not say
    // that there is something to read.
    s.hasData = s.target->data().load() != nullptr && shape.size != 0;
    withHeader(*s.target, [&](const auto& h) {
        s.loopType = h.LoopType;
        s.loopStart = h.LoopStart;
        s.loopEnd = h.LoopEnd;
    });
    return s;
}

// The upper limit is the frame count itself, one past the last frame, so a selection can take in
// the end: with 1000 frames a point far to the right gives 1000.
std::uint32_t WaveEditor::frameAt(int x, std::uint32_t frames) const {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(view_.FrameAt(x), 0, frames));
}

WaveUpdate WaveEditor::scrollTo(std::int64_t start, std::uint32_t frames) {
    WaveUpdate u;
    u.scrolled = view_.ScrollTo(start, frames);
    return u;
}

// An arrow moves by one column's frames, a page by the whole view. The sums are signed, so a left
// step from start 0 hands ScrollTo a negative start and not a huge one. The thumb stands still
// here, as Move drags it.
WaveUpdate WaveEditor::step(const WaveSample& s) {
    const std::int64_t start = view_.Start();
    switch (scrollPart_) {
    case ScrollPart::LeftArrow: return scrollTo(start - view_.Zoom(), s.frames);
    case ScrollPart::RightArrow: return scrollTo(start + view_.Zoom(), s.frames);
    case ScrollPart::PageLeft: return scrollTo(start - view_.Span(), s.frames);
    case ScrollPart::PageRight: return scrollTo(start + view_.Span(), s.frames);
    case ScrollPart::Thumb: break;
    }
    return {};
}

// The order of the tests is the priority: a loop handle wins over a selection bound in its own
// rows, and where both bounds lie together the start is taken.
DragPart WaveEditor::partAt(const WaveSample& s, int x, int y) const {
    if (y < LoopStartRows && near(view_.ColumnOf(s.loopStart), x, LoopHandleReach))
        return DragPart::LoopStart;
    if (y > view_.Height() - LoopEndRowsAbove && near(view_.ColumnOf(s.loopEnd), x, LoopHandleReach))
        return DragPart::LoopEnd;
    if (near(view_.ColumnOf(SmpSelStart), x, BoundReach)) return DragPart::SelectionStart;
    if (near(view_.ColumnOf(SmpSelEnd), x, BoundReach)) return DragPart::SelectionEnd;
    return DragPart::NewSelection;
}

WaveUpdate WaveEditor::Press(int x, int y) {
    const WaveSample s = CurrentWaveSample();
    if (s.frames == 0) return {};
    lastX_ = x;
    buttonDown_ = true;
    WaveUpdate u;
    u.full = true;
    if (y >= view_.Height() - WaveScrollBarHeight) {
        inScrollBar_ = true;
        scrollPart_ = view_.ScrollPartAt(x, s.frames);
        // The first step is made by the press itself; Repeat makes the further ones while the
        // button is held.
        u.Merge(step(s));
        return u;
    }
    inScrollBar_ = false;
    dragPart_ = partAt(s, x, y);
    switch (dragPart_) {
    // Taking hold of a bound up to 4 columns away puts the cursor on it but leaves the bound in
    // place until a move or the release.
    case DragPart::SelectionStart: SmpCursor = SmpSelStart; break;
    case DragPart::SelectionEnd: SmpCursor = SmpSelEnd; break;
    // A new selection starts empty at the pressed frame; dragging then moves its end.
    case DragPart::NewSelection: SmpSelStart = SmpSelEnd = SmpCursor = frameAt(x, s.frames); break;
    default: break;
    }
    return u;
}

// In the scroll bar the second click counts as another press, so quick clicks on an arrow all
// scroll.
WaveUpdate WaveEditor::DoubleClick(int x, int y) {
    if (y < view_.Height() - WaveScrollBarHeight) return SelectAll();
    return Press(x, y);
}

WaveUpdate WaveEditor::Repeat() {
    if (!buttonDown_ || !inScrollBar_) return {};
    return step(CurrentWaveSample());
}

std::optional<ScrollPart> WaveEditor::HeldScrollPart() const {
    if (!InScrollBar()) return std::nullopt;
    return scrollPart_;
}

// Needs s.target for the loop handles, which Move and Release check first. The old column is taken
// before the value is overwritten, so that the line can be erased there. Loop points stop at each
// other: with the end at 400, dragging the start to 500 writes 400.
WaveUpdate WaveEditor::dragTo(const WaveSample& s, int x) {
    const std::uint32_t frame = frameAt(x, s.frames);
    WaveUpdate u;
    int margin = BoundMargin;
    std::int64_t oldColumn = 0;
    switch (dragPart_) {
    case DragPart::SelectionStart:
        oldColumn = view_.ColumnOf(SmpSelStart);
        SmpSelStart = frame;
        break;
    case DragPart::NewSelection:
    case DragPart::SelectionEnd:
        oldColumn = view_.ColumnOf(SmpSelEnd);
        SmpSelEnd = frame;
        break;
    case DragPart::LoopStart:
        margin = HandleMargin;
        oldColumn = view_.ColumnOf(s.loopStart);
        writeLoopPoint(*s.target, true, std::min(frame, s.loopEnd));
        break;
    case DragPart::LoopEnd:
        margin = HandleMargin;
        oldColumn = view_.ColumnOf(s.loopEnd);
        writeLoopPoint(*s.target, false, std::max(frame, s.loopStart));
        break;
    }
    // Bounds outside the view are pulled to just beside it, so they fit an int and do not stretch
    // the range. With lastX_ 100, x 110, an old column of 100 and margin 1 the redraw covers 99 to
    // 111.
    const auto old = static_cast<int>(std::clamp<std::int64_t>(oldColumn, -1, view_.Width() + 1));
    const int first = std::min({lastX_, x, old}) - margin;
    const int last = std::max({lastX_, x, old}) + margin;
    u.AddColumns(first, last);
    return u;
}

WaveUpdate WaveEditor::Move(int x, int y) {
    (void)y;
    if (!buttonDown_) return {};
    const WaveSample s = CurrentWaveSample();
    if (!s.target || s.frames == 0) return {};
    WaveUpdate u;
    if (inScrollBar_) {
        std::int64_t start = view_.Start();
        if (scrollPart_ == ScrollPart::Thumb) start = view_.ThumbDragStart(x - lastX_, s.frames);
        // Puts the start on a whole multiple of the zoom: 1003 at zoom 4 becomes 1000.
        start -= start % view_.Zoom();
        u = scrollTo(start, s.frames);
    } else {
        u = dragTo(s, x);
        // Past an edge the view follows the pointer, after dragTo has used the old view. With
        // start 1000, zoom 16 and x = −5 the bound goes to frame 920, and so does the view's
        // start.
        if (x < 0) u.Merge(scrollTo(view_.Start() - std::int64_t{view_.Zoom()} * -x, s.frames));
        if (x > view_.Width())
            u.Merge(scrollTo(view_.Start() + std::int64_t{view_.Zoom()} * (x - view_.Width()), s.frames));
    }
    // Set last, because the thumb and the redraw range both need the previous position.
    lastX_ = x;
    return u;
}

// The cursor keeps the frame of the release even when the bounds swap: pressed at 500 and released
// at 200 gives the selection 200 to 500 and the cursor 200.
void WaveEditor::finishSelection(const WaveSample& s, int x) {
    const std::uint32_t frame = frameAt(x, s.frames);
    SmpCursor = frame;
    if (dragPart_ == DragPart::SelectionStart)
        SmpSelStart = frame;
    else
        SmpSelEnd = frame;
    if (SmpSelStart > SmpSelEnd) std::swap(SmpSelStart, SmpSelEnd);
    SmpSelEnd = std::min(SmpSelEnd, s.frames);
}

WaveUpdate WaveEditor::Release(int x, int y) {
    (void)y;
    if (!buttonDown_) return {};
    const WaveSample s = CurrentWaveSample();
    if (!inScrollBar_ && s.target) {
        // Applies the final position to the loop point; the columns dragTo reports are not needed,
        // as a full redraw is returned.
        if (dragPart_ == DragPart::LoopStart || dragPart_ == DragPart::LoopEnd)
            dragTo(s, x);
        else
            finishSelection(s, x);
    }
    buttonDown_ = false;
    inScrollBar_ = false;
    dragPart_ = DragPart::NewSelection;
    WaveUpdate u;
    u.full = true;
    return u;
}

// Ends a drag without a pointer position, so the bounds of the last move stand. Returns true if
// the drag was in the wave and not in the scroll bar.
bool WaveEditor::EndDrag() {
    if (!buttonDown_) return false;
    const bool inWave = !inScrollBar_;
    buttonDown_ = false;
    inScrollBar_ = false;
    dragPart_ = DragPart::NewSelection;
    if (!inWave) return false;
    const WaveSample s = CurrentWaveSample();
    if (SmpSelStart > SmpSelEnd) std::swap(SmpSelStart, SmpSelEnd);
    SmpSelEnd = std::min(SmpSelEnd, s.frames);
    // Comes after the end has been limited: a selection of 800 to 900 in a sample now 500 frames
    // long becomes 500 to 500.
    SmpSelStart = std::min(SmpSelStart, SmpSelEnd);
    return true;
}

// Repeats the tests of partAt with a smaller reach for the selection bounds, so a change to the
// handle rows or reach there belongs here too.
WavePointer WaveEditor::PointerAt(int x, int y) const {
    if (y >= view_.Height() - WaveScrollBarHeight) return WavePointer::Arrow;
    const WaveSample s = CurrentWaveSample();
    const bool onLoopStart = y < LoopStartRows && near(view_.ColumnOf(s.loopStart), x, LoopHandleReach);
    const bool onLoopEnd =
        y > view_.Height() - LoopEndRowsAbove && near(view_.ColumnOf(s.loopEnd), x, LoopHandleReach);
    const bool onBound = near(view_.ColumnOf(SmpSelStart), x, BoundPointerReach) ||
                         near(view_.ColumnOf(SmpSelEnd), x, BoundPointerReach);
    return onLoopStart || onLoopEnd || onBound ? WavePointer::SizeHorizontal : WavePointer::IBeam;
}

WaveUpdate WaveEditor::Wheel(int delta, bool middleButton) {
    if (middleButton) return delta >= 0 ? ZoomOut() : ZoomIn();
    const WaveSample s = CurrentWaveSample();
    // Multiplies before dividing, since 120 / 480 alone would be 0: one notch over a span of 8000
    // frames moves 120 × 8000 / 480 = 2000.
    return scrollTo(view_.Start() + delta * view_.Span() / WheelDivisor, s.frames);
}

// Leaves SmpCursor where it was.
WaveUpdate WaveEditor::SelectAll() {
    const WaveSample s = CurrentWaveSample();
    if (s.frames == 0) return {};
    SmpSelStart = 0;
    SmpSelEnd = s.frames;
    WaveUpdate u;
    u.full = true;
    return u;
}

namespace {

// Reads the sample once, passes it to the zoom step and asks for a full redraw, as a new zoom
// moves the whole picture.
template <class Zoom>
WaveUpdate zoomed(Zoom zoom) {
    zoom(CurrentWaveSample());
    WaveUpdate u;
    u.full = true;
    return u;
}

} // namespace

WaveUpdate WaveEditor::ZoomIn() {
    return zoomed([this](const WaveSample& s) { view_.ZoomIn(s.frames, SmpCursor); });
}

WaveUpdate WaveEditor::ZoomOut() {
    return zoomed([this](const WaveSample& s) { view_.ZoomOut(s.frames, SmpCursor); });
}

WaveUpdate WaveEditor::ZoomOneToOne() {
    return zoomed([this](const WaveSample& s) { view_.ZoomOneToOne(s.frames, SmpCursor); });
}

WaveUpdate WaveEditor::ZoomSelection() {
    return zoomed([this](const WaveSample& s) { view_.ZoomSelection(s.frames, SmpSelStart, SmpSelEnd); });
}

WaveUpdate WaveEditor::SeeEverything() {
    return zoomed([this](const WaveSample& s) { view_.Reset(s.frames); });
}

// Scrolls just when part of the range is out of view. With 0 to 1000 showing, frames 1200 to 1300
// are brought in at the right edge, start 300; frames 1200 to 2500 are longer than the view, so it
// starts at 1200.
WaveUpdate WaveEditor::ShowFrames(std::uint32_t first, std::uint32_t end) {
    const WaveSample s = CurrentWaveSample();
    view_.Fit(s.frames);
    const std::int64_t start = view_.Start();
    const std::int64_t span = view_.Span();
    if (first >= start && end <= start + span) return {};
    const bool fromFirst = first < start || std::int64_t{end} - first > span;
    return scrollTo(fromFirst ? std::int64_t{first} : std::int64_t{end} - span, s.frames);
}

// Needs no sample, as 0 is valid for any length, whereas End needs a frame count. Both leave the
// view where it is.
WaveUpdate WaveEditor::Home() {
    SmpSelStart = SmpSelEnd = SmpCursor = 0;
    WaveUpdate u;
    u.full = true;
    return u;
}

WaveUpdate WaveEditor::End() {
    const WaveSample s = CurrentWaveSample();
    if (s.frames == 0) return {};
    SmpSelStart = SmpSelEnd = SmpCursor = s.frames;
    WaveUpdate u;
    u.full = true;
    return u;
}

} // namespace qv2
