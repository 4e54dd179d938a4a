// The header controls: title, tempo, track count, octave, add step, pattern number and length.
#include "ui/main/header/song_header.h"

#include <tuple>

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <algorithm>

#include "core/config_state.h"
#include "core/cp1252.h"
#include "core/order_list.h"
#include "core/play_state.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/song_walk.h"
#include "core/tempo.h"
#include "core/user_texts.h"
#include "engine/effects/flow_commands.h"
#include "platform/prompter.h"
#include "ui/main/header/header_rules.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr int RowHeight = 20;

template <class W>
W* place(W* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    return w;
}

QString inLanguage(const char* french, const char* english) {
    return QString::fromUtf8(Language != 0 ? english : french);
}

// A label, its edit (for `chars` characters) and the edit's up-down.
struct HeaderCell {
    QLabel* label;
    NumberField* field;
    int chars;
};

// Lays a row of cells out from x over width: each label as wide as its text (at least its minimum width,
// which a label whose text changes holds for its longest text), the room left shared between the cells as
// gaps.
void layoutRow(const HeaderCell (&cells)[3], int x, int y, int width) {
    constexpr int upDownWidth = 14, charWidth = 7, editPadding = 8;
    int used = 0;
    int labelWidths[3], editWidths[3];
    for (int i = 0; i < 3; ++i) {
        const QLabel& l = *cells[i].label;
        labelWidths[i] = std::max(l.minimumWidth(), l.fontMetrics().horizontalAdvance(l.text()) + 2);
        editWidths[i] = cells[i].chars * charWidth + editPadding;
        used += labelWidths[i] + editWidths[i] + upDownWidth;
    }
    const int gap = std::max(0, (width - used) / 2);
    for (int i = 0; i < 3; ++i) {
        place(cells[i].label, x, y, labelWidths[i], RowHeight);
        x += labelWidths[i];
        place(cells[i].field->edit, x, y, editWidths[i], RowHeight)->setMaxLength(cells[i].chars);
        x += editWidths[i];
        place(cells[i].field->upDown, x, y, upDownWidth, RowHeight);
        x += upDownWidth + gap;
    }
}

int clampToUpDown(const UpDown& u, int value) {
    return std::clamp(value, u.minimum(), u.maximum());
}

} // namespace

SongHeader::SongHeader(QWidget& headerArea, QWidget& orderPage, QWidget& toolPanel) : QObject(&headerArea) {
    buildHeader(headerArea);
    buildToolPanel(toolPanel);
    buildOrderPage(orderPage);
    ShowLanguage();
    showStoredWhenEditEnds();
}

QLabel* SongHeader::label(QWidget* parent, const char* french, const char* english) {
    auto* l = new QLabel(inLanguage(french, english), parent); // owned by parent
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions_.push_back({l, french, english});
    return l;
}

void SongHeader::ShowLanguage() {
    for (const Caption& c : captions_) {
        const QString text = inLanguage(c.french, c.english);
        if (auto* l = qobject_cast<QLabel*>(c.target))
            l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(c.target))
            b->setText(text);
        else if (auto* a = qobject_cast<QAction*>(c.target))
            a->setText(text);
    }
    followPosition_->setToolTip(followPosition_->text());
    if (xmMode_) speedLabel_->setText(inLanguage("Vitesse :", "Speed :"));
    layoutRows_(); // the labels are as wide as their texts
}

// A typed value may be refused or clamped while the edit is open: once the edit ends (Enter, the focus
// gone) it shows what the song holds, in its format.
void SongHeader::showStoredWhenEditEnds() {
    using Stored = int (*)();
    const std::tuple<NumberField*, Stored, bool> fields[] = {
        {&speed_, [] { return int{Speed.load(relaxed)}; }, false},
        {&bpm_, [] { return int{BPM.load(relaxed)}; }, false},
        {&lpb_, [] { return int{LPB.load(relaxed)}; }, false},
        {&octave_, [] { return int{BaseOctave}; }, false},
        {&addStep_, [] { return int{AddStep}; }, false},
        {&pattern_, [] { return int{CurPattern}; }, true},
        {&songLength_, [] { return int{SongLength}; }, true},
        {&restart_, [] { return int{RestartPosition}; }, true},
    };
    for (const auto& [field, stored, hex] : fields) {
        connect(field->edit, &QLineEdit::editingFinished, this,
                [this, field = field, stored = stored, hex = hex] { showValue(*field, stored(), hex); });
    }
    connect(length_.edit, &QLineEdit::editingFinished, this, [this] {
        const QSignalBlocker blocker(length_.edit);
        length_.edit->setText(QString::fromStdString(
            PatternLengthText(PatternRows[CurPattern], Display[DispHexadecimal] != 0)));
    });
}

