// The track-effects window's pages: the controls of each built-in page from the table of controls, the
// Common page's eight rows, and how a control shows a parameter and writes it back.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <algorithm>

#include "core/song_state.h"
#include "engine/track_fx/track_effects.h"
#include "ui/windows/shared/ui_text.h"
#include "ui/windows/track_effects/fx_pictures.h"
#include "ui/windows/track_effects/fx_window.h"

namespace qv2 {
namespace {

constexpr int EditWidth = 64;
constexpr int BarWidth = 220;

} // namespace

// Pages are added in the order of their enum values, so a page's value is also its index in the
// stack. ShowPage and PageWidget rely on that.
void TFXForm::BuildPages() {
    const std::span<const FxControlSpec> specs = FxControlSpecs();
    controls_.reserve(specs.size() + NumEffectParams);
    std::array<QWidget*, FxPageCount> pages{};
    std::array<int, FxPageCount> rows{};
    for (int i = 0; i < FxPageCount; ++i) {
        pages[static_cast<std::size_t>(i)] = new QWidget(pages_);         // owned by the stack
        auto* grid = new QGridLayout(pages[static_cast<std::size_t>(i)]); // owned by the page
        grid->setContentsMargins(8, 8, 8, 8);
        grid->setVerticalSpacing(4);
        grid->setColumnStretch(1, 1);
        pages_->addWidget(pages[static_cast<std::size_t>(i)]);
    }
    // Each page has its own row counter, so its controls stand one below the other in the order of
    // the table, whatever pages the entries between them belong to.
    for (const FxControlSpec& s : specs) {
        const auto page = static_cast<std::size_t>(s.page);
        AddControl(pages[page], rows[page]++, Control{s.page, s.param, s.kind, s.min, s.max});
    }
    // The Common rows start without a name and with the range 0..0; SetupCommonPage fills them
    // once a slot is known. Row and parameter number are the same here.
    for (int p = 0; p < NumEffectParams; ++p)
        AddControl(pages[static_cast<std::size_t>(FxPage::Common)], p,
                   Control{FxPage::Common, p, FxControlKind::Bar, 0, 0});
    // The row below the last possible parameter takes the spare height, which keeps the controls
    // together at the top of the page.
    for (QWidget* page : pages) static_cast<QGridLayout*>(page->layout())->setRowStretch(NumEffectParams, 1);
    BuildPictures();
}

void TFXForm::AddControl(QWidget* page, int row, Control c) {
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // The handlers keep this index and not a reference to c, which is a local copy. It is the size
    // before the push, so each way out of this method must push exactly one control, or later
    // handlers would reach the wrong one.
    const std::size_t index = controls_.size();
    const FxControlSpec* spec = nullptr;
    for (const FxControlSpec& s : FxControlSpecs())
        if (s.page == c.page && s.param == c.param) spec = &s;
    c.label =
        new QLabel(spec != nullptr ? Tr({spec->french, spec->label}) : QString(), page); // owned by the page
    grid->addWidget(c.label, row, 0);
    // List controls end here with bar and edit still null. Other methods tell the two sorts apart
    // by testing combo or bar for null.
    if (c.kind == FxControlKind::FilterType || c.kind == FxControlKind::Wave) {
        c.combo = new QComboBox(page); // owned by the page
        c.combo->setIconSize(QSize(32, 16));
        if (c.kind == FxControlKind::FilterType)
            for (std::size_t i = 0; i < FilterTypeNames.size(); ++i)
                c.combo->addItem(Tr({FrenchFilterTypeNames[i], FilterTypeNames[i]}));
        else
            c.combo->addItem(Tr({FrenchSineWaveName, SineWaveName}));
        grid->addWidget(c.combo, row, 1, 1, 2, Qt::AlignLeft);
        // The activated signal comes only from the user's choice, not from setCurrentIndex, so
        // showing a value does not write it back.
        connect(c.combo, &QComboBox::activated, this,
                [this, index](int i) { ComboChosen(controls_[index], i); });
        controls_.push_back(c);
        return;
    }
    c.bar = new QSlider(Qt::Horizontal, page); // owned by the page
    c.bar->setMinimumWidth(BarWidth);
    c.bar->setTickPosition(QSlider::TicksBelow);
    c.bar->setRange(c.min, c.max);
    c.bar->setPageStep(BarStep(c.min, c.max));
    c.bar->setTickInterval(BarStep(c.min, c.max));
    c.edit = new QLineEdit(page); // owned by the page
    c.edit->setFixedWidth(EditWidth);
    grid->addWidget(c.bar, row, 1);
    grid->addWidget(c.edit, row, 2);
    if (c.kind == FxControlKind::DelayBar) {
        c.unit = new QComboBox(page); // owned by the page
        c.unit->addItems({QStringLiteral("ticks"), Tr({"lignes", "lines"})});
        c.unit->setCurrentIndex(1); // starts at lines
        grid->addWidget(c.unit, row, 3);
        connect(c.unit, &QComboBox::activated, this, [this, index] { UnitChosen(controls_[index]); });
    }
    // Connected after the range is set: a range that moves the bar's value would otherwise call
    // BarMoved for an index that is not in controls_ yet.
    connect(c.bar, &QSlider::valueChanged, this, [this, index](int v) { BarMoved(controls_[index], v); });
    // A PeriodBar's edit is read only when editing finishes; the other kinds also follow every
    // keystroke.
    if (c.kind != FxControlKind::PeriodBar)
        connect(c.edit, &QLineEdit::textEdited, this, [this, index] { EditTyped(controls_[index], false); });
    connect(c.edit, &QLineEdit::editingFinished, this, [this, index] { EditTyped(controls_[index], true); });
    controls_.push_back(c);
}

// Runs once after the pages are built and again on a palette change. Replacing the icons in place
// leaves the entries and the current choice as they are.
void TFXForm::BuildPictures() {
    for (Control& c : controls_) {
        if (c.combo == nullptr) continue;
        for (int i = 0; i < c.combo->count(); ++i)
            c.combo->setItemIcon(i, c.kind == FxControlKind::FilterType ? FilterTypeIcon(i, palette())
                                                                        : SineIcon(palette()));
    }
}

// Searches in order and gives null when the page has no control for this parameter, so callers
// must test the result.
TFXForm::Control* TFXForm::Find(FxPage page, int param) {
    for (Control& c : controls_)
        if (c.page == page && c.param == param) return &c;
    return nullptr;
}

const TFXForm::Control* TFXForm::Find(FxPage page, int param) const {
    for (const Control& c : controls_)
        if (c.page == page && c.param == param) return &c;
    return nullptr;
}

// Index 1 is "lines" because AddControl adds it second. A control without a unit list counts as
// not in lines.
bool TFXForm::LinesUnit(const Control& c) const {
    return c.unit != nullptr && c.unit->currentIndex() == 1;
}

// The control shows parameter value `value`; nothing is written back.
void TFXForm::ShowControl(Control& c, int value) {
    if (c.combo != nullptr) {
        const QSignalBlocker block(c.combo);
        // A stored value with no entry in the list clears the choice instead of showing a wrong
        // one.
        c.combo->setCurrentIndex(value >= 0 && value < c.combo->count() ? value : -1);
        if (c.kind == FxControlKind::FilterType) ShowFilterRows(value);
        return;
    }
    // Without this block, setRange and setValue would reach BarMoved, which would write the
    // clamped position over the stored parameter.
    const QSignalBlocker blockBar(c.bar);
    const QSignalBlocker blockEdit(c.edit);
    int shown = value;
    if (c.kind == FxControlKind::DelayBar) {
        const bool lines = LinesUnit(c);
        // The delay range depends on the unit, Speed and LPB, which can change between two calls,
        // so it is worked out again before the bar is set.
        const BarRange r = DelayBarRange(lines, Speed.load(), LPB.load());
        c.bar->setRange(r.min, r.max);
        c.bar->setPageStep(r.pageStep);
        c.bar->setTickInterval(r.tickInterval);
        shown = DelayBarOf(value, lines, Speed.load());
    }
    // Only the bar is clamped. With a range of 0..100 and a value of 120 the bar stands at 100,
    // while the edit's text is still made from 120.
    c.bar->setValue(std::clamp(shown, c.bar->minimum(), c.bar->maximum()));
    c.edit->setText(
        QString::fromStdString(FxEditText(c.kind, c.kind == FxControlKind::DelayBar ? shown : value)));
}

// A delay bar counts in the chosen unit, so its position is converted before it is stored. The
// edit takes the unconverted position, since it shows the same unit as the bar.
void TFXForm::BarMoved(Control& c, int value) {
    const int param =
        c.kind == FxControlKind::DelayBar ? DelayParamOf(value, LinesUnit(c), Speed.load()) : value;
    SetEffectParam(static_cast<u8>(FXTrack), static_cast<u8>(c.param), static_cast<u32>(param));
    const QSignalBlocker block(c.edit);
    c.edit->setText(QString::fromStdString(FxEditText(c.kind, value)));
}

// Typing moves the bar and sets the parameter without rewriting the edit; Enter or leaving shows the stored
// value in the edit's form.
void TFXForm::EditTyped(Control& c, bool finished) {
    const int v = FxEditValue(c.kind, c.edit->text().toStdString(), c.bar->minimum(), c.bar->maximum());
    {
        // Blocked because BarMoved would rewrite the edit under the user's cursor and set the
        // parameter a second time.
        const QSignalBlocker block(c.bar);
        c.bar->setValue(v);
    }
    const int param = c.kind == FxControlKind::DelayBar ? DelayParamOf(v, LinesUnit(c), Speed.load()) : v;
    SetEffectParam(static_cast<u8>(FXTrack), static_cast<u8>(c.param), static_cast<u32>(param));
    // The value is read back from the song, so the edit ends up with what was stored. The range
    // test guards the array index.
    if (finished && FXTrack < NumMixTracks) ShowControl(c, TrackSettings[FXTrack].EffectParams[c.param]);
}

void TFXForm::ComboChosen(Control& c, int index) {
    // An index of -1 would turn into a huge unsigned value in the cast, so it is stored as 0.
    SetEffectParam(static_cast<u8>(FXTrack), static_cast<u8>(c.param), static_cast<u32>(std::max(index, 0)));
    if (c.kind == FxControlKind::FilterType) ShowFilterRows(index);
    ReleaseFocus();
}

// Only the display changes: the stored parameter stays, and ShowControl gives the bar the new
// unit's range and converts the value to it.
void TFXForm::UnitChosen(Control& c) {
    if (FXTrack < NumMixTracks) ShowControl(c, TrackSettings[FXTrack].EffectParams[c.param]);
    ReleaseFocus();
}

// Which bars appear depends on the filter type. The type list has no bar, so the test below skips
// it and it stays visible.
void TFXForm::ShowFilterRows(int type) {
    for (Control& c : controls_) {
        if (c.page != FxPage::Filter || c.bar == nullptr) continue;
        const FxControlSpec spec{c.page, c.param, "", "", c.min, c.max, c.kind};
        const bool shown = FxControlShown(spec, type);
        c.label->setVisible(shown);
        c.bar->setVisible(shown);
        c.edit->setVisible(shown);
    }
}

// The Common page for the effect in `slot`: a row per parameter with Min < Max, named and ranged from the
// registry; the others hidden and empty.
void TFXForm::SetupCommonPage(int slot) {
    // The page is rebuilt only for a different slot. FillEffectList resets commonSlot_ to -1 to
    // force a rebuild.
    if (slot == commonSlot_) return;
    commonSlot_ = slot;
    const std::array<CommonRow, 8> rows = CommonRows(slot);
    for (Control& c : controls_) {
        if (c.page != FxPage::Common) continue;
        const CommonRow& r = rows[static_cast<std::size_t>(c.param)];
        // The new range can move a bar that still holds the previous effect's value. Unblocked,
        // that move would be written into the new effect's parameter.
        const QSignalBlocker blockBar(c.bar);
        const QSignalBlocker blockEdit(c.edit);
        c.label->setText(QString::fromStdString(r.name));
        c.min = r.min;
        c.max = r.max;
        c.bar->setRange(r.min, r.max);
        c.bar->setPageStep(r.step);
        c.bar->setTickInterval(r.step);
        if (!r.shown) c.edit->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{c.label, c.bar, c.edit}) w->setVisible(r.shown);
    }
}

} // namespace qv2
