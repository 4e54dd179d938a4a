/*
 * Shows either a logo or a live scope in one widget, and the elapsed time in another.
 * SetDisplayMode decides which picture exists: the logo modes hold a pixmap, the scope modes an
 * indexed image, and painting and drawing go by whether that image is null. DrawScopes changes the
 * image and requests a repaint; paintEvent only copies it. Presses are turned into an action by
 * LogoPressAction and then change the mode or the tracks.
 */
#include "ui/main/displays/logo_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/mix_buffers.h"
#include "ui/main/displays/logo_actions.h"
#include "ui/main/displays/scope_logic.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/glyphs/glyph_blit.h"

namespace qv2 {

namespace {

// The two marks of the track scopes, 16 x 16: a muted speaker and the record dot of an armed track.
constexpr u16 MuteMark[16] = {0x0000, 0x0100, 0x0300, 0x0700, 0x0F00, 0x7F22, 0x7F14, 0x7F08,
                              0x7F14, 0x7F22, 0x0F00, 0x0700, 0x0300, 0x0100, 0x0000, 0x0000};
constexpr u16 ArmedMark[16] = {0x0000, 0x0000, 0x03C0, 0x0FF0, 0x1FF8, 0x1FF8, 0x3FFC, 0x3FFC,
                               0x3FFC, 0x3FFC, 0x1FF8, 0x1FF8, 0x0FF0, 0x03C0, 0x0000, 0x0000};
constexpr int TrackNumberAttr = 8; // the $10 mask, two digits from 00
constexpr uint TimeColonLevel = 7; // a glyph's foreground

// The view points into the image's own pixels, so it must not be used after the image is replaced
// or destroyed.
IndexedView viewOf(QImage& image) {
    return {image.bits(), static_cast<int>(image.bytesPerLine()), image.width(), image.height()};
}

QPixmap logoFor(int mode) {
    return QPixmap::fromImage(LogoImage(mode == 1));
}

} // namespace

LogoArea::LogoArea(QWidget* parent) : QWidget(parent) {
    setFixedSize(ScopeWidth, ScopeHeight);
    // shownMode_ is still -1 here, so even mode 0 is not taken for the mode already shown and its
    // picture gets made.
    SetDisplayMode(DisplayMode);
}

void LogoArea::SetDisplayMode(int mode) {
    // Keeps the mode in 0 to 3 and makes stepping wrap: from mode 3, the next is 4 & 3 = 0.
    mode &= 3;
    if (mode == shownMode_) return;
    if (mode >= 2) {
        // Going between modes 2 and 3 keeps the image and only clears it, so one scope's trace
        // does not stay under the other's.
        if (image_.isNull()) image_ = MakeIndexedImage(ScopeWidth, ScopeHeight);
        image_.fill(0);
        logo_ = QPixmap();
    } else {
        image_ = QImage();
        logo_ = logoFor(mode);
    }
    shownMode_ = mode;
    // The shared setting follows the widget, so a LogoArea made later starts in this mode.
    DisplayMode = static_cast<u8>(mode);
    update();
}

void LogoArea::RefreshColours() {
    if (!image_.isNull()) ApplyDisplayColorTable(image_);
    update();
}

void LogoArea::DrawScopes() {
    // In the logo modes there is nothing to refresh, so a caller need not check the mode first.
    if (image_.isNull()) return;
    if (shownMode_ == 2)
        drawOutputScope();
    else
        drawTrackScopes();
    update();
}

void LogoArea::drawOutputScope() {
    if (SoundEnabled.load() == 0) return; // the last picture stays
    FadeOutputScope(image_.bits(), Fade);
    DrawOutputTrace(image_.bits(), MasterBuffer, FramesPerBuffer);
}

void LogoArea::drawTrackScopes() {
    const bool open = SoundEnabled.load() != 0;
    u8* pixels = image_.bits();
    // With the sound off the fade flag passed is false, whatever Fade says.
    FadeTrackScopes(pixels, open && Fade);
    const int tracks = std::min<int>(NumTracks, MaxSongTracks);
    const ScopeLayout layout = ScopeLayoutFor(tracks);
    IndexedView view = viewOf(image_);
    for (int t = 0; t < tracks; ++t) {
        const ScopeCell cell = ScopeCellOf(t, layout);
        BlitDecimalNumber(view, cell.x, t, TrackNumberAttr, cell.y);
        if (TrackAudible[t] == 0) OrMark(pixels, MuteMark, cell.x, cell.y + 4);
        // The mark is 16 wide and ends at the cell's right edge: in a cell 64 wide at x 128 it
        // starts at 176 and covers 176 to 191.
        if (TrackArmed[t] != 0) OrMark(pixels, ArmedMark, cell.x + layout.cellWidth - 16, cell.y + 16);
    }
    // Numbers and marks are drawn before this point, so muting and arming still show while the
    // sound is off; only the traces need it.
    if (!open) return;
    for (int t = 0; t < tracks; ++t) {
        if (TrackAudible[t] == 0 || !MixTrackPresent(t)) continue;
        const TraceWindow w =
            TrackTraceWindow(TrackScopePos[t].load(), TrackEffectRingLength[t], layout.cellWidth);
        DrawTrackTrace(pixels, TrackBuffers[t], w, ScopeCellOf(t, layout));
    }
    MarkHotSpot(pixels);
}

void LogoArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!image_.isNull())
        p.drawImage(0, 0, image_);
    else
        p.drawPixmap(0, 0, logo_);
}

