// The order list: its boxes drawn in the pattern font, the position scroll bar, the order-entry up-downs,
// Ins and Del, song length and restart, the loop range, following the player.
#include <QMouseEvent>
#include <algorithm>

#include "core/config_state.h"
#include "core/order_list.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "ui/main/header/header_rules.h"
#include "ui/main/header/song_header.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// The boxes: positions (24 wide) and patterns (48 wide: the pattern at x 4, the drum pattern at x 28).
enum Box : int { PosAbove, PatAbove, PosCurrent, PatCurrent, PosBelow, PatBelow };
constexpr int PosBoxWidth = 24;
constexpr int PatBoxWidth = 48;
constexpr int DigitsX = 4;
constexpr int DrumDigitsX = 28;

// The five rows: box pair, y in the box, offset from the current position.
struct OrderRow {
    // The patterns go into box posBox + 1, so each pair must stay adjacent in Box, positions
    // first.
    int posBox;
    int y;
    int offset;
};
// In a side box the rows are one glyph height apart (2 and 14). With current position 5 the rows
// show 3, 4, 5, 6 and 7.
constexpr OrderRow OrderRows[5] = {
    {PosAbove, 2, -2}, {PosAbove, 14, -1}, {PosCurrent, 2, 0}, {PosBelow, 2, 1}, {PosBelow, 14, 2},
};

// Holds the grid's redrawing for a scope (nested holds keep it held until the outermost ends).
class GridRedrawHold {
public:
    // Only the outermost hold saves the flag; a nested one would save the 0 already set here, and
    // the grid would stay held for good.
    GridRedrawHold() {
        if (depth_++ == 0) {
            saved_ = GridRedrawEnabled;
            GridRedrawEnabled = 0;
        }
    }
    ~GridRedrawHold() {
        if (--depth_ == 0) GridRedrawEnabled = saved_;
    }
    GridRedrawHold(const GridRedrawHold&) = delete;
    GridRedrawHold& operator=(const GridRedrawHold&) = delete;

private:
    // Shared by all holds and not synchronised, so holds must stay on one thread.
    static inline int depth_ = 0;
    static inline u8 saved_ = 0;
};

QString hexQ(int v) {
    return QString::fromStdString(HexText(v));
}

} // namespace

