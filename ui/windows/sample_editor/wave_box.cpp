/*
 * Draws the waveform into an indexed image and paints the loop lines, cursor, scroll bar and play
 * cursors over it at each paint event. Mouse events go to the shared WaveEditor, whose WaveUpdate
 * answer Apply turns into the least drawing needed: everything, a shifted image with a fresh
 * strip, or a range of columns. Composing changes only the image, so it is followed by an update()
 * that brings it to the screen. The selection and cursor are song-wide state read anew at each
 * drawing, and Relayout has to run before there is an image to draw into.
 */
#include "ui/windows/sample_editor/wave_box.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/palette.h"
#include "core/song_state.h"
#include "formats/samples/sample_current.h"
#include "formats/samples/sample_edits.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/windows/sample_editor/logic/wave_status.h"
#include "ui/windows/sample_editor/wave_painting.h"

namespace qv2 {

namespace {

// The repeat of a held scroll-bar part: the wait after the first step, then the steady interval.
constexpr int RepeatDelayMs = 250;
constexpr int RepeatIntervalMs = 10;
constexpr QRgb LoopLineColor = 0xFF808080;

QColor colourOf(int index) {
    return QColor::fromRgb(0xFF000000u | RgbFromTColor(ColorTable[index]));
}

// Eight steps from one colour to another, as the display palette's ramps run.
void ramp(QList<QRgb>& table, int first, const QColor& from, const QColor& to) {
    for (int k = 0; k < 8; ++k) {
        // Weights run from 7:0 to 0:7, so both end colours come out exactly, and the 3 rounds to
        // the nearest value. From 0 to 255, step 4 gives (1020 + 3) / 7 = 146.
        const auto mix = [&](int a, int b) { return (a * (7 - k) + b * k + 3) / 7; };
        table[first + k] =
            qRgb(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
    }
}

// The result points at the sample's own frames instead of copying them, so compose builds it anew
// for each drawing. Without a sample or data it is empty.
WaveData dataOf(const WaveSample& s) {
    if (!s.target || !s.hasData) return {};
    const SampleShape shape = ShapeOf(*s.target);
    return {s.target->data().load(), shape.frames, shape.bytesPerSample, shape.channels};
}

} // namespace

QList<QRgb> WaveColorTable() {
    QList<QRgb> table = DisplayColorTable();
    // The centre lines in colour 1; a point on them shows as it does beside them (colour 0, or 10 selected).
    ramp(table, WaveCentreIndex, colourOf(ColCursor), colourOf(ColText));
    ramp(table, WaveCentreSelectedIndex, colourOf(ColCursor), colourOf(ColSelection2));
    return table;
}

WaveBox::WaveBox(WaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("wavebox"));
    // Without tracking, moves arrive only while a button is held, and the pointer shape could not
    // follow the mouse over the loop lines and the scroll bar.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single shot, because the first wait differs from the later ones; repeatStep arms it again
    // itself.
    repeat_.setSingleShot(true);
    connect(&repeat_, &QTimer::timeout, this, [this] { repeatStep(); });
}

// The size is read from the editor's view, so the view must have its new size first. A new QImage
// has undefined pixels and no colour table, hence the table and the full drawing.
void WaveBox::Relayout() {
    const WaveView& v = editor_.View();
    setFixedSize(v.Width(), v.Height());
    image_ = QImage(v.Width(), v.WaveRows(), QImage::Format_Indexed8);
    image_.setColorTable(WaveColorTable());
    Redraw(0, 0);
}

// The pixels are palette indices and stay valid, so a new table is enough and nothing is composed
// again.
void WaveBox::ResetColours() {
    image_.setColorTable(WaveColorTable());
    update();
}

void WaveBox::compose(int x0, int x1) {
    const WaveSample s = CurrentWaveSample();
    // The row stride is passed beside the width because QImage pads each row to a multiple of four
    // bytes.
    const WaveImageBuffer buffer{image_.bits(), static_cast<int>(image_.bytesPerLine()), image_.width(),
                                 image_.height()};
    composer_.Compose(buffer, editor_.View(), dataOf(s), SmpSelStart, SmpSelEnd, x0, x1);
}

void WaveBox::Redraw(int x0, int x1) {
    if (image_.isNull()) return;
    const WaveSample s = CurrentWaveSample();
    WaveView& v = editor_.View();
    // The frame count may have changed since the last drawing, so the view is fitted before any
    // column is composed from it.
    v.Fit(s.frames);
    const bool full = x0 == 0 && x1 == 0;
    if (full) {
        ClampSampleSelection(s.frames);
        x1 = v.Width();
    }
    // The ends may come in either order and lie outside the box: with a width of 400, (500, -5)
    // becomes 0 to 400.
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::clamp(x0, 0, v.Width());
    x1 = std::clamp(x1, 0, v.Width());
    compose(x0, x1);
    updateStatus();
    if (full)
        update();
    else
        updateColumns(x0, x1);
}

void WaveBox::updateColumns(int first, int last) {
    // The loop markers reach 8 columns beside their line.
    update(QRect(first - LoopMarkerSize / 2, 0, last - first + LoopMarkerSize + 1, height()));
}

// The view already stands at its new position here; only the image lags behind. Columns still in
// sight are moved within each row, and only the strip uncovered at the edge is composed.
void WaveBox::scrollImage(std::int64_t delta) {
    const WaveView& v = editor_.View();
    const ScrollStrip strip = ScrollStripFor(delta, v.Zoom(), v.Width());
    if (strip.whole) {
        compose(0, v.Width());
    } else if (strip.shift != 0) {
        // A width of 400 and a shift of 12 keep 388 columns: 12 to 399 move to 0 to 387. The
        // ranges overlap, hence memmove. A shift beyond the width has to arrive as whole, since a
        // negative count would turn into a huge size.
        const int moved = v.Width() - std::abs(strip.shift);
        for (int y = 0; y < image_.height(); ++y) {
            std::uint8_t* row = image_.scanLine(y);
            if (strip.shift > 0)
                std::memmove(row, row + strip.shift, static_cast<std::size_t>(moved));
            else
                std::memmove(row - strip.shift, row, static_cast<std::size_t>(moved));
        }
    }
    if (!strip.whole) compose(strip.first, strip.last + 1);
    updateStatus();
    // The whole box is repainted because the loop lines, the cursor and the thumb move too and are
    // not part of the image.
    update();
}

void WaveBox::Apply(const WaveUpdate& u) {
    if (u.full) {
        Redraw(0, 0);
        return;
    }
    // The scroll comes first: the column range refers to the scrolled view and would be shifted
    // away if it were composed before. A last column below the first means no columns.
    if (u.scrolled != 0) scrollImage(u.scrolled);
    if (u.lastColumn >= u.firstColumn) {
        const int first = std::clamp(u.firstColumn, 0, editor_.View().Width());
        const int last = std::clamp(u.lastColumn, 0, editor_.View().Width());
        compose(first, last + 1);
        updateStatus();
        updateColumns(first, last);
    }
    // While a button is down the bar is repainted even without a scroll, as a held arrow looks
    // pressed.
    if (u.scrolled != 0 || editor_.ButtonDown())
        update(0, height() - WaveScrollBarHeight, width(), WaveScrollBarHeight);
}

void WaveBox::updateStatus() {
    const WaveSample s = CurrentWaveSample();
    onStatus(WaveStatusTexts(
        {editor_.View().Zoom(), SmpCursor, SmpSelStart, SmpSelEnd, s.loopStart, s.loopEnd}, Language == 1));
}

void WaveBox::UpdatePlayCursors() {
    if (!isVisible()) return;
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (t)
        cursors_.Collect(t->xm, CurInstrument, CurSample);
    else
        cursors_.Clear();
    cursors_.ColumnsIn(editor_.View(), newColumns_);
    if (newColumns_ == cursorColumns_) return;
    const int rows = editor_.View().WaveRows();
    // Both the old and the new columns are repainted: when a cursor goes from 40 to 43, column 40
    // gets its waveform back and 43 its line. update() only queues the paint, so paintEvent
    // already sees the swapped list.
    for (int c : cursorColumns_) update(c, 0, 1, rows);
    for (int c : newColumns_) update(c, 0, 1, rows);
    cursorColumns_.swap(newColumns_);
}

void WaveBox::paintLoopAndCursor(QPainter& p) {
    const WaveView& v = editor_.View();
    const int lastRow = v.LastRow();
    const WaveSample s = CurrentWaveSample();
    // Tested in 64 bits before the cast to int, as a zoomed-in view can put a point far outside. A
    // column equal to the width passes: its line falls off the edge, but the left half of an end
    // marker still shows.
    const auto inBox = [&](std::int64_t c) { return c >= 0 && c <= v.Width(); };
    if (s.loopType != 0 && s.frames != 0) {
        const std::int64_t start = v.ColumnOf(s.loopStart);
        const std::int64_t end = v.ColumnOf(s.loopEnd);
        p.setPen(QColor::fromRgb(LoopLineColor));
        for (std::int64_t c : {start, end})
            if (inBox(c)) p.drawLine(static_cast<int>(c), 0, static_cast<int>(c), lastRow);
        if (inBox(start)) PaintLoopMarker(p, palette(), static_cast<int>(start), 0, true);
        if (inBox(end))
            PaintLoopMarker(p, palette(), static_cast<int>(end), lastRow + 1 - LoopMarkerSize, false);
    }
    const std::int64_t cursor = v.ColumnOf(SmpCursor);
    if (inBox(cursor) && s.frames != 0) {
        p.setPen(Qt::white);
        p.drawLine(static_cast<int>(cursor), 0, static_cast<int>(cursor), lastRow);
    }
}

void WaveBox::paintScrollBar(QPainter& p) {
    const WaveView& v = editor_.View();
    const WaveSample s = CurrentWaveSample();
    // With nothing held the optional is empty and equals neither arrow, so both are drawn raised.
    const std::optional<ScrollPart> held = editor_.HeldScrollPart();
    ScrollBarLook look;
    look.top = v.Height() - WaveScrollBarHeight;
    look.width = v.Width();
    look.thumb = v.Thumb(s.frames);
    look.leftPressed = held == ScrollPart::LeftArrow;
    look.rightPressed = held == ScrollPart::RightArrow;
    look.track = colourOf(ColBackground);
    look.thumbFill = colourOf(ColText);
    PaintScrollBar(p, palette(), look);
}

void WaveBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    const QRect source = dirty.intersected(image_.rect());
    if (!source.isEmpty()) DrawIndexedImage(p, source.x(), source.y(), image_, source);
    paintLoopAndCursor(p);
    // bottom() is the last row inside the rectangle, so one dirty row of the bar is enough to
    // paint it.
    if (dirty.bottom() >= height() - WaveScrollBarHeight) paintScrollBar(p);
    if (!cursorColumns_.empty()) {
        // XOR with white inverts what lies below, so this comes last, over pixels drawn afresh in
        // the same event. Two lines on one column would cancel each other.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(Qt::white);
        const int rows = editor_.View().WaveRows();
        for (int c : cursorColumns_) p.drawLine(c, 0, c, rows - 1);
    }
}