void LogoArea::press(QMouseEvent* event, bool doubleClick) {
    onPress();
    const QPoint at = event->position().toPoint();
    const Qt::MouseButton b = event->button();
    const LogoButton button = b == Qt::LeftButton    ? LogoButton::Left
                              : b == Qt::RightButton ? LogoButton::Right
                                                     : LogoButton::Middle;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // On a press, buttons() already includes the button that caused it, so that one is masked out;
    // whatever remains is another button held down, which makes the press not plain.
    const bool plain =
        PlainPress(mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier,
                   (event->buttons() & ~b) != Qt::NoButton, doubleClick);
    // Only mode 3 has track cells; -1 stands for no track.
    const int track =
        shownMode_ == 3 ? ScopeTrackAt(at.x(), at.y(), std::min<int>(NumTracks, MaxSongTracks)) : -1;
    switch (LogoPressAction(shownMode_, button, track, plain)) {
    case LogoAction::NextMode: SetDisplayMode(shownMode_ + 1); break;
    case LogoAction::ToggleArmed: ToggleTrackArmed(track); break;
    case LogoAction::MuteOrSolo: MuteOrSoloTrack(track); break;
    case LogoAction::SoloOrReset: SoloOrResetTrack(track); break;
    case LogoAction::None: break;
    }
    // Draws the new mute or armed marks at once instead of at the next refresh, and gives mode 3
    // its first picture when this press has just switched to it.
    if (!image_.isNull() && shownMode_ == 3) DrawScopes();
}

void LogoArea::mousePressEvent(QMouseEvent* event) {
    press(event, false);
}

// Qt sends this event in place of the second press, so the press handling has to be called from
// here.
void LogoArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press is not plain; then the double-click action.
    press(event, true);
    const QPoint at = event->position().toPoint();
    // shownMode_ is read after press(), which may have changed it.
    if (event->button() == Qt::LeftButton && LogoDoubleClickOpensAbout(shownMode_, at.x(), at.y())) onAbout();
}

TimeBox::TimeBox(QWidget* parent) : QWidget(parent), image_(MakeIndexedImage(52, 22)) {
    setFixedSize(52, 22);
    // 00:00 from the start: the refresh draws the time only once the player's row moves.
    Restart();
}

void TimeBox::Restart() {
    time_.Restart();
    UpdateTime();
}

void TimeBox::UpdateTime() {
    const bool playing = PlayState.load() != PlayStopped;
    const u16 pos = playing ? PlayPosition.load() : CurPosition;
    // A negative row is raised to 0 before the cast, which would otherwise turn -1 into 65535.
    const u16 row = playing ? PlayRow.load() : static_cast<u16>(std::max(CursorRow, 0));
    const MinutesSeconds shown = ShownTime(time_.Update(pos, row, MixFreq), MixFreq);
    image_.fill(0);
    IndexedView view = viewOf(image_);
    BlitDecimalNumber(view, 7, shown.minutes, 0, 4);
    BlitDecimalNumber(view, 27, shown.seconds, 0, 4);
    // The colon between them: two 2 x 2 dots in the digits' colour, level with their middle.
    for (const int y : {7, 8, 11, 12})
        for (const int x : {24, 25}) image_.setPixel(x, y, TimeColonLevel);
    update();
}

void TimeBox::RefreshColours() {
    // The pixels are colour indexes, so the digits need not be drawn again.
    ApplyDisplayColorTable(image_);
    update();
}

void TimeBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline covers one pixel more than the size given, so 51 x 21 reaches exactly
    // the last column and row of the 52 x 22 box.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

void ApplyDisplayControl(LogoArea& area, u32 wParam) {
    const DisplayControl c = DecodeDisplayControl(wParam);
    if (c.mode) area.SetDisplayMode(*c.mode);
    // Fade is static, so it applies to every LogoArea and not just to the one passed in.
    if (c.fade) LogoArea::Fade = *c.fade;
}

} // namespace qv2
