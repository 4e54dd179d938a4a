// The drums window's client area: painting (grid, frames, track names, line numbers, play cursor, band),
// the mouse in the grid and on the names, the wheel and the cursor shapes.
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>
#include <qdrawutil.h>

#include "core/config_colors.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "ui/main/color_of.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/drums/drums_form.h"
#include "ui/windows/drums/drums_grid_image.h"
#include "ui/windows/drums/drums_sample_list.h"

namespace qv2 {

using namespace drums;

namespace {

// Line numbers stand above the grid with their foot at NumbersBottom; the play cursor's triangle points
// down between them and the grid.
constexpr int NumbersBottom = 43;
// The triangle starts at the very y where the numbers end. Its height is also half its width, so
// its sides run at 45 degrees.
constexpr int CursorTop = 43;
constexpr int CursorHeight = 5;

DrumsModifiers ModifiersOf(const QMouseEvent& e) {
    const Qt::KeyboardModifiers m = e.modifiers();
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

DrumsButton ButtonOf(Qt::MouseButton b) {
    if (b == Qt::LeftButton) return DrumsButton::Left;
    if (b == Qt::RightButton) return DrumsButton::Right;
    return DrumsButton::Other;
}

// The cursor is built on the first call and reused afterwards. If the pixmap can't be loaded, a
// cross takes its place. The hot spot (0, 15) is the pen's tip at the left edge, fifteen rows
// below the top.
const QCursor& PenCursor() {
    static const QCursor pen = [] {
        const QPixmap pixmap(QStringLiteral(":/cursors/pen.xpm"));
        return pixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(pixmap, 0, 15);
    }();
    return pen;
}

// The remainder by 256 is the one a double click on the name stores in CurSample, so the name
// shown and the sample opened agree.
QString TrackName(int track) {
    return DrumSampleText(DrumSamples[track] % 256);
}

} // namespace

// One pixel larger than the image on each side, so the panel's one-pixel border stays visible
// around the image drawn over it.
QRect TDrumsForm::gridFrame() const {
    const QSize image = DrumsGridImageSize(width());
    return {DrumsGridImageX - 1, DrumsGridImageY - 1, image.width() + 2, image.height() + 2};
}

// The band's last line is inclusive, so the right edge comes from the line after it, less one
// pixel. Both sides are clamped because edge scrolling can push the band's first or last line out
// of view.
QRect TDrumsForm::bandRect() const {
    const DrumsLayout l = editor_.Layout();
    const DrumBand b = editor_.Band();
    const int left = std::max(l.LineX(b.firstLine) - 1, DrumsGridImageX);
    const int right = std::min(l.LineX(b.lastLine + 1) - 1, width() - MouseRightGap);
    return QRect(QPoint(left, DrumsLayout::TrackY(b.firstTrack) - 2),
                 QPoint(right, DrumsLayout::TrackY(b.lastTrack) + TrackHeight));
}

// The cells come from the prepared image grid_; only the frames, names, numbers, play cursor and
// band are drawn anew here. An edit therefore shows up only once redrawGrid has run, and a plain
// update() is enough for the overlays.
void TDrumsForm::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const DrumsLayout l = editor_.Layout();
    qDrawShadePanel(&p, gridFrame(), palette(), false, 1);
    p.drawImage(DrumsGridImageX, DrumsGridImageY, grid_);

    const QColor text = palette().color(QPalette::WindowText);
    for (int t = 0; t < NumDrumTracks; ++t) {
        const QRect frame(NameLeft, MouseTop + t * TrackPitch, NameWidth, TrackHeight);
        qDrawShadePanel(&p, frame, palette(), true, 1);
        p.setPen(text);
        const QRect inside = frame.adjusted(4, 1, -3, -1);
        p.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(TrackName(t), Qt::ElideRight, inside.width()));
    }

    const int length = CurrentDrumPattern().length;
    const int end = std::min({l.view.firstLine + l.visibleLines, length, MaxRows});
    const int numberHeight = p.fontMetrics().height();
    // The numbers are centred in 40-pixel boxes that can stick out past the grid. The clip lets
    // them and the cursor reach 12 pixels beyond the mouse area on either side, but not over the
    // track names.
    p.setClipRect(QRect(MouseLeft - 12, 0, width() - MouseLeft + 12 - MouseRightGap + 12, height()));
    for (int line = l.view.firstLine; line < end; ++line) {
        // Unzoomed columns are too narrow for a number each, so only the first line of a beat gets
        // one: with 4 lines per beat that is 0, 4, 8 and so on.
        if (!l.view.zoom && line % l.timing.lpb != 0) continue;
        const int cx = LineNumberX + (line - l.view.firstLine) * l.columnWidth;
        p.drawText(QRect(cx - 20, NumbersBottom - numberHeight, 40, numberHeight), Qt::AlignCenter,
                   QString::number(line));
    }
    // The cursor uses the same line limits as the numbers, so a row outside the view or past the
    // pattern's end draws nothing.
    if (playLine_ >= l.view.firstLine && playLine_ < end) {
        const int cx = l.LineX(playLine_) + 9;
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::ButtonText));
        p.drawPolygon(QPolygon({QPoint(cx - CursorHeight, CursorTop), QPoint(cx + CursorHeight, CursorTop),
                                QPoint(cx, CursorTop + CursorHeight)}));
    }
    if (editor_.Banding()) {
        // Replaces the wider clip of the numbers, so the dotted outline can't leave the grid's
        // frame.
        p.setClipRect(gridFrame());
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(TableColor(ColSelection2), 1, Qt::DotLine));
        p.drawRect(bandRect());
    }
}