void SongHeader::buildOrderPage(QWidget& page) {
    auto place = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };
    const int rows[6] = {2, 2, 1, 1, 2, 2};
    const int ys[6] = {2, 2, 32, 32, 50, 50};
    // Even boxes show positions, odd ones patterns. A box is 12 pixels a row plus 4 high, so the
    // pairs span y 2 to 30, 32 to 48 and 50 to 78, with 2 pixels between them.
    for (int i = 0; i < 6; ++i) {
        boxes_[i] =
            new OrderBox(&page, (i % 2) == 0 ? PosBoxWidth : PatBoxWidth, rows[i]); // owned by the page
        boxes_[i]->move((i % 2) == 0 ? 4 : 30, ys[i]);
        connect(boxes_[i], &OrderBox::pressed, this, [this, i](int y, Qt::MouseButton button, QPoint global) {
            // Only a right press on the current pair opens the loop menu; a right press on a side
            // box moves the position like a left one.
            if ((i == PosCurrent || i == PatCurrent) && button == Qt::RightButton)
                loopMenu_->popup(global);
            else
                OrderBoxPressed(i, y);
        });
    }
    orderUpDown_ = new UpDown(&page); // owned by the page
    place(orderUpDown_, 80, 30, 16, 20);
    drumOrderUpDown_ = new UpDown(&page); // owned by the page
    place(drumOrderUpDown_, 98, 30, 16, 20);
    for (UpDown* u : {orderUpDown_, drumOrderUpDown_}) {
        // An order entry is one byte, so orderEntryStepped can narrow the value without loss.
        u->setRange(0, 255);
        u->setAccelerated(true);
    }
    connect(orderUpDown_, &UpDown::stepped, this, [this](int v) { orderEntryStepped(false, v); });
    connect(drumOrderUpDown_, &UpDown::stepped, this, [this](int v) { orderEntryStepped(true, v); });

    positionBar_ = new QScrollBar(Qt::Vertical, &page); // owned by the page
    place(positionBar_, 124, 2, 16, 76);
    positionBar_->setRange(0, 0);
    connect(positionBar_, &QScrollBar::valueChanged, this, &SongHeader::pposbChange);

    insert_ = new QPushButton(QStringLiteral("Ins"), &page); // owned by the page
    place(insert_, 80, 2, 36, 24);
    delete_ = new QPushButton(QStringLiteral("Del"), &page); // owned by the page
    place(delete_, 80, 54, 36, 24);
    for (QPushButton* b : {insert_, delete_}) b->setFocusPolicy(Qt::NoFocus);
    connect(insert_, &QPushButton::clicked, this, &SongHeader::insertClicked);
    connect(delete_, &QPushButton::clicked, this, &SongHeader::deleteClicked);

    auto caption = [this, &page](const char* french, const char* english, int y) {
        label(&page, french, english)->setGeometry(4, y, 62, 20);
    };
    caption("Longueur", "Length", 84);
    songLength_ = makeField(&page, 1, 256, true);
    place(songLength_.edit, 68, 84, 32, 20);
    place(songLength_.upDown, 100, 84, 14, 20);
    songLength_.edit->setMaxLength(3);
    caption("Reprise", "Restart", 106);
    restart_ = makeField(&page, 0, 0, true);
    place(restart_.edit, 68, 106, 32, 20);
    place(restart_.upDown, 100, 106, 14, 20);
    restart_.edit->setMaxLength(3);
    connect(songLength_.edit, &QLineEdit::textChanged, this, &SongHeader::mltChange);
    connect(restart_.edit, &QLineEdit::textChanged, this, &SongHeader::mrtChange);
    // Must come before showValue, which clamps to the range: with the 0 to 0 it was made with, a
    // restart position of 3 would show as 0.
    restart_.upDown->setRange(0, SongLength - 1);
    showValue(songLength_, SongLength, true);
    showValue(restart_, RestartPosition, true);
    positionBar_->setMaximum(SongLength - 1);

    followPosition_ = new QCheckBox(&page); // owned by page
    // The check box and the menu's items are made without text; the constructor calls ShowLanguage
    // after this method, which fills them in from captions_.
    captions_.push_back({followPosition_, "Suivre position", "Follow position"});
    place(followPosition_, 4, 128, 136, 18);
    // Set before the connection below, so that showing the stored state does not run
    // SetFollowPosition.
    followPosition_->setChecked(FollowPosition != 0);
    followPosition_->setFocusPolicy(Qt::NoFocus);
    connect(followPosition_, &QCheckBox::toggled, this, [this](bool on) { SetFollowPosition(on); });

    loopMenu_ = new QMenu(&page); // owned by the page
    captions_.push_back({loopMenu_->addAction(QString(), this, &SongHeader::LoopStart), "&Début de la boucle",
                         "Loop &Start"});
    captions_.push_back(
        {loopMenu_->addAction(QString(), this, &SongHeader::LoopEnd), "&Fin de la boucle", "Loop &End"});
}

// The hold covers only the drawing of the boxes. It ends before the pattern handler runs, so what
// that handler calls finds the grid's flag as it was, unless a caller such as FollowPlayPosition
// holds it too.
void SongHeader::DrawOrderList(bool setCurrent) {
    {
        const GridRedrawHold hold;
        drawOrderRows();
    }
    if (!setCurrent) return;
    CurPattern = OrderList[CurPosition];
    CurDrumPattern = DrumOrderList[CurPosition];
    orderUpDown_->setPosition(CurPattern);
    drumOrderUpDown_->setPosition(CurDrumPattern);
    // Goes through rewrite because cpatttChange must run even when the new position has the same
    // pattern number and the text stays as it was.
    rewrite(pattern_.edit, hexQ(CurPattern), &SongHeader::cpatttChange);
    if (!xmMode_ && DrumsEnabled != 0) Call(links_.drumsPatternEdit, static_cast<int>(CurDrumPattern));
}

void SongHeader::drawOrderRows() {
    for (OrderBox* b : boxes_) b->clear();
    const bool drums = DrumsEnabled != 0;
    // Read once, so that all five rows are compared with the same position. PlayState is not
    // looked at: the mark also shows while the player is stopped.
    const int playing = PlayPosition.load(relaxed);
    for (const OrderRow& row : OrderRows) {
        OrderBox& pos = *boxes_[row.posBox];
        OrderBox& pat = *boxes_[row.posBox + 1];
        const int p = CurPosition + row.offset;
        // Positions outside the song are blanked. At position 0 of a song of 2 positions, offsets
        // -2, -1 and 2 are blank, while 0 and 1 are drawn.
        if (p < 0 || p >= SongLength) {
            pos.blankCell(DigitsX, row.y);
            pat.blankCell(DigitsX, row.y);
            pat.blankCell(DrumDigitsX, row.y);
            continue;
        }
        BlitHexByte(pos.view(), DigitsX, p, p == playing ? 1 : 0, row.y);
        BlitHexByte(pat.view(), DigitsX, OrderList[p], 0, row.y);
        if (drums)
            BlitHexByte(pat.view(), DrumDigitsX, DrumOrderList[p], 0, row.y);
        else
            pat.blankCell(DrumDigitsX, row.y);
    }
    for (OrderBox* b : boxes_) b->update();
}

