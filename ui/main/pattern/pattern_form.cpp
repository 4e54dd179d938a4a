/*
 * Keeps the pattern view consistent: the cursor row and track, the first visible track, the scroll
 * bar and the composed grid move together here. The display composes cells into its canvas and
 * reports changed rectangles, which become updates of the grid widget. Cursor, song and play state
 * are shared globals, so methods clamp them against the current pattern and track count before
 * drawing. While playing, FollowPlayback compares the play position with the last one seen and
 * moves the cursor or refreshes the row numbers. While stopped, moving the cursor sets the play
 * row instead.
 */
#include "ui/main/pattern/pattern_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>

#include "core/config_state.h"
#include "core/cursor_keys.h"
#include "core/engine_link.h"
#include "core/pattern_columns.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "ui/main/color_of.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/pattern/pattern_grid.h"
#include "ui/main/pattern_pane.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

namespace {

// The first index is 1 for English and 0 for French, the second comes from ColumnNameIndex. The
// accents are UTF-8 bytes, so the texts must be read with fromUtf8.
constexpr const char* ColumnNames[2][6] = {
    {"Note", "Instrument", "Colonne de volume", "Colonne de panoramique", "Num\xc3\xa9ro de l'effet",
     "Param\xc3\xa8tre de l'effet"},
    {"Note", "Instrument", "Volume column", "Panning column", "Effect number", "Effect parameter"},
};

// True while playback drives the cursor row, in which case note entry must not advance it as well.
bool following() {
    return PlayState.load() != PlayStopped && FollowLine != 0;
}

// At least 1, so that the last row, patternRows() - 1, is never negative and stays a valid upper
// bound for std::clamp.
int patternRows() {
    return std::max<int>(PatternRows[CurPattern], 1);
}

} // namespace

// The display gets a size of at least 1 x 1 even if the pane has no extent yet; ResizeView at the
// end sets the real one.
TPatternForm::TPatternForm(PatternPane& pane, PatternFormHost& host)
    : pane_(pane), host_(host),
      display_(std::max(pane.GridRect().width(), 1), 0, std::max(pane.GridRect().height(), 1)),
      keyboard_(*this) {
    // The pattern fonts, the configured one selected, and the palette the grid's image shows.
    LoadPatternFonts();
    // The qualified name matters: the member SelectFont would redraw through grid_, which is still
    // null here.
    qv2::SelectFont(PatternFont);
    RebuildDisplayPalette(QApplication::palette());
    auto grid = std::make_unique<PatternGrid>(*this);
    // The plain pointer is taken before release() hands the widget to the pane.
    grid_ = grid.get();
    pane_.SetGrid(grid.release()); // the pane owns the grid widget
    display_.Font = WorkFontBitmap();
    // Composed changes reach the screen this way: the display reports host coordinates, and
    // FromHost converts them to the widget's own.
    display_.OnChanged = [this](int x, int y, int w, int h) {
        grid_->update(PatternGrid::FromHost(QRect(x, y, w, h)));
    };
    SetPatternDisplay(&display_);
    Entries().pattern = this;

    QToolButton& follow = pane_.FollowButton();
    follow.setChecked(FollowLine != 0);
    // clicked comes only from the user, not from setChecked, so SetFollowButton can set the button
    // without toggling FollowLine again.
    connect(&follow, &QToolButton::clicked, this, [this] {
        FollowLine = FollowLine != 0 ? 0 : 1;
        SetFollowButton(FollowLine != 0);
    });
    connect(&pane_.TrackScroll(), &QScrollBar::valueChanged, this, [this](int v) { ScrollToTrack(v); });
    connect(&pane_.CellInfo(), &CellInfoBox::clicked, this, [this] { OpenColumnPopup(); });
    pane_.SetFollowText(Language == 1 ? "Follow" : "Suivre");
    buildPopups();
    // The status panels read right before the window is first activated.
    ShowOctave();
    ShowEditStep();
    // Edit mode writes only while the window showing the grid is the active one.
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this] { Activated(QApplication::activeWindow() == grid_->window()); });
    ResizeView();
}