// Nothing happens while a band is being drawn, because following the playback would scroll the
// view away under the mouse. Otherwise the view is scrolled first if the followed row asks for it,
// and then the cursor's strip is repainted.
void TDrumsForm::DrawPlayCursor() {
    if (!isVisible() || editor_.Banding()) return;
    const int row = PlayDrumRow.load(std::memory_order_relaxed);
    const int first =
        DrumsPlayCursorFirstLine(row, FollowLine != 0, editor_.Layout(), CurrentDrumPattern().length);
    if (first != editor_.view.firstLine) setFirstLine(first);
    playLine_ = row;
    // The full width is invalidated, so the triangle at the old row is erased along with drawing
    // the new one. It covers y 43 to 48 inclusive, six pixel rows, hence the + 1.
    update(QRect(0, CursorTop, width(), CursorHeight + 1));
}

// ---- The mouse ----

void TDrumsForm::apply(const DrumsEffect& e) {
    // The volume is already stored in the editor when this runs; the effect only says which parts
    // of the window have to catch up.
    if (e.volumePicked) showVolume();
    if (e.at) showPosition(*e.at);
    // The editor has already written the new first line into its view, so the value passed is
    // absolute and not a step.
    if (e.scrolled) setFirstLine(editor_.view.firstLine);
    if (e.redraw) redrawGrid();
}

void TDrumsForm::showPosition(const DrumsHit& hit) {
    posLabel_->setText(QStringLiteral("%1 - %2").arg(hit.line).arg(hit.tick));
}

void TDrumsForm::mousePressEvent(QMouseEvent* event) {
    ToolWindowBase::mousePressEvent(event); // the edits let go of the focus
    // Hidden before any hit test, so a press anywhere in the window closes an open sample list,
    // even when the same press opens it again for another track.
    slist_->hide();
    const int x = qRound(event->position().x());
    const int y = qRound(event->position().y());
    // A right click on a name is used up here. Without the return the editor would receive the
    // press as well.
    if (event->button() == Qt::RightButton) {
        if (const std::optional<int> track = HitDrumsName(x, y)) {
            slist_->OpenFor(*track, MouseTop + *track * TrackPitch);
            return;
        }
    }
    apply(editor_.Press(x, y, ButtonOf(event->button()), ModifiersOf(*event)));
}

void TDrumsForm::mouseMoveEvent(QMouseEvent* event) {
    const int x = qRound(event->position().x());
    const int y = qRound(event->position().y());
    updateCursor(x, y);
    const Qt::MouseButtons b = event->buttons();
    // Moves without a button only change the cursor shape; the editor hears of drags alone.
    if (b == Qt::NoButton) return;
    // Buttons other than left and right are folded into one flag, which the editor uses to refuse
    // a pen stroke while several are held.
    apply(editor_.Move(x, y,
                       {b.testFlag(Qt::LeftButton), b.testFlag(Qt::RightButton),
                        (b & ~(Qt::LeftButton | Qt::RightButton)) != Qt::NoButton}));
}

void TDrumsForm::mouseReleaseEvent(QMouseEvent* event) {
    // Read before Release, which clears the flag. The repaint afterwards removes the dotted
    // outline.
    const bool banding = editor_.Banding();
    apply(editor_.Release(ModifiersOf(*event)));
    if (banding) update();
}

// Qt sends the second press of a quick pair here instead of to mousePressEvent. Whatever isn't a
// left double click on a name is passed on, or fast clicking in the grid would lose every second
// note.
void TDrumsForm::mouseDoubleClickEvent(QMouseEvent* event) {
    const int x = qRound(event->position().x());
    const int y = qRound(event->position().y());
    const std::optional<int> track = HitDrumsName(x, y);
    if (!track || event->button() != Qt::LeftButton) {
        mousePressEvent(event); // a quick second click in the grid is a click
        return;
    }
    // The track's sample becomes the current sample, and the sample editor shows it.
    CurSample = static_cast<u16>(DrumSamples[*track] % 256);
    // CurSample has to be set before these calls, because none of them is handed the sample's
    // number.
    Entries().panels->SampleNumberChanged();
    Entries().toolWindows->UpdateSampleParams();
    Entries().toolWindows->BringForward(ToolWindow::SampleEditor);
}

void TDrumsForm::updateCursor(int x, int y) {
    const bool inGrid =
        x >= MouseLeft && x <= width() - MouseRightGap && y >= MouseTop && y <= height() - MouseBottomGap;
    // Move mode shows the arrow inside the grid too, so the mode tests below matter only for
    // Select and Pen.
    if (!inGrid || editor_.mode == DrumsMode::Move)
        setCursor(Qt::ArrowCursor);
    else if (editor_.mode == DrumsMode::Select)
        setCursor(Qt::CrossCursor);
    else
        setCursor(PenCursor());
}

bool TDrumsForm::Wheel(QWheelEvent& event) {
    // Zoomed in, a wheel step counts single lines; otherwise its size depends on the lines per
    // beat.
    const int lpb = editor_.view.zoom ? 1 : LPB.load(std::memory_order_relaxed);
    const int steps = wheel_.Steps(event.angleDelta().y(), WheelRowDivisor(lpb));
    if (steps != 0) setFirstLine(editor_.view.firstLine + steps);
    // The event counts as handled even when the turn was too small to give a step.
    return true;
}

bool TDrumsForm::LetsWheelThrough() const {
    return slist_->isVisible(); // the sample list scrolls as any list does
}

bool TDrumsForm::eventFilter(QObject* watched, QEvent* event) {
    // A click on the tool bar takes the focus from the edits (the keys go back to the window).
    if (watched == toolbar_ && event->type() == QEvent::MouseButtonPress) ReleaseFocus();
    return ToolWindowBase::eventFilter(watched, event);
}

} // namespace qv2
