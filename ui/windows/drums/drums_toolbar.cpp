// The drums window's tool bar: the commands, the three modes as one exclusive group (Edit down at start),
// Zoom and Groove, the drum pattern, length and volume edits with their up-downs, and the position label.
#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include "core/config_state.h"
#include "core/song_state.h"
#include "core/text_routines.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/header/header_rules.h"
#include "ui/main/header/up_down.h"
#include "ui/windows/drums/drums_form.h"
#include "ui/windows/drums/logic/drums_geometry.h"

namespace qv2 {

namespace {

// A command button. The name becomes the action's object name, by which Action finds it and
// ToolbarIcon picks its picture.
struct ButtonDef {
    const char* name;
    const char* english;
    const char* french;
    void (TDrumsForm::*run)();
};

// The order here is the order on the bar.
constexpr ButtonDef Commands[] = {
    {"dloadb", "Load", "Charger", &TDrumsForm::Load},   {"dsaveb", "Save", "Sauver", &TDrumsForm::Save},
    {"dcutb", "Cut", "Couper", &TDrumsForm::Cut},       {"dcopyb", "Copy", "Copier", &TDrumsForm::Copy},
    {"dpasteb", "Paste", "Coller", &TDrumsForm::Paste},
};

// A mode button; buildToolBar makes the actions from these entries, and SetMode goes through them
// to find the button for a mode.
struct ModeDef {
    const char* name;
    const char* english;
    const char* french;
    DrumsMode mode;
};

constexpr ModeDef Modes[] = {
    {"dmoveb", "Move", "Déplacer", DrumsMode::Move},
    {"dselectb", "Select", "Sélectionner", DrumsMode::Select},
    {"deditb", "Edit", "Éditer", DrumsMode::Pen},
};

struct EditDef {
    const char* english;
    const char* french;
};
constexpr EditDef PatternHint{"Drum pattern", "Motif de batterie"};
constexpr EditDef LengthHint{"Length (lines)", "Longueur (lignes)"};
constexpr EditDef VolumeHint{"Volume of new notes", "Volume des nouvelles notes"};

QString Hint(const char* english, const char* french) {
    // The tables hold accented letters as UTF-8, hence fromUtf8. Any Language other than 1 gives
    // French.
    return QString::fromUtf8(Language == 1 ? english : french);
}

// An edit and its up-down side by side, with a short label before them.
QWidget* EditPair(QWidget* parent, const QString& label, QLineEdit*& edit, UpDown*& upDown, int digits) {
    auto* box = new QWidget(parent);  // owned by the tool bar once added
    auto* row = new QHBoxLayout(box); // owned by the box
    row->setContentsMargins(8, 0, 0, 0);
    // Holds the box at the size its contents ask for, so the tool bar can't stretch or squeeze the
    // pair.
    row->setSizeConstraint(QLayout::SetFixedSize);
    auto* caption = new QLabel(label, box); // owned by the box
    row->addWidget(caption);
    row->addSpacing(3);
    edit = new QLineEdit(box); // owned by the box
    edit->setMaxLength(digits);
    // Room for as many zeros as the edit takes digits, plus 12 pixels for frame and margins: two
    // digits give the width of "00" plus 12.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 12);
    upDown = new UpDown(box); // owned by the box
    upDown->setFixedHeight(edit->sizeHint().height());
    row->addWidget(edit);
    row->addWidget(upDown);
    row->setSpacing(0);
    return box;
}

} // namespace

QAction& TDrumsForm::Action(const char* name) const {
    // The result is dereferenced unchecked, so the name must be one that buildToolBar has already
    // given to an action.
    return *toolbar_->findChild<QAction*>(QString::fromLatin1(name));
}

void TDrumsForm::buildToolBar() {
    toolbar_ = new QToolBar(this); // owned by the window
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setFloatable(false);
    toolbar_->setMovable(false);
    toolbar_->installEventFilter(this); // a click on the bar takes the focus from the edits
    auto add = [this](const char* name) {
        QAction* a = toolbar_->addAction(QString());
        // Separators and the actions that carry the edits get no object name, which is how the
        // loops in applyLanguage and ApplyToolbarStyle tell the buttons from them.
        a->setObjectName(QString::fromLatin1(name));
        // Slots run in the order they were connected, so the focus is released before a command or
        // mode connected to triggered later runs.
        connect(a, &QAction::triggered, this, &TDrumsForm::ReleaseFocus); // the edits let go of the keys
        return a;
    };
    for (const ButtonDef& def : Commands) {
        // Load and Save stand apart from the clipboard commands, so moving Cut in the table moves
        // the separator too.
        if (def.run == &TDrumsForm::Cut) toolbar_->addSeparator();
        connect(add(def.name), &QAction::triggered, this, [this, run = def.run] { (this->*run)(); });
    }
    // Nothing has been copied yet; Copy and Cut set this again from CanPaste.
    Action("dpasteb").setEnabled(false);
    toolbar_->addSeparator();
    modes_ = new QActionGroup(this); // owned by the window
    modes_->setExclusive(true);
    for (const ModeDef& def : Modes) {
        QAction* a = add(def.name);
        a->setCheckable(true);
        a->setChecked(def.mode == DrumsMode::Pen);
        modes_->addAction(a);
        // triggered comes from the user's click and not from setChecked, so SetMode can check the
        // button without being called again.
        connect(a, &QAction::triggered, this, [this, mode = def.mode] { SetMode(mode); });
    }
    toolbar_->addSeparator();
    QAction* zoom = add("tzoomb");
    zoom->setCheckable(true);
    // toggled, unlike triggered, also follows setChecked from code, which is why SetZoom and
    // GrooveClosed block the action's signals when they set it.
    connect(zoom, &QAction::toggled, this, &TDrumsForm::SetZoom);
    QAction* groove = add("tgrooveb");
    groove->setCheckable(true);
    connect(groove, &QAction::toggled, this, &TDrumsForm::showGroove);
    // The edits must exist before applyLanguage puts tool tips on them, and the actions before
    // either of the last two calls.
    buildEdits();
    applyLanguage();
    ApplyToolbarStyle();
}

void TDrumsForm::buildEdits() {
    const bool en = Language == 1;
    toolbar_->addWidget(EditPair(toolbar_, en ? QStringLiteral("Pat.") : QStringLiteral("Mot."), patternEdit_,
                                 patternUpDown_, 2));
    // Two hexadecimal digits reach just this far: FF is 255.
    patternUpDown_->setRange(0, 255);
    // The up-down gets both directions of the conversion, number to text and text to number, so it
    // counts in hexadecimal like the edit.
    patternUpDown_->setBuddy(
        patternEdit_, [](int v) { return QString::fromStdString(HexText(v)); },
        [](const QString& t, int fallback) { return ReadHexEdit(t.toStdString(), fallback); });
    // Connected only after the buddy is set: the handler ends in showPattern, which needs the
    // length edit and the scroll bar, and neither is made yet.
    connect(patternEdit_, &QLineEdit::textChanged, this, &TDrumsForm::patternEditChanged);

    toolbar_->addWidget(EditPair(toolbar_, en ? QStringLiteral("Len.") : QStringLiteral("Long."), lengthEdit_,
                                 lengthUpDown_, 3));
    lengthUpDown_->setRange(1, MaxRows);
    // A starting value that stays until showPattern finds a current pattern with cells and shows
    // its length.
    lengthUpDown_->setPosition(64);
    const auto decimal = [](int v) { return QString::number(v); };
    // The fallback is ignored: the text alone decides the number.
    const auto digits = [](const QString& t, int) { return static_cast<int>(DigitsToInt(t.toStdString())); };
    lengthUpDown_->setBuddy(lengthEdit_, decimal, digits);
    connect(lengthEdit_, &QLineEdit::textChanged, this, &TDrumsForm::lengthEditChanged);

    toolbar_->addWidget(EditPair(toolbar_, QStringLiteral("Vol."), volumeEdit_, volumeUpDown_, 3));
    volumeUpDown_->setRange(0, 255);
    // One step changes the volume by 8, for the arrows as well as for StepVolume, which goes
    // through the same up-down.
    volumeUpDown_->setIncrement(8);
    volumeUpDown_->setBuddy(volumeEdit_, decimal, digits);
    connect(volumeEdit_, &QLineEdit::textChanged, this, &TDrumsForm::volumeEditChanged);

    // The position stands above the track names, where the narrowest window still has room.
    posLabel_ = new QLabel(this); // owned by the window
    // Fills the strip between the tool bar and the grid, less 2 pixels. MouseTop is 50, so a bar
    // 30 high would leave a label 18 high. Taken after the edits are added, so that their height
    // counts in the bar's size hint.
    posLabel_->setGeometry(drums::NameLeft, toolbar_->sizeHint().height(), drums::NameWidth,
                           drums::MouseTop - toolbar_->sizeHint().height() - 2);
    posLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TDrumsForm::applyLanguage() {
    for (const ButtonDef& def : Commands) Action(def.name).setToolTip(Hint(def.english, def.french));
    for (const ModeDef& def : Modes) Action(def.name).setToolTip(Hint(def.english, def.french));
    Action("tzoomb").setToolTip(QStringLiteral("Zoom"));
    Action("tgrooveb").setToolTip(QStringLiteral("Groove"));
    patternEdit_->setToolTip(Hint(PatternHint.english, PatternHint.french));
    lengthEdit_->setToolTip(Hint(LengthHint.english, LengthHint.french));
    volumeEdit_->setToolTip(Hint(VolumeHint.english, VolumeHint.french));
    // Runs last because the texts are copied from the tool tips set above.
    for (QAction* a : toolbar_->actions())
        if (!a->objectName().isEmpty()) a->setText(a->toolTip());
}

void TDrumsForm::ApplyToolbarStyle() {
    // Flat buttons (raised only under the mouse) with display flag 5, else every button shows its bevel.
    const bool flat = Display[DispFlatButtons] != 0;
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Runs when the bar is built and again when the hub asks for the style, so each pass must
    // fully undo the other style.
    for (QAction* action : toolbar_->actions()) {
        if (action->objectName().isEmpty()) continue;
        action->setIcon(ToolbarIcon(action->objectName().toStdString()));
        // The cast gives null if the action's widget isn't a tool button, and that action then
        // only gets its icon.
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action))) {
            button->setAutoRaise(flat);
            // Buttons don't take the keyboard focus on a click; the edits lose it through
            // ReleaseFocus instead.
            button->setFocusPolicy(Qt::NoFocus);
            if (flat) {
                button->setFixedSize(26, 26);
            } else {
                // setFixedSize sets the minimum and the maximum alike, so both are lifted here;
                // otherwise a button that was flat would stay at 26 by 26.
                button->setMinimumSize(0, 0);
                button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        }
    }
}

void TDrumsForm::SetMode(DrumsMode mode) {
    editor_.mode = mode;
    // After a click the button is already down. For a call from code it is checked here, and the
    // exclusive group raises the other two.
    for (const ModeDef& def : Modes)
        if (def.mode == mode && !Action(def.name).isChecked()) Action(def.name).setChecked(true);
}

} // namespace qv2