NumberField SongHeader::makeField(QWidget* parent, int minimum, int maximum, bool hex) {
    NumberField f;
    f.edit = new QLineEdit(parent); // owned by parent
    f.upDown = new UpDown(parent);  // owned by parent
    f.upDown->setRange(minimum, maximum);
    f.edit->installEventFilter(this);
    if (hex)
        f.upDown->setBuddy(
            f.edit, [](int v) { return QString::fromStdString(HexText(v)); },
            [](const QString& t, int fallback) { return ReadHexEdit(t.toStdString(), fallback); });
    else
        f.upDown->setBuddy(
            f.edit, [](int v) { return QString::number(v); },
            [](const QString& t, int fallback) { return ReadDecimalEdit(t.toStdString(), fallback); });
    return f;
}

void SongHeader::buildHeader(QWidget& area) {
    // Below the logo (156, 38 of the window, 256 x 64) and above the window tool bar.
    constexpr int left = 6, titleY = 79, rowY1 = 103, rowY2 = 127, rowsLeft = 2, rowsWidth = 264;
    title_ = place(new QLineEdit(&area), left + 2, titleY, 256, RowHeight); // owned by the area
    title_->setMaxLength(64);
    title_->installEventFilter(this);
    connect(title_, &QLineEdit::textChanged, this, &SongHeader::mnametChange);

    speedLabel_ = label(&area, "Ticks :", "Ticks :");
    // It reads "Speed :" or "Vitesse :" in XM mode: room for each.
    const QFontMetrics metrics = speedLabel_->fontMetrics();
    speedLabel_->setMinimumWidth(std::max({metrics.horizontalAdvance(QStringLiteral("Ticks :")),
                                           metrics.horizontalAdvance(QStringLiteral("Speed :")),
                                           metrics.horizontalAdvance(QStringLiteral("Vitesse :"))}) +
                                 2);
    speed_ = makeField(&area, 1, 31, false);
    bpm_ = makeField(&area, MinBpm, MaxBpm, false);
    lpb_ = makeField(&area, 1, 32, false);
    tracks_ = makeField(&area, 1, 32, false);
    pattern_ = makeField(&area, 0, 255, true);
    length_ = makeField(&area, 1, 256, Display[DispHexadecimal] != 0);
    const HeaderCell row1[] = {{speedLabel_, &speed_, 2},
                               {label(&area, "BPM :", "BPM :"), &bpm_, 3},
                               {label(&area, "LPB :", "LPB :"), &lpb_, 4}};
    const HeaderCell row2[] = {{label(&area, "Pistes :", "Tracks :"), &tracks_, 2},
                               {label(&area, "Pattern :", "Pattern :"), &pattern_, 2},
                               {label(&area, "Lignes :", "Rows :"), &length_, 3}};
    layoutRows_ = [row1, row2] {
        layoutRow(row1, rowsLeft, rowY1, rowsWidth);
        layoutRow(row2, rowsLeft, rowY2, rowsWidth);
    };
    layoutRows_();

    connect(speed_.edit, &QLineEdit::textChanged, this, &SongHeader::tempotChange);
    connect(bpm_.edit, &QLineEdit::textChanged, this, &SongHeader::bpmtChange);
    connect(lpb_.edit, &QLineEdit::textChanged, this, &SongHeader::lpbtChange);
    connect(tracks_.upDown, &UpDown::stepped, this, [](int v) { SetTrackCount(static_cast<u16>(v)); });
    connect(tracks_.edit, &QLineEdit::editingFinished, this, &SongHeader::ntracktApply);
    connect(pattern_.edit, &QLineEdit::textChanged, this, &SongHeader::cpatttChange);
    connect(length_.edit, &QLineEdit::textChanged, this, &SongHeader::lngtChange);

    // The song's values, shown without running the handlers: ModuleChanged shows the song once the windows
    // exist, and nothing changes the song before.
    showValue(speed_, Speed.load(relaxed));
    showValue(bpm_, BPM.load(relaxed));
    showValue(lpb_, LPB.load(relaxed));
    showValue(tracks_, NumTracks);
}