TPatternForm::~TPatternForm() {
    // The entries are reset only if this editor is still the installed one, so a successor is left
    // in place.
    if (Entries().pattern == this) ResetEntries();
    SetPatternDisplay(nullptr);
}

// ---- Keys ----

bool TPatternForm::KeyboardMessage(QKeyEvent& event) {
    return keyboard_.KeyboardMessage(event);
}

bool TPatternForm::EditorsTakeKeys() const {
    return KeyboardModule::EditorsTakeKeys();
}

void TPatternForm::EndBlockSelect() {
    keyboard_.EndBlockSelect();
}

// ---- The view ----

void TPatternForm::ResizeView() {
    display_.Font = WorkFontBitmap();
    // The main window's first showing resizes the view: the grid may draw from then on.
    if (grid_->isVisible()) GridRedrawEnabled = 1;
    // The track header line takes its height from the rows when track numbering is shown.
    const int numbering = qv2::Display[DispTrackNumbering] != 0 ? TrackHeaderHeight : 0;
    display_.SetSize(std::max(grid_->width(), 1), std::max(grid_->height() - numbering, 1));
    // SetSize must come first, as the number of tracks that fit follows from the new width. With 8
    // fitting of 32 tracks, FirstTrack may reach 24; with 6 tracks in all it is forced to 0.
    const int fit = std::max(display_.LastVisibleTrack + 1, 1);
    const int tracks = std::clamp<int>(NumTracks, 1, MaxSongTracks);
    const int visible = std::min(fit, tracks);
    display_.FirstTrack = static_cast<u8>(std::clamp<int>(display_.FirstTrack, 0, tracks - visible));
    // The cursor gives way to the view: a track left of it moves to the first visible track, one
    // right of it to the last.
    if (CursorTrack < display_.FirstTrack) CursorTrack = display_.FirstTrack;
    if (CursorTrack > display_.FirstTrack + visible - 1)
        CursorTrack = static_cast<u8>(display_.FirstTrack + visible - 1);
    syncScrollBar();
    if (PatternInMain == 0) {
        // The pattern window shows at least two tracks and a few rows.
        pane_.window()->setMinimumSize(2 * display_.TrackWidth + 44, 276);
    }
    if (GridRedrawEnabled != 0) display_.RedrawAll();
    grid_->update();
}

void TPatternForm::syncScrollBar() {
    QScrollBar& cps = pane_.TrackScroll();
    // Without the blocker, setting the range or value would emit valueChanged and call
    // ScrollToTrack, which calls this method again.
    const QSignalBlocker block(&cps);
    const int tracks = std::clamp<int>(NumTracks, 1, MaxSongTracks);
    const int visible = display_.VisibleTracks();
    // The range is set before the value, because QScrollBar clamps a value to its current range.
    // 32 tracks with 8 visible give 0 to 24.
    cps.setMaximum(std::max(tracks - visible, 0));
    cps.setPageStep(std::max(visible, 1));
    cps.setEnabled(visible < tracks);
    cps.setValue(display_.FirstTrack);
}

// For changes of font or layout settings: takes the font again and recomputes the layout before
// composing all rows.
void TPatternForm::RedrawView() {
    display_.Font = WorkFontBitmap();
    display_.ComputeLayout();
    display_.RedrawAll();
    grid_->update();
}

void TPatternForm::ClampCursorAndRedraw() {
    // A shorter pattern may have replaced the old one: row 80 becomes 63 in a pattern of 64 rows.
    if (CursorRow >= patternRows()) CursorRow = patternRows() - 1;
    if (GridRedrawEnabled != 0) display_.RedrawAll();
}

void TPatternForm::RedrawRow(int row) {
    display_.RedrawRow(row);
}

void TPatternForm::SetCursorRow(int row) {
    row = std::clamp(row, 0, patternRows() - 1);
    // Short moves shift the existing picture, and ScrollBy changes CursorRow itself. Moves of
    // RowsAbove or more compose everything: with 10 rows above, 20 to 26 scrolls and 20 to 30
    // redraws.
    if (std::abs(row - CursorRow) >= display_.RowsAbove) {
        CursorRow = row;
        display_.RedrawAll();
    } else {
        display_.ScrollBy(row - CursorRow);
    }
    // While playing, the play rows belong to playback and must not be overwritten by the cursor.
    if (PlayState.load() != PlayStopped) return;
    // Stopped: a start from the cursor begins here.
    PlayRow.store(static_cast<u16>(row));
    // Both play rows are stored before the row pointers are updated, as that call is given no row.
    PlayDrumRow.store(static_cast<u16>(row));
    engineLink().updateRowPointers();
    Entries().panels->RestartTimeDisplay();
}

