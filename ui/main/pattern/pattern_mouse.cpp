// The pattern editor's mouse: header clicks (mute, solo, arm), block selection by dragging with scrolling at
// the edges, double clicks, and the popups of the right button.
#include <QFontMetrics>

#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/track_toggle.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/pattern/pattern_grid.h"

namespace qv2 {

namespace {

// A pattern with a row count of 0 counts as one row, so the result is at least 0 and the clamps to
// 0..lastRow() stay valid.
int lastRow() {
    return std::max<int>(PatternRows[CurPattern], 1) - 1;
}

// The tracks' solo flags count only while the master track's flag is set too: with track 3 marked
// but the master flag 0 the result is false.
bool soloActive() {
    if (TrackSettings[MasterTrack].Solo == 0) return false;
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t)
        if (TrackSettings[t].Solo != 0) return true;
    return false;
}

} // namespace

// Takes the position on screen, not the track number. The width is measured in the grid's own
// font, with "00" standing for a two-digit track number.
int TPatternForm::HeaderTextEnd(int screenTrack) const {
    const QString text = QString::fromLatin1(Msg[35]) + QStringLiteral("00");
    return 28 + screenTrack * display_.TrackWidth + QFontMetrics(grid_->font()).horizontalAdvance(text);
}

void TPatternForm::MouseDown(Qt::MouseButton button, QPoint at, QPoint global) {
    const int track = display_.TrackAtX(at.x());
    int row = 0;
    const TPatternDisplay::Area area = display_.AreaAtY(at.y(), row);
    if (track < 0) return;
    if (area == TPatternDisplay::Area::Header) {
        // Track 5 with FirstTrack 3 is screen column 2. Adding MaxSongTracks keeps the remainder
        // from going negative when the track number is below FirstTrack.
        const int screen = (track - display_.FirstTrack + MaxSongTracks) % MaxSongTracks;
        if (at.x() > HeaderTextEnd(screen)) return;
        if (button == Qt::LeftButton) {
            // While a solo is in force a left click changes the solo choice instead of the mute
            // state.
            if (soloActive())
                ToggleSolo(track);
            else
                ToggleMute(track);
        } else if (button == Qt::RightButton) {
            TrackArmed[track] = TrackArmed[track] != 0 ? 0 : 1;
        }
        RepaintTrackHeaders();
        return;
    }
    const bool inRows = area == TPatternDisplay::Area::Upper || area == TPatternDisplay::Area::Band ||
                        area == TPatternDisplay::Area::Lower;
    if (!inRows) return;
    if (button == Qt::LeftButton) {
        if (row < 0) return;
        display_.SetSelectionStart(track, row);
        // MouseMove ignores movement until this is set, so a drag has to begin with a left press
        // on a valid row.
        MouseSelecting = 1;
    } else if (button == Qt::RightButton) {
        // Outside the cursor band a right click opens the track popup. Inside it, the effect popup
        // opens only over the cell text, in ModuleMode 0 and when the pattern has data.
        if (area != TPatternDisplay::Area::Band) {
            openTrackPopup(track, global);
        } else if (ModuleMode == 0 && PatternData[CurPattern] != nullptr &&
                   at.y() >= display_.CursorTextTop && at.y() <= display_.CursorTextEnd) {
            openEffectPopup(global);
        }
    }
}

void TPatternForm::MouseMove(QPoint at) {
    if (MouseSelecting == 0) return;
    // Left or right of the cells each mouse event scrolls by one track, and the selection's end
    // stays as it was for that event.
    if (at.x() < FirstCellX) {
        if (display_.FirstTrack > 0) ScrollToTrack(display_.FirstTrack - 1);
    } else if (display_.TrackAtX(at.x()) < 0) {
        ScrollToTrack(display_.FirstTrack + 1);
    } else if (display_.SelectionActive != 0) {
        int row = 0;
        display_.AreaAtY(at.y(), row);
        const int track = display_.TrackAtX(at.x());
        // The start is passed back unchanged as the anchor; the row is clamped because the pointer
        // may be beyond the pattern's first or last row.
        display_.SetSelectionEnd(display_.SelStartTrack, display_.SelStartRow, std::clamp(row, 0, lastRow()),
                                 track);
    }
    // While the song plays with the follow line on, the drag must not move the cursor row as well.
    // Otherwise the distance sets the speed: the division drops fractions, so less than one row
    // height above the grid moves the cursor by 0 rows.
    if (PlayState.load() != PlayStopped && FollowLine != 0) return;
    // Dragging past the grid's edges scrolls the rows.
    if (at.y() < display_.RowsTop)
        SetCursorRow(CursorRow - (display_.RowsTop - at.y()) / GridRowHeight);
    else if (at.y() > display_.LowerEnd + GridRowHeight)
        SetCursorRow(CursorRow + (at.y() - display_.LowerEnd) / GridRowHeight);
}

void TPatternForm::MouseUp() {
    MouseSelecting = 0;
    // Dragging up or left puts the end before the start, so normalising waits until the button is
    // released and the anchor is no longer needed.
    display_.NormaliseSelection();
}

void TPatternForm::DoubleClick(QPoint at) {
    const int last = lastRow();
    if (at.x() < FirstCellX) {
        display_.SetSelectionStart(0, 0);
        // Selects the whole pattern; the end is given as row, then track. With 64 rows and 8
        // tracks it is row 63, track 7.
        display_.SetSelectionEnd(0, 0, last, std::clamp<int>(NumTracks, 1, MaxSongTracks) - 1);
        return;
    }
    const int track = display_.TrackAtX(at.x());
    int row = 0;
    const TPatternDisplay::Area area = display_.AreaAtY(at.y(), row);
    if (track < 0) return;
    if (area == TPatternDisplay::Area::Above || area == TPatternDisplay::Area::Header ||
        (area == TPatternDisplay::Area::Upper && row < 0)) {
        display_.SetSelectionStart(track, 0);
        display_.SetSelectionEnd(track, 0, last, track);
        return;
    }
    // Byte 1 of the cell is its instrument, and 0 means none, so an empty cell leaves the selected
    // instrument alone.
    const u8* cell = PatternCellAt(CurPattern, row, track);
    if (cell != nullptr && cell[1] != 0) host_.SelectInstrument(cell[1]);
}

} // namespace qv2