// Shows a value in a field with the edit's handler detached (clamped to the up-down's range).
void SongHeader::showValue(NumberField& field, int value, bool hex) {
    const QSignalBlocker blocker(field.edit);
    field.upDown->setPosition(value);
    const int shown = field.upDown->position();
    field.edit->setText(hex ? QString::fromStdString(HexText(shown)) : QString::number(shown));
}

void SongHeader::buildToolPanel(QWidget& panel) {
    // A little room after the last tool button.
    constexpr int x = 8;
    panel.setFixedSize(x + 186, 24);
    place(label(&panel, "Octave :", "Octave :"), x, 2, 50, RowHeight);
    octave_ = makeField(&panel, 0, 6, false);
    place(octave_.edit, x + 52, 2, 22, RowHeight)->setMaxLength(1);
    place(octave_.upDown, x + 74, 2, 14, RowHeight);
    place(label(&panel, "Pas :", "Add :"), x + 90, 2, 40, RowHeight);
    addStep_ = makeField(&panel, 0, 32, false);
    addStep_.upDown->setWrap(true);
    place(addStep_.edit, x + 132, 2, 26, RowHeight)->setMaxLength(2);
    place(addStep_.upDown, x + 158, 2, 14, RowHeight);
    showValue(octave_, BaseOctave);
    showValue(addStep_, AddStep);
    connect(octave_.edit, &QLineEdit::textChanged, this, &SongHeader::octtChange);
    connect(addStep_.edit, &QLineEdit::textChanged, this, &SongHeader::addtChange);
}

