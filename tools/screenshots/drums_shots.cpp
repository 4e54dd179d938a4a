// The drums and groove windows: the normal view and tick zoom, each mode with its cursor, a band being drawn,
// floating notes, the sample list open, and the groove window at LPB 4 and 6.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "core/drum_patterns.h"
#include "core/groove.h"
#include "core/song_state.h"
#include "formats/modules/module_loader.h"
#include "tools/screenshots/shots.h"
#include "ui/main/main_form.h"
#include "ui/windows/drums/drums_form.h"
#include "ui/windows/drums/drums_install.h"
#include "ui/windows/drums/drums_sample_list.h"
#include "ui/windows/drums/logic/drums_geometry.h"
#include "ui/windows/groove/groove_form.h"
#include "ui/windows/groove/groove_install.h"

namespace qv2 {
namespace {

using namespace drums;

// A beat over four bars: kick, snare, hats with a swing from the groove table, an open hat, a clap roll.
void FillBeat() {
    // Every write goes through this block, so without one the function leaves before it touches
    // the pattern length or a cell.
    TDrumCell* block = DrumPatternBlockForWrite(static_cast<u8>(CurDrumPattern));
    if (block == nullptr) return;
    SetDrumPatternLength(static_cast<u8>(CurDrumPattern), 64);
    // The first byte of a cell carries the tick in its low bits with the top bit set: tick 3 is
    // stored as 0x83. The volume goes into the second byte.
    auto note = [&](int line, int track, int tick, int volume) {
        *DrumCell(block, line, track) = {static_cast<u8>(0x80 | tick), static_cast<u8>(volume), 0, 0};
    };
    for (int line = 0; line < 64; ++line) {
        if (line % 8 == 0 || line % 16 == 10) note(line, 0, 0, 255);
        if (line % 8 == 4) note(line, 1, 0, 200);
        // The swing: even lines play on tick 0, louder on every fourth line (160 against 96),
        // while odd lines play softly and late, on tick 3.
        if (line % 2 == 0)
            note(line, 2, 0, line % 4 == 0 ? 160 : 96);
        else
            note(line, 2, 3, 64);
        if (line % 16 == 14) note(line, 3, 0, 140);
        if (line >= 56 && line % 2 == 1) note(line, 4, 2, 40 + (line - 56) * 24);
        if (line % 32 == 0) note(line, 5, 0, 128);
    }
}

// Delivers the event synchronously: the widget's handler has run by the time this returns, so a
// shot can follow at once. As in Qt's own events, a move passes NoButton with the pressed button
// in `held`, and a release passes `held` without the button let go.
void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, at, w.mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(&w, &e);
}

// Asks for the layout on each call, so the point fits the zoom and size in force at that moment;
// don't keep a point across a SetZoom or resize. The 5 pixels move it off the cell's corner.
QPoint CellPoint(TDrumsForm& f, int line, int track) {
    const DrumsLayout l = f.Editor().Layout();
    return {l.LineX(line) + 5, DrumsLayout::TrackY(track) + 5};
}

// The window as grabbed, with the mode's mouse cursor drawn where the mouse stands (a grab shows none).
void SaveWithCursor(TDrumsForm& f, const QString& name, QPoint at) {
    shots::Settle();
    QPixmap picture = f.grab();
    QPainter p(&picture);
    if (f.Editor().mode == DrumsMode::Pen) {
        // Drawn 15 pixels higher so that the point 15 pixels below the picture's top left corner
        // lies on the mouse position.
        p.drawPixmap(at.x(), at.y() - 15, QPixmap(QStringLiteral(":/cursors/pen.xpm")));
    } else if (f.Editor().mode == DrumsMode::Select) {
        // A thick white cross under a thin black one leaves a white edge, so the cross shows on
        // dark and light cells alike.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(at.x() - 8, at.y(), at.x() + 8, at.y());
        p.drawLine(at.x(), at.y() - 8, at.x(), at.y() + 8);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(at.x() - 8, at.y(), at.x() + 8, at.y());
        p.drawLine(at.x(), at.y() - 8, at.x(), at.y() + 8);
    } else {
        const QPolygon arrow({at, at + QPoint(0, 16), at + QPoint(4, 12), at + QPoint(7, 18),
                              at + QPoint(9, 17), at + QPoint(6, 11), at + QPoint(11, 11)});
        p.setPen(Qt::white);
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
    }
    // The painter must let go of the pixmap before the picture is handed on.
    p.end();
    shots::SaveImage(picture, name);
}

void DrumsShots(shots::Context& c) {
    TDrumsForm* drums = DrumsWindow();
    if (drums == nullptr) return;
    LoadModule(c.native);
    const u8 groove[4] = {0, 3, 0, 2};
    // Overwrites only the first four entries of the table; the whole of it is zeroed at the end.
    std::copy(std::begin(groove), std::end(groove), GrooveTable);
    FillBeat();
    DrumsEnabled = 1;
    drums->ShowWindow();
    drums->resize(1000, ClientHeight);
    drums->ShowCurrentPattern();
    drums->RefillSampleList();

    drums->SetMode(DrumsMode::Pen);
    Mouse(*drums, QEvent::MouseButtonPress, CellPoint(*drums, 9, 1), Qt::LeftButton, Qt::LeftButton);
    Mouse(*drums, QEvent::MouseButtonRelease, CellPoint(*drums, 9, 1), Qt::LeftButton, Qt::NoButton);
    SaveWithCursor(*drums, QStringLiteral("drums-pen"), CellPoint(*drums, 9, 1));

    drums->SetMode(DrumsMode::Select);
    Mouse(*drums, QEvent::MouseButtonPress, CellPoint(*drums, 16, 0), Qt::LeftButton, Qt::LeftButton);
    // The band exists only while the button is held, so the picture is taken between this move and
    // the release.
    Mouse(*drums, QEvent::MouseMove, CellPoint(*drums, 23, 2), Qt::NoButton, Qt::LeftButton);
    SaveWithCursor(*drums, QStringLiteral("drums-band"), CellPoint(*drums, 23, 2));
    Mouse(*drums, QEvent::MouseButtonRelease, CellPoint(*drums, 23, 2), Qt::LeftButton, Qt::NoButton);

    drums->SetMode(DrumsMode::Move);
    Mouse(*drums, QEvent::MouseButtonPress, CellPoint(*drums, 16, 0), Qt::LeftButton, Qt::LeftButton);
    Mouse(*drums, QEvent::MouseMove, CellPoint(*drums, 18, 1), Qt::NoButton, Qt::LeftButton);
    Mouse(*drums, QEvent::MouseButtonRelease, CellPoint(*drums, 18, 1), Qt::LeftButton, Qt::NoButton);
    SaveWithCursor(*drums, QStringLiteral("drums-floating"), CellPoint(*drums, 18, 1));
    // Puts the floating notes down before the mode and the zoom change for the next shots.
    drums->MergeFloating();

    drums->SetMode(DrumsMode::Pen);
    drums->SetZoom(true);
    SaveWithCursor(*drums, QStringLiteral("drums-zoom"), CellPoint(*drums, 1, 2) + QPoint(3 * TickWidth, 0));
    drums->SetZoom(false);

    drums->resize(MinClientWidth, ClientHeight);
    shots::Save(*drums, QStringLiteral("drums-narrow"));
    drums->resize(1000, ClientHeight);
    // A right press on the row of the third track (index 2) opens the list. Close below ends it,
    // as no release is sent.
    Mouse(*drums, QEvent::MouseButtonPress, {60, MouseTop + 2 * TrackPitch + 5}, Qt::RightButton,
          Qt::RightButton);
    shots::Save(*drums, QStringLiteral("drums-sample-list"));
    drums->SampleList().Close();

    // LPB is stored before the window opens and ShowRows runs, so the rows are built for the new
    // value. Unchecking the action at the end of a pass matters: Qt signals a toggle only when the
    // state changes, so the second setChecked(true) would otherwise do nothing.
    for (int lpb : {4, 6}) {
        LPB.store(static_cast<u16>(lpb));
        drums->Action("tgrooveb").setChecked(true);
        if (TGrooveForm* g = GrooveWindow()) {
            g->ShowRows();
            shots::Save(*g, QStringLiteral("groove-lpb%1").arg(lpb));
        }
        drums->Action("tgrooveb").setChecked(false);
    }
    drums->HideWindow();
    std::fill(std::begin(GrooveTable), std::end(GrooveTable), u8{0});
    LoadModule(c.native);
}

// Initialising this constant is what adds the shots to the register, before any of them is asked
// for by name; its value is not read.
[[maybe_unused]] const bool registered = shots::Register("drums", DrumsShots);

} // namespace
} // namespace qv2