void WaveBox::mousePressEvent(QMouseEvent* event) {
    // Runs for any button, before the left-button test, so the window hears of right clicks too.
    onPress();
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    Apply(editor_.Press(at.x(), at.y()));
    startRepeat();
}

// Qt sends this in place of the second press, so a quick second click on an arrow has to start the
// repeat here as well.
void WaveBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    Apply(editor_.DoubleClick(at.x(), at.y()));
    startRepeat();
}

void WaveBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Qt keeps sending moves to the box while the button is held, so the position may be negative
    // or past the edges.
    if (editor_.ButtonDown())
        Apply(editor_.Move(at.x(), at.y()));
    else
        updatePointer(at.x(), at.y());
}

void WaveBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Stopped before the editor ends the action, so no further step follows the release.
    repeat_.stop();
    const QPoint at = event->position().toPoint();
    Apply(editor_.Release(at.x(), at.y()));
    updatePointer(at.x(), at.y());
}

void WaveBox::updatePointer(int x, int y) {
    switch (editor_.PointerAt(x, y)) {
    case WavePointer::IBeam: setCursor(Qt::IBeamCursor); break;
    case WavePointer::SizeHorizontal: setCursor(Qt::SizeHorCursor); break;
    case WavePointer::Arrow: setCursor(Qt::ArrowCursor); break;
    }
}

void WaveBox::contextMenuEvent(QContextMenuEvent* event) {
    onContextMenu(event->globalPos());
}

void WaveBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) update(); // the scroll bar and markers take the new colours
}

void WaveBox::startRepeat() {
    const std::optional<ScrollPart> part = editor_.HeldScrollPart();
    // The thumb follows the mouse and does not repeat; only arrows and page parts start the timer.
    if (part && *part != ScrollPart::Thumb) repeat_.start(RepeatDelayMs);
}

void WaveBox::repeatStep() {
    // Returning without arming the timer ends the repeat until another press or double click.
    if (!editor_.InScrollBar()) return;
    Apply(editor_.Repeat());
    // Armed after the step is drawn, so slow drawing stretches the interval instead of piling up
    // steps.
    repeat_.start(RepeatIntervalMs);
}

} // namespace qv2