// Writes an edit's text and runs its handler, also when the text does not change.
void SongHeader::rewrite(QLineEdit* edit, const QString& text, void (SongHeader::*handler)()) {
    {
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
    (this->*handler)();
}

void SongHeader::ApplyModuleMode(bool xmMode) {
    xmMode_ = xmMode;
    speedLabel_->setText(xmMode ? inLanguage("Vitesse :", "Speed :") : QStringLiteral("Ticks :"));
    const QSignalBlocker blocker(title_);
    title_->setMaxLength(xmMode ? 20 : 64);
}

void SongHeader::ModuleChanged(bool xmMode, int bpmControl, std::string_view bpmHint) {
    ApplyModuleMode(xmMode);
    {
        const QSignalBlocker blocker(title_);
        title_->setText(QString::fromStdString(Cp1252ToUtf8(ModuleTitle.view())));
    }
    // The tempo controls show the song's values; the tick length is the song's own.
    const std::pair<NumberField*, int> tempo[] = {
        {&speed_, Speed.load(relaxed)}, {&lpb_, LPB.load(relaxed)}, {&bpm_, bpmControl}};
    for (const auto& [field, value] : tempo) showValue(*field, value);
    bpm_.edit->setToolTip(QString::fromUtf8(bpmHint.data(), static_cast<qsizetype>(bpmHint.size())));
    ShowTrackCount();
    rewrite(songLength_.edit, QString::fromStdString(HexText(SongLength)), &SongHeader::mltChange);
    rewrite(restart_.edit, QString::fromStdString(HexText(RestartPosition)), &SongHeader::mrtChange);
    DrumsChanged(DrumsEnabled != 0);
    positionBar_->setValue(CurPosition);
    DrawOrderList(true);
}

void SongHeader::ShowTrackCount() {
    showValue(tracks_, NumTracks);
}

void SongHeader::OctaveOrStepChanged() {
    const std::pair<NumberField*, int> shown[] = {{&octave_, BaseOctave}, {&addStep_, AddStep}};
    for (const auto& [field, value] : shown) showValue(*field, value);
}

void SongHeader::showHint() {
    bpm_.edit->setToolTip(QString::fromStdString(BpmHintText(ExactSongBpm())));
}

// A tempo control changed: the tick length follows where the mode says so, and the hint shows the tempo.
void SongHeader::setTickFromHeader(int field) {
    if (TickFollows(static_cast<TempoField>(field), xmMode_)) ApplySongTempo();
    RememberStartTempo();
    showHint();
}

void SongHeader::tempotChange() {
    Speed.store(
        static_cast<u16>(clampToUpDown(
            *speed_.upDown, ReadDecimalEdit(speed_.edit->text().toStdString(), speed_.upDown->position()))),
        relaxed);
    speed_.upDown->setPosition(Speed.load(relaxed));
    setTickFromHeader(static_cast<int>(TempoField::Speed));
    if (DrumsEnabled != 0) Call(links_.drumsRelayout);
}

void SongHeader::bpmtChange() {
    BPM.store(static_cast<u16>(clampToUpDown(
                  *bpm_.upDown, ReadDecimalEdit(bpm_.edit->text().toStdString(), bpm_.upDown->position()))),
              relaxed);
    bpm_.upDown->setPosition(BPM.load(relaxed));
    setTickFromHeader(static_cast<int>(TempoField::Bpm));
    // The beat-synchronised voices are re-timed as the audio context would do it.
    const GateGuard gate;
    UpdateSyncedVoices();
}

void SongHeader::lpbtChange() {
    LPB.store(static_cast<u16>(clampToUpDown(
                  *lpb_.upDown, ReadDecimalEdit(lpb_.edit->text().toStdString(), lpb_.upDown->position()))),
              relaxed);
    lpb_.upDown->setPosition(LPB.load(relaxed));
    Call(links_.patternViewRedraw);
    setTickFromHeader(static_cast<int>(TempoField::Lpb));
}

void SongHeader::ntracktApply() {
    SetTrackCount(
        static_cast<u16>(std::clamp(ReadDecimalEdit(tracks_.edit->text().toStdString(), NumTracks), 1, 32)));
    ShowTrackCount();
}

void SongHeader::octtChange() {
    BaseOctave = static_cast<u8>(clampToUpDown(
        *octave_.upDown, ReadDecimalEdit(octave_.edit->text().toStdString(), octave_.upDown->position())));
    octave_.upDown->setPosition(BaseOctave);
    Call(links_.statusPanels);
}

void SongHeader::addtChange() {
    AddStep = static_cast<u16>(clampToUpDown(
        *addStep_.upDown, ReadDecimalEdit(addStep_.edit->text().toStdString(), addStep_.upDown->position())));
    addStep_.upDown->setPosition(AddStep);
    Call(links_.statusPanels);
}

void SongHeader::cpatttChange() {
    const int value = clampToUpDown(*pattern_.upDown, ReadHexEdit(pattern_.edit->text().toStdString(), 0));
    CurPattern = static_cast<u16>(value);
    pattern_.upDown->setPosition(value);
    if (!EnsurePatternBlock(static_cast<u8>(value))) prompter().error(Msg[MsgOutOfMemory]);
    if (FollowPosition != 0 && FollowGuard == 0) PlayPattern.store(CurPattern, relaxed);
    const bool hex = Display[DispHexadecimal] != 0;
    rewrite(length_.edit, QString::fromStdString(PatternLengthText(PatternRows[CurPattern], hex)),
            &SongHeader::lngtChange);
    Call(links_.patternSelected, static_cast<int>(CurPattern));
    Call(links_.automationFollowPattern);
}

void SongHeader::lngtChange() {
    const bool hex = Display[DispHexadecimal] != 0;
    SetPatternLength(static_cast<u8>(CurPattern), ReadPatternLength(length_.edit->text().toStdString(), hex));
    length_.upDown->setPosition(PatternRows[CurPattern]);
    Call(links_.clampCursorAndRedraw);
    SongTimeTo(0, SongLength); // every position playing the pattern changes
}

void SongHeader::mnametChange() {
    ModuleTitle.assign(Utf8ToCp1252(title_->text().toStdString()));
}

bool SongHeader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    // The track count: Escape first restores the current count; Enter applies it.
    if (edit == tracks_.edit && key == Qt::Key_Escape) ShowTrackCount();
    // Enter or Escape gives the keys back to the editors.
    edit->clearFocus();
    return true;
}

} // namespace qv2