void TPatternForm::ScrollToTrack(int first) {
    const int tracks = std::clamp<int>(NumTracks, 1, MaxSongTracks);
    const int visible = std::max(display_.VisibleTracks(), 1);
    // Clamped before the casts to u8 below, which would wrap a negative or too large number.
    first = std::clamp(first, 0, std::max(tracks - visible, 0));
    // The cursor is pulled into the new view: with 8 tracks visible from 20, cursor track 3
    // becomes 20 and track 30 becomes 27.
    if (CursorTrack < first) CursorTrack = static_cast<u8>(first);
    if (CursorTrack > first + visible - 1) CursorTrack = static_cast<u8>(first + visible - 1);
    display_.FirstTrack = static_cast<u8>(first);
    syncScrollBar();
    display_.RedrawAll();
    grid_->update();
}

// Moves the view by the least amount and leaves CursorTrack alone. With 8 tracks visible from 0,
// track 10 makes 3 the first; asking for track 1 then makes it 1.
void TPatternForm::ScrollTrackIntoView(int track) {
    const int visible = std::max(display_.VisibleTracks(), 1);
    int first = display_.FirstTrack;
    if (track > first + visible - 1) first = track - visible + 1;
    if (track < first) first = track;
    if (first == display_.FirstTrack) return;
    display_.FirstTrack = static_cast<u8>(first);
    syncScrollBar();
    display_.RedrawAll();
    grid_->update();
}

void TPatternForm::SetSelectionEnd(int endTrack, int endRow) {
    // The start corner is kept, and the display takes the end row before the end track, the
    // reverse of this method's order.
    display_.SetSelectionEnd(display_.SelStartTrack, display_.SelStartRow, endRow, endTrack);
}

// One step of following; the Last values are written after their comparisons, so each change is
// acted on once.
void TPatternForm::FollowPlayback() {
    const u16 position = PlayPosition.load();
    // With FollowPosition on, the test is against the position shown, so it also fires after the
    // user has moved away; otherwise only a change since the last step counts.
    if (FollowPosition != 0 ? position != CurPosition : position != LastPlayPosition)
        host_.FollowPlayPosition();
    LastPlayPosition = position;
    const u16 row = PlayRow.load();
    if (FollowLine != 0) {
        if (row != CursorRow) SetCursorRow(row);
    } else if (row != LastPlayRow) {
        // The cursor stays where it is, so only the row numbers need drawing again.
        display_.RedrawRowNumbers();
    }
    const u16 drumRow = PlayDrumRow.load();
    if (DrumsEnabled != 0 && drumRow != LastPlayDrumRow) host_.DrumsPlayCursor();
    LastPlayRow = row;
    // Stored even while drums are off, so turning them on does not report an old row as a change.
    LastPlayDrumRow = drumRow;
}

// ---- Notes ----

NoteEntryResult TPatternForm::EnterNoteAndRedraw(const NoteEntry& entry) {
    const NoteEntryResult r = EnterNote(entry);
    // A negative row means there is no row to redraw, and a note for another pattern is not in
    // this view.
    if (r.rowWritten >= 0 && entry.pattern == CurPattern) display_.RedrawRow(r.rowWritten);
    return r;
}

// Unpacks wParam from the low byte up: 0x00643C90 gives 0x90, 0x3C, 0x64 and 0. The low byte of
// lParam follows.
void TPatternForm::MidiLiveNote(u32 wParam, u32 lParam) {
    EnterNoteAndRedraw({static_cast<u8>(wParam), static_cast<u8>(wParam >> 8), static_cast<u8>(wParam >> 16),
                        static_cast<u8>(wParam >> 24), static_cast<u8>(lParam), false, true,
                        static_cast<u8>(CurInstrument)});
}