void SongHeader::DrumsChanged(bool enabled) {
    drumOrderUpDown_->setEnabled(enabled);
    DrawOrderList(false);
}

// A press on the current pair keeps the position. The final draw is needed for that case, as the
// scroll bar then has no change to report, and it makes the position's patterns current again.
void SongHeader::OrderBoxPressed(int box, int y) {
    int target = CurPosition;
    if (box == PosAbove || box == PatAbove)
        target = OrderClickPosition(OrderSide::Above, y, CurPosition, SongLength);
    else if (box == PosBelow || box == PatBelow)
        target = OrderClickPosition(OrderSide::Below, y, CurPosition, SongLength);
    if (target != positionBar_->value()) positionBar_->setValue(target); // runs the position handler
    DrawOrderList(true);
}

void SongHeader::pposbChange() {
    // SongLength must be at least 1, or the clamp's bounds would be reversed; mltChange never asks
    // for less.
    CurPosition = static_cast<u16>(std::clamp(positionBar_->value(), 0, SongLength - 1));
    // While following, moving the editor moves the player too, to row 0 and tick 0 of the new
    // position. FollowGuard blocks this when the move came from the player itself, which would
    // otherwise be sent back to the start of its pattern.
    if (FollowPosition != 0 && FollowGuard == 0) {
        PlayPosition.store(CurPosition, relaxed);
        PlayPattern.store(OrderList[CurPosition], relaxed);
        PlayDrumPattern.store(DrumOrderList[CurPosition], relaxed);
        for (auto* v : {&PlayRow, &PlayDrumRow, &PlayTick}) v->store(0, relaxed);
        FramesPlayed.store(0, relaxed);
        Call(links_.timeDisplayRestart);
    }
    DrawOrderList(true);
    if (PlayState.load(relaxed) == PlayStopped) Call(links_.timeDisplayUpdate);
}

// Writes the entry at the current position, then makes that pattern current, so the editor shows
// what was just put in the list.
void SongHeader::orderEntryStepped(bool drums, int value) {
    (drums ? DrumOrderList : OrderList)[CurPosition] = static_cast<u8>(value);
    DrawOrderList(true);
}

void SongHeader::PatternSelected() {
    // Chosen elsewhere (the browser, a pattern command): the pattern edit shows it and its handler runs, as
    // when it is typed there.
    rewrite(pattern_.edit, hexQ(CurPattern & 0xFF), &SongHeader::cpatttChange);
}

void SongHeader::StepPatternNumber(int delta) {
    // Wraps at both ends: 255 + 1 gives 0, and 0 - 1 gives 255.
    pattern_.edit->setText(hexQ((CurPattern + delta) & 0xFF)); // its change handler selects the pattern
}

void SongHeader::StepPosition(int delta) {
    // Stops at the ends instead of wrapping. If the bar already stands at the clamped value, the
    // handler does not run.
    positionBar_->setValue(std::clamp(CurPosition + delta, 0, SongLength - 1)); // runs the position handler
}

void SongHeader::JumpToPosition(bool last) {
    positionBar_->setValue(last ? SongLength - 1 : 0);
}

void SongHeader::StepOrderEntry(int delta) {
    // Wraps within a byte like the pattern number, and changes the pattern list only, not the drum
    // list.
    orderEntryStepped(false, (OrderList[CurPosition] + delta) & 0xFF);
}

void SongHeader::mltChange() {
    // An empty edit reads as 0 and is raised to 1; text that is no number also gives 1. "20" gives
    // 32 positions, 0 to 31.
    SetSongLength(std::max(1, ReadHexEdit(songLength_.edit->text().toStdString(), 1)));
    songLength_.upDown->setPosition(SongLength);
    {
        const QSignalBlocker blocker(restart_.edit);
        restart_.upDown->setRange(0, SongLength - 1);
        // Compares numbers, not texts, so a restart typed as "5" is not rewritten to "05". The
        // blocker keeps mrtChange from running on this text.
        if (ReadHexEdit(restart_.edit->text().toStdString(), 0) != RestartPosition)
            restart_.edit->setText(hexQ(RestartPosition));
    }
    positionBar_->setMaximum(SongLength - 1); // may pull the position back, which runs its handler
    DrawOrderList(true);
}

void SongHeader::mrtChange() {
    // The text itself is left alone while it is being typed; the stored value is shown in its
    // two-digit format once the edit ends.
    SetRestartPosition(ReadHexEdit(restart_.edit->text().toStdString(), 0));
    restart_.upDown->setPosition(RestartPosition);
}

