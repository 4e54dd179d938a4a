// The mixer's drawing into its back image: the master column, the track columns, the faders with the
// caret, the meters, and the refresh plan carried out.
#include <QPainter>
#include <QScrollBar>
#include <cstring>

#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/glyph_blit.h"
#include "ui/windows/mixer/logic/mixer_faders.h"
#include "ui/windows/mixer/logic/mixer_popups.h"
#include "ui/windows/mixer/mixer_window.h"
#include "ui/windows/shared/registry_text.h"
#include "ui/windows/shared/track_colors.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

// Also the width of DrawLabel's scratch image, so a longer text would not fit.
constexpr int LabelWidth = 48; // six glyphs: "MASTER"
// Centred on the 24 × 12 thumb, the caret leaves a margin of two pixels on each side.
constexpr int CaretWidth = 20;
constexpr int CaretHeight = 8;
constexpr int TextPixels = 9;

QFont MixerFont() {
    QFont f;
    f.setPixelSize(TextPixels);
    return f;
}

// Column offsets and master places of the rows' parts.
constexpr int MuteOffset = 24;
constexpr int LabelOffset = 2;
constexpr int NameWidth = 46; // offsets 2..47
constexpr int SmallX = 60;    // "DR" and the clip lamp
constexpr int WideX = 8;      // "MASTER" and the solo-mode switch

} // namespace

// The master's fader has a fixed place; a column's moves with the scroll position.
int TMixerForm::FaderX(int column) const {
    return column == MixerMaster ? MasterFaderX : ColumnX(column, state_.firstColumn);
}

QRect TMixerForm::FaderRect(int column) const {
    return {FaderX(column), rows_.top, ThumbWidth, FaderHeight};
}

// The area to update after drawing a column; it ends above the scroll bar.
QRect TMixerForm::ColumnRect(int column) const {
    if (column == MixerMaster) return {0, 0, MixerColumnsLeft, rows_.height - MixerScrollBarHeight};
    return {ColumnX(column, state_.firstColumn), 0, MixerColumnWidth, rows_.height - MixerScrollBarHeight};
}

// A text of the pattern font (track numbers, "D0".."D7", "MASTER") through the glyph layer.
void TMixerForm::DrawLabel(int x, int y, const char* text, int length) {
    QImage label = MakeIndexedImage(LabelWidth, GlyphHeight);
    BlitText(ViewOf(label), 0, 0, std::string_view(text, static_cast<std::size_t>(length)), 0);
    QPainter p(&back_);
    // Only the glyphs used are copied: "D0" takes 16 of the 48 pixels, and the rest of the row
    // stays untouched.
    p.drawImage(QPoint(x, y), label, QRect(0, 0, length * GlyphWidth, GlyphHeight));
}

void TMixerForm::DrawText(const QRect& r, const QString& text, const QColor& color, Qt::Alignment align) {
    QPainter p(&back_);
    p.setFont(MixerFont());
    p.setPen(color);
    p.drawText(r, static_cast<int>(align | Qt::AlignVCenter), text);
}

// Paints the whole back image anew: background and grooves first, since the fill wipes everything,
// then the parts on top. Does nothing until there is a back image.
void TMixerForm::DrawAll() {
    if (back_.isNull()) return;
    {
        // The block ends this painter before the calls below open their own; an image takes only
        // one active painter at a time.
        QPainter p(&back_);
        p.fillRect(back_.rect(), palette().color(QPalette::Button));
        // Grooves between the master and the columns, and between the columns.
        const int bottom = rows_.height - MixerScrollBarHeight;
        // One groove more than there are visible columns: the first parts them from the master,
        // the last closes the row. Each is a dark line with a light one to its right, starting
        // four pixels before a column.
        for (int c = 0; c <= state_.visible; ++c) {
            const int x = MixerColumnsLeft + c * MixerColumnWidth - 4;
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(x, 2, x, bottom - 2);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(x + 1, 2, x + 1, bottom - 2);
        }
    }
    DrawMaster();
    DrawFader(MixerMaster);
    for (int c = state_.firstColumn; c < state_.firstColumn + state_.visible; ++c) {
        DrawColumn(c);
        DrawFader(c);
    }
    DrawMeter(MasterMeterLeftX, 0);
    DrawMeter(MasterMeterRightX, 0);
    for (int c = state_.firstColumn; c < state_.firstColumn + state_.visible; ++c)
        DrawMeter(ColumnX(c, state_.firstColumn) + MeterOffset, 0);
    // The meters were just drawn empty, and DrawMeter does not record that itself. With zeros here
    // the next Refresh draws each meter whose height is not 0.
    meterShown_.fill(0);
    update();
}

