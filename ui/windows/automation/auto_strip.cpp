/*
 * Draws the track buttons and the effect title, and turns clicks on them into callbacks. Redraw
 * computes the strip's button layout for the current width, fits the height to it and renders the
 * names into an indexed image. Painting and hit testing then read that stored layout, so Redraw
 * has to run again whenever the width or the shown track changes.
 */
#include "ui/windows/automation/auto_strip.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/main/color_of.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/glyph_blit.h"
#include "ui/windows/automation/logic/auto_slots.h"
#include "ui/windows/shared/track_colors.h"

namespace qv2 {
namespace {

// (16 - 12) / 2 = 2 leaves the same gap above and below the glyphs.
constexpr int GlyphTop = 2; // the 12-pixel glyphs in 16-pixel rows

} // namespace

AutomationStrip::AutomationStrip(QWidget* parent) : QWidget(parent) {
    // Qt then does not clear the background first, so the image drawn in paintEvent has to cover
    // the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int AutomationStrip::heightForWidth(int width) const {
    return StripHeight(LayoutStrip(width));
}

QSize AutomationStrip::sizeHint() const {
    // Narrower widths are measured as 384, so a strip that has no real width yet does not ask for
    // the height of many wrapped rows.
    return {384, heightForWidth(std::max(width(), 384))};
}

void AutomationStrip::Redraw() {
    strip_ = LayoutStrip(width());
    const int h = StripHeight(strip_);
    // Changing the height can bring a resizeEvent, which calls Redraw again; the test ends that
    // recursion once the height fits.
    if (height() != h) setFixedHeight(h);
    image_ = MakeIndexedImage(std::max(width(), 1), h);
    const IndexedView view = ViewOf(image_);
    for (const StripButton& b : strip_) {
        const std::string name = AutomationTrackName(b.track);
        // The shown track in the selection's colours.
        BlitText(view, b.x + 4, b.track == AutomationTrack ? 1 : 0, name, b.y + GlyphTop);
    }
    update();
}

void AutomationStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    DrawIndexedImage(p, 0, 0, image_);
    p.setPen(TableColor(ColLines2));
    // A one-pixel outline covers one column more than the width given: a button at x 0 of width 40
    // gets columns 1 to 38, leaving one free on each side.
    for (const StripButton& b : strip_)
        if (b.track == AutomationTrack) p.drawRect(b.x + 1, b.y, b.width - 3, StripRowHeight - 1);
}

void AutomationStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Redraw();
}

void AutomationStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const int track = StripTrackAt(strip_, at.x(), at.y());
    if (track >= 0) onTrack(track);
}

AutomationTitle::AutomationTitle(QWidget* parent) : QWidget(parent) {
    setFixedSize(TitleWidth, 16);
}

void AutomationTitle::SetText(const QString& text, bool effectOn) {
    text_ = text;
    on_ = effectOn;
    update();
}

void AutomationTitle::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(on_ ? TrackOnColor(palette()) : TrackOffColor(palette()));
    p.drawText(rect(), Qt::AlignCenter, text_);
}

void AutomationTitle::mousePressEvent(QMouseEvent* event) {
    // Passes the title's lower left corner, not the mouse position, so a popup opened there hangs
    // below the title.
    onClick(event->button(), mapToGlobal(QPoint(0, height())));
}

// Qt sends the first press of a double click to mousePressEvent, so onClick has already run when
// this is reached.
void AutomationTitle::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) onDoubleClick();
}

} // namespace qv2