// The song has already changed when the edits are rewritten. Their handlers then read back the
// values just shown and bring the up-downs and ranges into line.
void SongHeader::insertClicked() {
    InsertOrderPosition();
    positionBar_->setMaximum(SongLength - 1);
    DrawOrderList(true);
    rewrite(songLength_.edit, hexQ(SongLength), &SongHeader::mltChange);
    rewrite(restart_.edit, hexQ(RestartPosition), &SongHeader::mrtChange);
}

void SongHeader::deleteClicked() {
    DeleteOrderPosition();
    // Lowering the maximum can move the bar and run pposbChange, which sets CurPosition; the next
    // line then covers a bar that still differs from it.
    positionBar_->setMaximum(SongLength - 1);
    positionBar_->setValue(CurPosition);
    // Needed even if the bar did not move, since the same position can now hold another entry.
    DrawOrderList(true);
    rewrite(songLength_.edit, hexQ(SongLength), &SongHeader::mltChange);
    rewrite(restart_.edit, hexQ(RestartPosition), &SongHeader::mrtChange);
}

void SongHeader::Run(Cmd cmd) {
    switch (cmd) {
    case Cmd::LoopStart: LoopStart(); break;
    case Cmd::LoopEnd: LoopEnd(); break;
    // The command toggles, while SetFollowPosition takes the wanted state.
    case Cmd::FollowPosition: SetFollowPosition(FollowPosition == 0); break;
    case Cmd::FollowLine: SetFollowLine(FollowLine == 0); break;
    default: break;
    }
}

void SongHeader::LoopStart() {
    SetLoopStart(CurPosition);
}

void SongHeader::LoopEnd() {
    SetLoopEnd(CurPosition);
}

void SongHeader::SetFollowPosition(bool on) {
    FollowPosition = on ? 1 : 0;
    {
        // Without the blocker a change made from a command would come back through the check box's
        // toggled signal and run this method twice.
        const QSignalBlocker blocker(followPosition_);
        followPosition_->setChecked(on);
    }
    Call(links_.followPositionShown, on);
}

void SongHeader::SetFollowLine(bool on) {
    FollowLine = on ? 1 : 0;
    Call(links_.followLineShown, on);
}

void SongHeader::FollowPlayPosition() {
    {
        // One hold spans all the handlers followPlayer runs, whose own holds nest in it. The grid
        // is then redrawn once, through the link below, after the hold has ended.
        const GridRedrawHold hold;
        followPlayer();
    }
    Call(links_.clampCursorAndRedraw);
}

void SongHeader::followPlayer() {
    // Must stay set until both the pattern and the position handler have run, and must be cleared
    // on every way out: left at 1, it would stop the editor from moving the player.
    FollowGuard = 1;
    if (FollowPosition != 0) {
        CurPosition = PlayPosition.load(relaxed);
        CurPattern = PlayPattern.load(relaxed);
        CurDrumPattern = PlayDrumPattern.load(relaxed);
        rewrite(pattern_.edit, hexQ(CurPattern), &SongHeader::cpatttChange);
        if (!xmMode_ && DrumsEnabled != 0) Call(links_.drumsPatternEdit, static_cast<int>(CurDrumPattern));
    }
    // The bar reports only changes, so the handler is called directly when it already stands
    // right. With FollowPosition off this still redraws the list, which moves the playing mark.
    if (positionBar_->value() != CurPosition)
        positionBar_->setValue(CurPosition); // runs the position handler
    else
        pposbChange();
    FollowGuard = 0;
}

void SongHeader::TempoChanged() {
    const u8 state = PlayState.load(relaxed);
    // Relies on the playing states being numbered without a gap from PlaySong to PlayRangeLoop.
    if (state < PlaySong || state > PlayRangeLoop) return;
    const TempoNoticeResult r = ApplyTempoNotice(
        {speed_.upDown->position(), lpb_.upDown->position(), bpm_.upDown->position()}, xmMode_);
    const std::pair<NumberField*, int> shown[] = {
        {&bpm_, r.shown.bpm}, {&lpb_, r.shown.lpb}, {&speed_, r.shown.speed}};
    for (const auto& [field, value] : shown) {
        // Controls that already show the value are skipped, which leaves their text untouched. BPM
        // is rewritten whenever bpmChanged is set, even if its clamped value is the same.
        if (field->upDown->position() == value && !(field == &bpm_ && r.bpmChanged)) continue;
        // showValue keeps the change handlers from running, so a clamped BPM is not written back
        // to the song.
        showValue(*field, value);
    }
    if (r.bpmChanged) showHint();
}

void SongHeader::RefreshColours() {
    for (OrderBox* b : boxes_) b->applyColorTable();
    // Passing false keeps the current patterns as they are; a palette change must not select
    // anything.
    DrawOrderList(false);
}

} // namespace qv2
