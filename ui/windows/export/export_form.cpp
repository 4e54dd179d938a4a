/*
 * Builds the export dialog's controls and lays them out: a file row, three columns of group boxes
 * and a button row. The constructor creates all widgets first, then connects them, then picks the
 * starting preset, and last styles the tool bar; each step needs the one before. Several controls
 * are filled from tables, so a row or button number doubles as an index into its table. The tool
 * bar's action names double as icon names, which lets its look be applied again later.
 */
#include "ui/windows/export/export_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config_export.h"
#include "core/config_state.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/header/up_down.h"
#include "ui/windows/export/export_texts.h"
#include "ui/windows/shared/logic/export_quality.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {

namespace T = export_texts;

namespace {

// The range buttons in the order of RangeChoice, with their captions.
constexpr UiText RangeTexts[4] = {T::All, T::Pattern, T::Loop, T::Range};

QGroupBox* group(const UiText& title, QWidget* parent) {
    auto* box = new QGroupBox(Tr(title), parent); // owned by the dialog
    return box;
}

QPushButton* button(const UiText& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(Tr(caption), parent); // owned by the dialog
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and would take Enter over
    // when focused. Turning this off leaves Export as the dialog's one default button.
    b->setAutoDefault(false);
    return b;
}

// A two-character hexadecimal edit with its up-down.
QLineEdit* hexEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent); // owned by the dialog
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(2);
    // Measured with two W, a wide letter, so that a pair of hexadecimal digits fits whatever the
    // font; 12 pixels are spare.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    return edit;
}

} // namespace

TBuildForm::TBuildForm(QWidget* mainWindow, TSummaryForm* summary)
    : ModalDialogBase(mainWindow, HelpContextExport), summary_(summary) {
    setObjectName(QStringLiteral("BuildForm"));
    setFont(SystemFont(SystemFontKind::Message));
    setWindowTitle(Tr(T::Caption));
    build();
    // Connected once the widgets exist, but before the preset is chosen below, or its handler
    // would miss that change and leave frequency and format unset.
    connectHandlers();
    // At creation: "CD quality" at "44 100 Hz" (the preset's handler sets both).
    presetc_->setCurrentIndex(StartPreset);
    ApplyToolbarStyle();
}

// Qt's tab order follows the order in which widgets are created, so moving the creation of a
// control here or in the helpers also moves it in the keyboard order.
void TBuildForm::build() {
    auto* v = new QVBoxLayout(this); // owned by the dialog
    auto* fileRow = new QHBoxLayout; // owned by v
    fileLabel_ = new QLabel(Tr(T::File), this);
    wavefile_ = new QLineEdit(this);
    wavefile_->setObjectName(QStringLiteral("wavefile"));
    wavefile_->setMinimumWidth(320);
    fileLabel_->setBuddy(wavefile_);
    browseb_ = button(T::Browse, "browseb", this);
    fileRow->addWidget(fileLabel_);
    fileRow->addWidget(wavefile_, 1);
    fileRow->addWidget(browseb_);
    v->addLayout(fileRow);

    auto* columns = new QHBoxLayout; // owned by v
    auto* left = new QVBoxLayout;    // owned by columns
    left->addWidget(buildQuality());
    left->addWidget(buildOptions());
    // The stretch takes the spare height, so Quality and Options stay at the top at their own size
    // beside the taller columns.
    left->addStretch(1);
    columns->addLayout(left);
    columns->addWidget(buildTracks());
    columns->addWidget(buildPositions(), 1);
    v->addLayout(columns, 1);

    auto* buttons = new QHBoxLayout; // owned by v
    buildButtons(*buttons);
    v->addLayout(buttons);
}

QWidget* TBuildForm::buildQuality() {
    QGroupBox* box = group(T::Quality, this);
    auto* v = new QVBoxLayout(box); // owned by box
    presetc_ = new QComboBox(box);
    presetc_->setObjectName(QStringLiteral("presetc"));
    // Row i of the box is QualityPresets[i]; the constructor selects StartPreset by that index, so
    // the rows must not be sorted or filtered.
    for (const QualityPreset& p : QualityPresets) presetc_->addItem(Tr({p.french, p.caption}));
    frequencyc_ = new QComboBox(box);
    frequencyc_->setObjectName(QStringLiteral("frequencyc"));
    frequencyc_->setEditable(true);
    // The box is editable, so a rate outside the list can be typed. NoInsert keeps Enter from
    // adding that text as a new row, and the rows stay in step with ExportFrequencyLines.
    frequencyc_->setInsertPolicy(QComboBox::NoInsert);
    for (const FrequencyLine& f : ExportFrequencyLines) frequencyc_->addItem(QString::fromLatin1(f.caption));
    formatc_ = new QComboBox(box);
    formatc_->setObjectName(QStringLiteral("formatc"));
    for (const ExportFormatLine& f : ExportFormatLines) formatc_->addItem(Tr({f.french, f.caption}));
    for (QComboBox* c : {presetc_, frequencyc_, formatc_}) v->addWidget(c);
    return box;
}