void TPatternForm::MidiAdvanceCursor() {
    // No step outside active editing, with a step of 0, or while playback moves the cursor.
    if (EditActive == 0 || AddStep == 0 || following()) return;
    SetCursorRow(WrapRow(CursorRow, AddStep, patternRows()));
}

void TPatternForm::NextInstrumentNumber(bool forward) {
    // The panel's instrument edit skips to an instrument that exists.
    CurInstrument = static_cast<u16>(std::clamp(CurInstrument + (forward ? 1 : -1), 0, 255));
    Entries().panels->InstrumentNumberChanged();
}

void TPatternForm::NextSampleNumber(bool forward) {
    // XM mode stops at sample 15, otherwise at 255. Clamping before the cast keeps 0 - 1 from
    // becoming 65535.
    const int top = ModuleMode == 1 ? 15 : 255;
    CurSample = static_cast<u16>(std::clamp(CurSample + (forward ? 1 : -1), 0, top));
    if (ModuleMode == 1)
        Entries().panels->XmSampleNumberChanged();
    else
        Entries().panels->SampleNumberChanged();
}

void TPatternForm::PatternViewReset() {
    display_.SelectionActive = 0;
    // ResizeView then brings the cursor track into the view from track 0 and sets the scroll bar.
    display_.FirstTrack = 0;
    ResizeView();
}

// ---- Texts and states ----

void TPatternForm::ShowEditStep() {
    host_.SetStepText(QString::fromLatin1(Language == 1 ? "Add : " : "Pas : ") + QString::number(AddStep));
}

void TPatternForm::ShowColumnName() {
    const bool xm = ModuleMode == 1;
    // The column count depends on the module mode, so a cursor column left from another mode is
    // limited first.
    const int column = std::clamp<int>(CursorColumn, 0, ColumnCount(xm) - 1);
    host_.SetColumnName(QString::fromUtf8(ColumnNames[Language == 1 ? 1 : 0][ColumnNameIndex(xm, column)]));
}

void TPatternForm::ShowOctave() {
    // Two neighbouring octaves are shown: a BaseOctave of 4 reads 4-5.
    host_.SetOctaveText(QStringLiteral("Octave : %1-%2").arg(BaseOctave).arg(BaseOctave + 1));
}

void TPatternForm::RepaintTrackHeaders() {
    UpdateAnyTrackArmed();
    // Headers are painted by the widget and are not in the canvas, so updating the strip above the
    // rows is enough.
    grid_->update(0, 0, grid_->width(), display_.RowsTop);
}

void TPatternForm::SelectFont(int index) {
    qv2::SelectFont(index);
    display_.Font = WorkFontBitmap();
    RedrawView();
}

void TPatternForm::ReloadPalette() {
    grid_->update(); // the colour table is taken at each paint
}

void TPatternForm::SetFollowButton(bool pressed) {
    pane_.FollowButton().setChecked(pressed);
    host_.FollowLineChanged(pressed);
}

void TPatternForm::Activated(bool active) {
    // EditMode keeps the user's choice while the window is inactive; EditActive is what note entry
    // checks.
    EditActive = active ? EditMode : 0;
}

void TPatternForm::PaintCellInfo(QPainter& painter, const QRect& box) {
    // The shown column groups as bars: volume, panning (native), effect.
    const bool xm = ModuleMode == 1;
    // In the grid's text colour on its background; a hidden group dimmed halfway to the background.
    const QColor on = TableColor(ColText);
    const QColor back = TableColor(ColBackground);
    // The mean of each channel: 200 on 100 gives 150.
    const QColor off((on.red() + back.red()) / 2, (on.green() + back.green()) / 2,
                     (on.blue() + back.blue()) / 2);
    int x = box.x() + 3;
    const int groups[3] = {ColVolume, ColPanning, ColEffect};
    for (int g : groups) {
        // Skipped before x advances, so the effect bar closes the gap: bars start at 3, 8 and 13
        // pixels, in XM mode at 3 and 8.
        if (xm && g == ColPanning) continue;
        painter.fillRect(QRect(x, box.y() + 4, 3, box.height() - 8), ColumnVisible[g] != 0 ? on : off);
        x += 5;
    }
}

} // namespace qv2
