#include "ui/main/pattern/pattern_grid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "ui/main/drawing/bevels.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/windows/shared/track_colors.h"

namespace qv2 {

PatternGrid::PatternGrid(TPatternForm& form) : form_(form) {
    setObjectName("patterngrid");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
}

void PatternGrid::resizeEvent(QResizeEvent*) {
    form_.ResizeView();
}

void PatternGrid::showEvent(QShowEvent*) {
    // The grid is drawn once it is first shown.
    if (GridRedrawEnabled == 0 && window()->isVisible()) {
        GridRedrawEnabled = 1;
        form_.RedrawView();
    }
}

void PatternGrid::paintEvent(QPaintEvent* event) {
    TPatternDisplay& d = form_.Display();
    QPainter p(this);
    const int w = width();
    // The rows on the background, the cursor band in the face colour.
    p.fillRect(QRect(0, 0, w, height()), BackgroundBrush());
    const int bandTop = d.UpperEnd + 1;
    const int bandBottom = d.LowerTop; // exclusive
    p.fillRect(QRect(0, bandTop, w, bandBottom - bandTop), palette().color(QPalette::Button));

    QImage canvas(const_cast<uchar*>(d.CanvasPixels()), d.CanvasWidth(), d.CanvasHeight(), d.CanvasWidth(),
                  QImage::Format_Indexed8);
    canvas.setColorTable(DisplayColorTable());
    // Only what the update asked for is converted, read from the canvas in place.
    const QRect dirty = event->rect().translated(GridOriginX, -d.Top);
    const auto blit = [&](QRect host) {
        const QRect src = host.translated(0, -d.Top).intersected(canvas.rect()).intersected(dirty);
        if (src.isEmpty()) return;
        const QRect local = FromHost(src.translated(0, d.Top));
        DrawIndexedImage(p, local.x(), local.y(), canvas, src);
    };
    blit(QRect(0, d.RowsTop, d.CanvasWidth(), d.RowsAbove * 12));
    blit(QRect(0, d.LowerTop, d.CanvasWidth(), d.RowsBelow * 12));
    // The cursor row: the row number and the cells, on the face.
    blit(QRect(RowNumberX, d.CursorTextTop, 16, 12));
    blit(QRect(FirstCellX, d.CursorTextTop, d.VisibleTracks() * d.TrackWidth, 12));

    // Raised frames around the upper and lower rows.
    const auto frame = [&](int top, int rows) {
        if (rows <= 0) return;
        p.save();
        p.translate(0, top - 1);
        DrawRaisedFrame(p, palette(), w, rows * 12 + 2);
        p.restore();
    };
    frame(d.RowsTop, d.RowsAbove);
    frame(d.LowerTop, d.RowsBelow);
    if (Display[DispFramework] != 0) paintSeparators(p);
    if (Display[DispTrackNumbering] != 0) paintHeaders(p);
}

void PatternGrid::paintSeparators(QPainter& p) {
    const TPatternDisplay& d = form_.Display();
    const QColor colors[4] = {palette().color(QPalette::Light), palette().color(QPalette::Midlight),
                              palette().color(QPalette::Dark), palette().color(QPalette::Shadow)};
    for (int i = 0; i <= d.VisibleTracks(); ++i) {
        const int x = i * d.TrackWidth + SeparatorX - GridOriginX;
        for (int k = 0; k < 4; ++k) {
            p.setPen(colors[k]);
            if (d.RowsAbove > 0) p.drawLine(x + k, d.RowsTop, x + k, d.UpperEnd);
            if (d.RowsBelow > 0) p.drawLine(x + k, d.LowerTop, x + k, d.LowerEnd);
        }
    }
}

void PatternGrid::paintHeaders(QPainter& p) {
    const TPatternDisplay& d = form_.Display();
    // A muted track's name halfway between the text and the face, as the mixer shows a disabled effect:
    // set apart from the audible ones, and still readable (the disabled text colour is not).
    const QColor on = TrackOnColor(palette());
    const QColor off = TrackOffColor(palette());
    // The header line sits on the window's face, above the rows.
    p.fillRect(QRect(0, d.Top, width(), d.RowsTop - d.Top), palette().color(QPalette::Window));
    p.setFont(font());
    for (int i = 0; i < d.VisibleTracks(); ++i) {
        const int track = (d.FirstTrack + i) % MaxSongTracks;
        QColor c = TrackAudible[track] != 0 ? on : off;
        if (TrackArmed[track] != 0) c = c.red() <= 128 ? QColor(255, c.green(), c.blue()) : QColor(255, 0, 0);
        p.setPen(c);
        const QString text = QString::fromLatin1(Msg[35]) + QString::asprintf("%02d", track);
        const QRect r(28 + i * d.TrackWidth - GridOriginX, d.Top, d.TrackWidth, TrackHeaderHeight);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void PatternGrid::mousePressEvent(QMouseEvent* event) {
    form_.MouseDown(event->button(), ToHost(event->position().toPoint()), event->globalPosition().toPoint());
}

void PatternGrid::mouseMoveEvent(QMouseEvent* event) {
    form_.MouseMove(ToHost(event->position().toPoint()));
}

void PatternGrid::mouseReleaseEvent(QMouseEvent*) {
    form_.MouseUp();
}

void PatternGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    form_.DoubleClick(ToHost(event->position().toPoint()));
}

} // namespace qv2