// Draws the master's buttons, lamp and labels, but not its fader or meters, and records the look
// that PlanMixerRefresh compares with.
void TMixerForm::DrawMaster() {
    if (back_.isNull()) return;
    const ColumnLook look = LookOfTrack(MixerMaster, state_.showDrumColumns);
    const QColor face = palette().color(QPalette::Button);
    {
        QPainter p(&back_);
        // A negative row is absent from the layout. The fill stops six pixels before the columns,
        // so the groove at four pixels survives.
        for (int y : {rows_.mute, rows_.effect, rows_.solo})
            if (y >= 0) p.fillRect(0, y, MixerColumnsLeft - 6, MixerRowHeight, face);
        p.drawImage(WideX, rows_.solo, look.soloMode != 0 ? images_.wideDown : images_.wideUp);
        p.drawImage(SmallX + 3, rows_.solo + 2, look.lamp != 0 ? images_.clipOn : images_.lampOff);
        // Bit 0 shows the button and bit 1 presses it: 3 draws it down, 1 draws it up, 2 draws
        // nothing.
        if ((look.drumSwitch & 1) != 0)
            p.drawImage(SmallX, rows_.mute, (look.drumSwitch & 2) != 0 ? images_.smallDown : images_.smallUp);
    }
    DrawLabel(WideX, rows_.mute, "MASTER", 6);
    const QColor text = palette().color(QPalette::ButtonText);
    DrawText(QRect(WideX + 1, rows_.solo, 48, MixerRowHeight), QStringLiteral("Solo"), text,
             Qt::AlignHCenter);
    if ((look.drumSwitch & 1) != 0)
        DrawText(QRect(SmallX, rows_.mute, 16, MixerRowHeight), QStringLiteral("DR"), text, Qt::AlignHCenter);
    state_.lookDrawn[MixerMaster] = look;
    // The next plan passes this to StepClipLamp as the lamp state on screen.
    state_.lampShown = look.lamp;
    update(ColumnRect(MixerMaster));
}

// Draws the buttons and labels of one visible column. A hidden column is neither drawn nor
// recorded; ScrollTo draws everything when it comes into view.
void TMixerForm::DrawColumn(int column) {
    if (back_.isNull() || !state_.ColumnVisible(column)) return;
    const int track = state_.TrackOf(column);
    const ColumnLook look = LookOfTrack(track, state_.showDrumColumns);
    const int x = ColumnX(column, state_.firstColumn);
    const QColor face = palette().color(QPalette::Button);
    const QColor text = palette().color(QPalette::ButtonText);
    {
        QPainter p(&back_);
        for (int y : {rows_.mute, rows_.effect, rows_.solo, rows_.output})
            if (y >= 0) p.fillRect(x, y, MixerColumnWidth - 6, MixerRowHeight, face);
        // The button means mute, so it is down when the track is not on.
        p.drawImage(x + MuteOffset, rows_.mute, look.on != 0 ? images_.buttonUp : images_.buttonDown);
        // Three states: no solo flag, a flag in effect, and a flag kept while solo mode is off.
        const QImage& lamp = look.solo == 0       ? images_.lampOff
                             : look.soloMode != 0 ? images_.soloOn
                                                  : images_.soloDim;
        p.drawImage(x + LabelOffset, rows_.solo + 2, lamp);
    }
    if (track >= FirstDrumTrack) {
        // The drum track at FirstDrumTrack + 3 becomes "D3". The array has no closing zero, so the
        // length must go along.
        const char name[2] = {'D', static_cast<char>('0' + track - FirstDrumTrack)};
        DrawLabel(x + LabelOffset, rows_.mute, name, 2);
    } else {
        // Always two digits: track 7 gives "07", track 23 gives "23".
        const char name[2] = {static_cast<char>('0' + track / 10), static_cast<char>('0' + track % 10)};
        DrawLabel(x + LabelOffset, rows_.mute, name, 2);
    }
    DrawText(QRect(x + MuteOffset, rows_.mute, 24, MixerRowHeight), QStringLiteral("M"),
             look.on != 0 ? text : QColor(Qt::red), Qt::AlignHCenter);
    DrawText(QRect(x + LabelOffset + 13, rows_.solo, NameWidth - 13, MixerRowHeight), QStringLiteral("Solo"),
             text, Qt::AlignLeft);
    if (rows_.effect >= 0) {
        // A slot number beyond the table shows the name of slot 0 rather than reading past the
        // end.
        const TTrackEffect& fx = TrackEffects[look.effectSlot < NumEffectSlots ? look.effectSlot : 0];
        const QString name = ShownRegistryText(fx.ShortName);
        DrawText(QRect(x + LabelOffset, rows_.effect, NameWidth, MixerRowHeight), name,
                 look.effectEnabled != 0 ? TrackOnColor(palette()) : TrackOffColor(palette()),
                 Qt::AlignHCenter);
    }
    if (rows_.output >= 0)
        DrawText(QRect(x + LabelOffset, rows_.output, NameWidth, MixerRowHeight),
                 QString::fromStdString(OutputLabel(look.output, English())), text, Qt::AlignHCenter);
    // Recorded by track, not by column, as PlanMixerRefresh looks it up.
    state_.lookDrawn[static_cast<std::size_t>(track)] = look;
    update(ColumnRect(column));
}