QWidget* TBuildForm::buildOptions() {
    QGroupBox* box = group(T::Options, this);
    auto* grid = new QGridLayout(box); // owned by box
    gainLabel_ = new QLabel(Tr(T::Gain), box);
    gaint_ = new QLineEdit(box);
    gaint_->setObjectName(QStringLiteral("gaint"));
    gaint_->setMaxLength(2);
    gaint_->setFixedWidth(gaint_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    gains_ = new UpDown(box);
    gains_->setObjectName(QStringLiteral("gains"));
    gains_->setRange(1, MaxExportGain);
    // Given the edit's height and, below, no spacing, the up-down reads as one control with its
    // edit.
    gains_->setFixedHeight(gaint_->sizeHint().height());
    gains_->setBuddy(gaint_, [](int p) { return QString::number(p); }, {});
    auto* gainRow = new QHBoxLayout; // owned by grid
    gainRow->setSpacing(0);
    gainRow->addWidget(gaint_);
    gainRow->addWidget(gains_);
    gainRow->addStretch(1);
    grid->addWidget(gainLabel_, 0, 0);
    grid->addLayout(gainRow, 0, 1);
    mixc_ = new QComboBox(box);
    mixc_->setObjectName(QStringLiteral("mixc"));
    // The list is kept in the member because row i of the box stands for mixingLines_[i]; both
    // must be filled together.
    mixingLines_ = ExportMixingLines();
    for (const ExportMixingLine& m : mixingLines_) mixc_->addItem(QString::fromStdString(m.name));
    grid->addWidget(mixc_, 1, 0, 1, 2);
    infoc_ = new QCheckBox(Tr(T::SaveSummary), box);
    infoc_->setObjectName(QStringLiteral("infoc"));
    grid->addWidget(infoc_, 2, 0, 1, 2);
    return box;
}

QWidget* TBuildForm::buildTracks() {
    QGroupBox* box = group(T::Tracks, this);
    auto* v = new QVBoxLayout(box); // owned by box
    trackl_ = new QListWidget(box);
    trackl_->setObjectName(QStringLiteral("trackl"));
    // With this policy a right click only makes the list emit customContextMenuRequested; Qt opens
    // no menu by itself.
    trackl_->setContextMenuPolicy(Qt::CustomContextMenu);
    trackl_->setMinimumWidth(120);
    trackl_->setMaximumWidth(170);
    v->addWidget(trackl_);
    trackMenu_ = new QMenu(this); // owned by the dialog
    // The index is captured by value, as the loop variable is gone when an item is clicked. The
    // order of T::TrackMenu must therefore match the item numbers TrackMenuItem takes.
    for (int i = 0; i < 4; ++i)
        trackMenu_->addAction(Tr(T::TrackMenu[i]), this, [this, i] { TrackMenuItem(i); });
    return box;
}

QWidget* TBuildForm::buildPositions() {
    QGroupBox* box = group(T::Positions, this);
    auto* grid = new QGridLayout(box); // owned by box
    ranges_ = new QButtonGroup(this);  // owned by the dialog
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(Tr(RangeTexts[i]), box); // owned by box
        // The id is the RangeChoice value, which rangeButton uses to find the button again. A
        // QButtonGroup is exclusive by default, so checking one choice clears the others.
        ranges_->addButton(radio, i);
    }
    grid->addWidget(ranges_->button(0), 0, 0);
    grid->addWidget(ranges_->button(1), 0, 1);
    grid->addWidget(ranges_->button(2), 1, 0);
    // Range sits in row 2 so that the from and to edits, placed in the next cell, stand beside it.
    grid->addWidget(ranges_->button(3), 2, 0);

    fromt_ = hexEdit("fromt", box);
    tot_ = hexEdit("tot", box);
    froms_ = new UpDown(box);
    froms_->setObjectName(QStringLiteral("froms"));
    tos_ = new UpDown(box);
    tos_->setObjectName(QStringLiteral("tos"));
    auto* edits = new QHBoxLayout; // owned by grid
    edits->setSpacing(0);
    // Both pairs get the same treatment, and each up-down shows its position in its edit through
    // PositionText.
    for (auto [edit, upDown] : {std::pair{fromt_, froms_}, std::pair{tot_, tos_}}) {
        upDown->setFixedHeight(edit->sizeHint().height());
        upDown->setBuddy(edit, [](int p) { return QString::fromStdString(PositionText(p)); }, {});
        edits->addWidget(edit);
        edits->addWidget(upDown);
        edits->addSpacing(6);
    }
    edits->addStretch(1);
    grid->addLayout(edits, 2, 1);

    sizeLabel_ = new QLabel(Tr(T::Size), box);
    sizet_ = new QPlainTextEdit(box);
    sizet_->setObjectName(QStringLiteral("sizet"));
    sizet_->setReadOnly(true);
    // The estimate is output only: it takes no focus, so Tab passes it by.
    sizet_->setFocusPolicy(Qt::NoFocus);
    sizet_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sizet_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three lines of text. With both scroll bars off, a longer estimate would be cut off
    // from view.
    sizet_->setFixedHeight(sizet_->fontMetrics().lineSpacing() * 3 + 12);
    grid->addWidget(sizeLabel_, 3, 0, Qt::AlignTop);
    grid->addWidget(sizet_, 3, 1);

    tools_ = new QToolBar(box);
    tools_->setObjectName(QStringLiteral("tools"));
    tools_->setIconSize(QSize(16, 16));
    for (int i = 0; i < 4; ++i) {
        QAction* a = tools_->addAction(Tr(T::ToolButtons[i].hint), this, [this, i] { ToolButton(i); });
        // The name is the key ApplyToolbarStyle hands to ToolbarIcon, so changing it changes which
        // icon is looked up.
        a->setObjectName(QString::fromLatin1(T::ToolButtons[i].icon));
        a->setToolTip(Tr(T::ToolButtons[i].hint));
    }
    grid->addWidget(tools_, 4, 0, 1, 2);
    // Row 5 is empty and takes the spare height, which keeps the rows above together.
    grid->setRowStretch(5, 1);
    return box;
}

