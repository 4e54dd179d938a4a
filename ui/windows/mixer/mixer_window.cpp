/*
 * Keeps the mixer window's geometry, scroll bar and back image in step with the mixer state.
 * ApplyLayout is the centre: the constructor, layout changes and width changes go through it, and
 * it rebuilds the columns, allocates a new image and draws it whole. Painting just copies from
 * that image, so code that changes what is shown draws into it first; the partial redraws and the
 * timed refresh work on the same image.
 */
#include "ui/windows/mixer/mixer_window.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/song_state.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/keyboard/keyboard_module.h"

namespace qv2 {
namespace {

constexpr int MixerHelpContext = 24;
constexpr int DefaultColumnsShown = 16;

} // namespace

TMixerForm::TMixerForm(QWidget* mainWindow)
    : ToolWindowBase(mainWindow, {ToolWindow::Mixer, MixerHelpContext}),
      plan_(std::make_unique<MixerRefreshPlan>()) {
    setObjectName(QStringLiteral("MixerForm"));
    setWindowTitle(English() ? QStringLiteral("Mixer") : QStringLiteral("Table de mixage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    scroll_ = new QScrollBar(Qt::Horizontal, this); // owned by the window
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int first) { ScrollTo(first); });
    images_.BuildPictures(palette());
    images_.BuildMeters();
    state_.compact = ModuleMode == 1;
    // With a fader selected the keys move it; the keyboard module asks first.
    SetWindowKeyHandler(this,
                        [this](u8 scan, KeyModifiers mods) { return FaderKey(scan, mods.ctrl || mods.alt); });
    // ApplyLayout reads the width from the widget, so the default of 16 columns has to be set
    // before it runs.
    resize(DefaultColumnsShown * MixerColumnWidth + MixerWidthExtra, MixerRowsFor(state_.compact).height);
    ApplyLayout();
}

TMixerForm::~TMixerForm() {
    // The handler captured `this`, so it has to be gone before the window is.
    SetWindowKeyHandler(this, nullptr);
}

bool TMixerForm::English() const {
    return Language == 1;
}

void TMixerForm::SetCompactLayout(bool compact) {
    state_.compact = compact;
    ApplyLayout();
}

void TMixerForm::Relayout() {
    ApplyLayout();
}

// The column map, the size limits (fixed height, whole columns from none to all), the snapped width, the
// scroll bar and a full drawing.
void TMixerForm::ApplyLayout() {
    rows_ = MixerRowsFor(state_.compact);
    // Comes before the size limits because the maximum width is computed from columnCount.
    RebuildColumns(state_);
    const int h = rows_.height;
    setMinimumSize(MixerWidthExtra, h);
    setMaximumSize(std::max(state_.columnCount, 0) * MixerColumnWidth + MixerWidthExtra, h);
    setBaseSize(MixerWidthExtra, h);
    setSizeIncrement(MixerColumnWidth, 0);
    const MixerResize r = ApplyResize(state_, width());
    laidOut_ = true;
    // The image takes the snapped width before resize() is called: resizeEvent compares the two
    // widths and returns when they match, so the layout is not entered a second time.
    back_ = QImage(r.clientWidth, h, QImage::Format_RGB32);
    if (r.clientWidth != width() || h != height()) resize(r.clientWidth, h); // the back image fits already
    {
        // Without the blocker, setting the range and value could emit valueChanged and run
        // ScrollTo in the middle of the layout.
        const QSignalBlocker block(scroll_);
        scroll_->setRange(0, r.scrollMaximum);
        scroll_->setPageStep(std::max(r.visible, 1));
        scroll_->setValue(state_.firstColumn);
    }
    scroll_->setGeometry(2, h - MixerScrollBarHeight + 2, r.clientWidth - 4, MixerScrollBarHeight - 4);
    scroll_->setVisible(r.scrollShown);
    // A new QImage has uninitialised pixels, so nothing remembered as drawn holds any more.
    state_.ForgetDrawn();
    DrawAll();
    update();
}

void TMixerForm::resizeEvent(QResizeEvent* event) {
    ToolWindowBase::resizeEvent(event);
    if (!laidOut_ || back_.width() == width()) return;
    ApplyLayout();
}

void TMixerForm::DefaultPlacement() {
    // A song with 6 columns gives a window 6 columns wide, one with 40 stops at 16.
    const int shown = std::min<int>(state_.columnCount, DefaultColumnsShown);
    resize(shown * MixerColumnWidth + MixerWidthExtra, rows_.height);
}

void TMixerForm::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Clipped to the image, since the exposed area may reach beyond it.
    const QRect r = event->rect().intersected(back_.rect());
    if (!r.isEmpty()) DrawIndexedImage(p, r.x(), r.y(), back_, r);
}

void TMixerForm::changeEvent(QEvent* event) {
    ToolWindowBase::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    // The pictures are made from the palette, so they are rebuilt before the redraw uses them.
    images_.BuildPictures(palette());
    state_.ForgetDrawn();
    DrawAll();
    update();
}

void TMixerForm::Activated(bool /*active*/) {
    // The caret shows on the selected thumb only while the window is active.
    if (state_.selected != MixerNoFader) DrawFader(state_.selected);
}

void TMixerForm::RebuildMeters() {
    images_.BuildMeters();
    DrawAll();
    update();
}

void TMixerForm::RedrawMasterColumn() {
    DrawMaster();
}

void TMixerForm::RedrawTrack(int track) {
    const int column = state_.ColumnOfTrack(track);
    // A negative column means the track has none; a column scrolled out of view needs no drawing
    // either.
    if (column < 0 || !state_.ColumnVisible(column)) return;
    if (column == MixerMaster) {
        DrawMaster();
        DrawFader(MixerMaster);
        return;
    }
    DrawFader(column);
    DrawColumn(column);
}

void TMixerForm::DisplayStep(int step) {
    // A hidden window skips the planning as well as the drawing.
    if (step != 2 || !isVisible()) return;
    PlanMixerRefresh(state_, ShownMeterStyle(VUStyle, ColorDepth), *plan_);
    Refresh(*plan_);
}

} // namespace qv2