// Draws the slot, the thumb and perhaps the caret from the current volume, then records that
// volume. SelectFader also uses it to add or remove the caret.
void TMixerForm::DrawFader(int column) {
    if (back_.isNull() || !state_.ColumnVisible(column)) return;
    const bool master = column == MixerMaster;
    const int track = state_.TrackOf(column);
    const u32 volume = TrackSettings[track].Volume;
    const QRect r = FaderRect(column);
    QPainter p(&back_);
    // The slot picture covers the whole fader area and so erases the old thumb and caret.
    p.drawImage(r.topLeft(), images_.faderTrack);
    const int y = rows_.top + ThumbOffset(volume, master);
    p.drawImage(r.x(), y, images_.thumb);
    // The caret appears only while the window is active, so a change of activation needs this
    // fader drawn again.
    if (state_.selected == column && isActiveWindow()) {
        // The caret: a 20 × 8 mark on the thumb.
        p.fillRect(r.x() + 2, y + 2, CaretWidth, CaretHeight, palette().color(QPalette::Highlight));
        p.setPen(palette().color(QPalette::HighlightedText));
        p.drawLine(r.x() + 4, y + ThumbHeight / 2 - 1, r.x() + ThumbWidth - 5, y + ThumbHeight / 2 - 1);
    }
    state_.faderDrawn[static_cast<std::size_t>(track)] = volume;
    update(r);
}

// The meter at (x, T): the lit picture over the lowest `height` pixels, the unlit one above.
void TMixerForm::DrawMeter(int x, int height) {
    const int style = ShownMeterStyle(VUStyle, ColorDepth);
    const QImage& lit = images_.meterLit[static_cast<std::size_t>(style)];
    const QImage& unlit = images_.meterUnlit[static_cast<std::size_t>(style)];
    // A height of 30 gives 98: rows 0 to 97 come from the unlit picture, rows 98 to 127 from the
    // lit one. Heights outside 0 to 128 are clamped.
    const int split = FaderHeight - std::clamp(height, 0, FaderHeight);
    const std::size_t bytes = MeterWidth * sizeof(QRgb);
    for (int y = 0; y < FaderHeight; ++y) {
        const QImage& source = y < split ? unlit : lit;
        // Raw rows are copied, so the back image must use the same four-byte pixels as the
        // pictures, and x must leave room for the meter's full width.
        std::memcpy(back_.scanLine(rows_.top + y) + x * static_cast<int>(sizeof(QRgb)),
                    source.constScanLine(y), bytes);
    }
    update(x, rows_.top, MeterWidth, FaderHeight);
}

// Carries out a plan made from the same state: its columns are indexed by column number, so
// scrolling or rebuilding the columns in between would put heights and flags on the wrong ones.
void TMixerForm::Refresh(const MixerRefreshPlan& plan) {
    if (back_.isNull()) return;
    if (plan.gainLowered) ToolWindowsHub::Instance().AmplificationLowered();
    if (plan.masterColumn) DrawMaster();
    if (plan.masterFader) DrawFader(MixerMaster);
    // Draws a meter only when its height changed. The index is the track, with MixerMaster and the
    // place after it for the master's left and right.
    const auto meter = [this](int index, int x, int height) {
        if (meterShown_[static_cast<std::size_t>(index)] == height) return;
        meterShown_[static_cast<std::size_t>(index)] = height;
        DrawMeter(x, height);
    };
    meter(MixerMaster, MasterMeterLeftX, plan.masterMeters[0]);
    meter(MixerMaster + 1, MasterMeterRightX, plan.masterMeters[1]);
    for (int c = state_.firstColumn; c < state_.firstColumn + state_.visible; ++c) {
        const MixerRefreshPlan::Column& col = plan.columns[static_cast<std::size_t>(c)];
        // When the plan dropped the selection, this draw also takes the caret away.
        if (col.fader) DrawFader(c);
        if (col.column) DrawColumn(c);
        meter(state_.TrackOf(c), ColumnX(c, state_.firstColumn) + MeterOffset, col.meter);
    }
}

} // namespace qv2