void TBuildForm::buildButtons(QHBoxLayout& row) {
    summaryb_ = button(T::Summary, "summaryb", this);
    resetb_ = button(T::Reset, "resetb", this);
    helpb_ = button(T::Help, "helpb", this);
    exportb_ = button(T::Export, "exportb", this);
    exportb_->setDefault(true);
    closeb_ = button(T::Close, "closeb", this);
    cancelb_ = button(T::Cancel, "cancelb", this);
    for (QPushButton* b : {summaryb_, resetb_, helpb_}) row.addWidget(b);
    // The stretch parts the row: Summary, Reset and Help at the left, the buttons that end the
    // dialog at the right.
    row.addStretch(1);
    for (QPushButton* b : {exportb_, closeb_, cancelb_}) row.addWidget(b);
}

QRadioButton& TBuildForm::rangeButton(RangeChoice choice) const {
    // The cast holds because buildPositions puts only radio buttons in the group, with ids 0 to 3.
    // For another value button() returns null, so a new RangeChoice needs its button there first.
    return *static_cast<QRadioButton*>(ranges_->button(static_cast<int>(choice)));
}

// Can be run again whenever the setting or the icons change: it reads both afresh and sets every
// property in either case. The tool bar must already hold its actions.
void TBuildForm::ApplyToolbarStyle() {
    const bool flat = Display[DispFlatButtons] != 0;
    for (QAction* a : tools_->actions()) {
        // The icon is set before the size is asked for, since a raised button's size hint depends
        // on its content.
        a->setIcon(ToolbarIcon(a->objectName().toStdString()));
        if (auto* b = qobject_cast<QToolButton*>(tools_->widgetForAction(a))) {
            b->setAutoRaise(flat);
            b->setFocusPolicy(Qt::NoFocus);
            // Flat buttons are 26 pixels square; raised ones take the style's size.
            const QSize size = flat ? QSize(26, 26) : b->sizeHint();
            // The hint does not depend on a fixed size set earlier, so a button can go from flat
            // to raised and back.
            b->setFixedSize(size);
        }
    }
}

} // namespace qv2
