/*
 * Keeps the drums window's edits, scroll bar and off-screen grid in step with the current drum
 * pattern. A change in an edit or the scroll bar goes through its handler to the pattern or to
 * editor_, then updateScrollBar and redrawGrid show the result. The scroll position, width and
 * zoom live in editor_.view, from which the layout for drawing is taken. Code that only displays a
 * value writes it with signals blocked, so that showing something doesn't count as the user
 * changing it.
 */
#include "ui/windows/drums/drums_form.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <algorithm>

#include "core/config_state.h"
#include "core/drum_patterns.h"
#include "core/song_state.h"
#include "core/text_routines.h"
#include "ui/main/header/header_rules.h"
#include "ui/main/header/song_header.h"
#include "ui/main/header/up_down.h"
#include "ui/windows/drums/drums_grid_image.h"
#include "ui/windows/drums/drums_sample_list.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

namespace {

constexpr int HelpDrums = 27; // the help file's drums topic, after the automation window's 26
constexpr int ScrollBarHeight = 18;

} // namespace

TDrumsForm::TDrumsForm(QWidget* mainWindow)
    : ToolWindowBase(mainWindow, Setup{ToolWindow::Drums, HelpDrums, StoreRule::WhileVisible,
                                       RestoreRule::PositionAndSize, 0}) {
    setObjectName(QStringLiteral("DrumsForm"));
    setMouseTracking(true);
    setFont(QApplication::font("QMessageBox"));
    // The tool bar and its edits come first, then the scroll bar, because showVolume and
    // showPattern below write to them.
    buildToolBar();
    offset_ = new QScrollBar(Qt::Horizontal, this); // owned by the window
    offset_->setFocusPolicy(Qt::NoFocus);
    connect(offset_, &QScrollBar::valueChanged, this, &TDrumsForm::offsetChanged);
    slist_ = new DrumsSampleList(this); // owned by the window
    connect(slist_, &DrumsSampleList::sampleChosen, this, [this] { update(); });
    setFixedHeight(drums::ClientHeight);
    editor_.view.clientHeight = drums::ClientHeight;
    updateWidthLimits();
    resize(drums::MinClientWidth, drums::ClientHeight);
    showVolume();
    // The pattern is selected (and allocated) when the window is first activated, not at start-up.
    {
        // Blocked, since textChanged would run patternEditChanged and select the pattern already
        // here.
        const QSignalBlocker block(patternEdit_);
        patternEdit_->setText(QString::fromStdString(HexText(CurDrumPattern)));
    }
    showPattern();
}

TDrumsForm::~TDrumsForm() = default;

void TDrumsForm::DefaultPlacement() {
    // As wide as the screen allows; the base places it below the main window's menus.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen != nullptr ? screen->availableGeometry().width() : drums::MinClientWidth;
    resize(std::clamp(width, minimumWidth(), maximumWidth()), drums::ClientHeight);
}

// ---- The drum pattern ----

void TDrumsForm::ShowCurrentPattern() {
    {
        // setText emits nothing when the text stays the same, so the signal is blocked and the
        // handler called directly: it runs exactly once either way, and the pattern is selected
        // even if its number was already shown.
        const QSignalBlocker block(patternEdit_);
        patternEdit_->setText(QString::fromStdString(HexText(CurDrumPattern)));
    }
    patternEditChanged();
}

void TDrumsForm::patternEditChanged() {
    // The clamp keeps the number within a byte, so the cast to u8 below loses nothing.
    const int pattern = std::clamp(ReadHexEdit(patternEdit_->text().toStdString(), CurDrumPattern), 0, 255);
    // Floating notes belong to the pattern they were lifted from: they land there before another shows.
    if (editor_.LayerPattern() >= 0 && editor_.LayerPattern() != pattern) editor_.MergeLayer();
    SelectDrumPattern(static_cast<u8>(pattern), FollowGuard != 0);
    patternUpDown_->setPosition(pattern);
    showPattern();
}

void TDrumsForm::showPattern() {
    setWindowTitle(
        (Language != 0 ? QStringLiteral("Drums Pattern - %1") : QStringLiteral("Motif de batterie - %1"))
            .arg(QString::fromStdString(HexText(CurDrumPattern))));
    const DrumPatternRef p = CurrentDrumPattern();
    // Without cells the length edit keeps what it had; the caption, scroll bar and grid are still
    // refreshed.
    if (p.cells != nullptr) {
        lengthUpDown_->setPosition(p.length);
        // Unblocked, showing the length would run lengthEditChanged and write it back into the
        // pattern.
        const QSignalBlocker block(lengthEdit_);
        lengthEdit_->setText(QString::number(lengthUpDown_->position()));
    }
    updateScrollBar();
    redrawGrid();
}

void TDrumsForm::lengthEditChanged() {
    // A typed 0 counts as 1 row, and anything above MaxRows as MaxRows.
    const int rows = std::clamp(DigitsToInt(lengthEdit_->text().toStdString()), 1, MaxRows);
    lengthUpDown_->setPosition(rows);
    // A pattern with no data has no length to set; only the up-down has moved.
    if (DrumPatternData[CurDrumPattern] == nullptr) return;
    SetDrumPatternLength(static_cast<u8>(CurDrumPattern), rows);
    updateScrollBar();
    redrawGrid();
}

void TDrumsForm::volumeEditChanged() {
    // The edit takes three digits, so up to 999 can be typed: 300 is stored as 255.
    editor_.volume = std::clamp(DigitsToInt(volumeEdit_->text().toStdString()), 0, 255);
    volumeUpDown_->setPosition(editor_.volume);
}

void TDrumsForm::showVolume() {
    volumeUpDown_->setPosition(editor_.volume);
    const QSignalBlocker block(volumeEdit_);
    volumeEdit_->setText(QString::number(editor_.volume));
}

void TDrumsForm::StepVolume(int direction) {
    volumeUpDown_->step(direction); // writes the edit, whose handler stores the volume
}

// ---- Layout and scrolling ----

void TDrumsForm::updateWidthLimits() {
    const DrumsLayout l = editor_.Layout();
    setMinimumWidth(drums::MinClientWidth);
    // The widest useful window depends on the column width, so whatever changes that width has to
    // come through here again, as Relayout does.
    setMaximumWidth(DrumsMaxClientWidth(l.columnWidth));
}

void TDrumsForm::updateScrollBar() {
    const DrumsLayout l = editor_.Layout();
    const int maximum = DrumsScrollMaximum(CurrentDrumPattern().length, l.visibleLines);
    // A shorter pattern or a wider window can leave the first line too far right, so it is pulled
    // back before the bar takes it over.
    editor_.ClampFirstLine();
    // setRange can move the value by itself; blocked, that doesn't come back through offsetChanged
    // as a scroll by the user.
    const QSignalBlocker block(offset_);
    // When the whole pattern fits, maximum is 0: the bar gets the range 0 to 1 but is disabled, so
    // the spare step can't be reached with the mouse.
    offset_->setRange(0, std::max(maximum, 1));
    offset_->setPageStep(l.visibleLines);
    offset_->setEnabled(maximum > 0);
    offset_->setValue(editor_.view.firstLine);
}

void TDrumsForm::offsetChanged(int value) {
    setFirstLine(value);
}

void TDrumsForm::setFirstLine(int line) {
    const int before = editor_.view.firstLine;
    editor_.view.firstLine = line;
    editor_.ClampFirstLine();
    // The clamp may have refused the line asked for; the bar is then put back to the line really
    // shown, without a second call of this method.
    if (offset_->value() != editor_.view.firstLine) {
        const QSignalBlocker block(offset_);
        offset_->setValue(editor_.view.firstLine);
    }
    // Composing the grid is the costly part, so it is left out when the clamp ends on the same
    // line.
    if (editor_.view.firstLine != before) redrawGrid();
}

void TDrumsForm::Relayout() {
    updateWidthLimits();
    // Read after the limits are set, because Qt resizes a window that no longer fits them.
    editor_.view.clientWidth = width();
    updateScrollBar();
    redrawGrid();
}

void TDrumsForm::SetZoom(bool on) {
    editor_.view.zoom = on;
    // The button's toggled signal also leads here, and then it already agrees. For a direct call
    // the button is brought in line with signals blocked, or it would call SetZoom again.
    if (QAction* zoom = &Action("tzoomb"); zoom->isChecked() != on) {
        const QSignalBlocker block(zoom);
        zoom->setChecked(on);
    }
    Relayout();
}

void TDrumsForm::resizeEvent(QResizeEvent* event) {
    ToolWindowBase::resizeEvent(event);
    editor_.view.clientWidth = width();
    // No layout manages this window: the bar is laid along the top and the scroll bar along the
    // bottom by hand at each resize.
    toolbar_->setGeometry(0, 0, width(), toolbar_->sizeHint().height());
    offset_->setGeometry(0, height() - ScrollBarHeight, width(), ScrollBarHeight);
    updateScrollBar();
    redrawGrid();
}

void TDrumsForm::redrawGrid() {
    const QSize size = DrumsGridImageSize(width());
    // The image is allocated again only for a new size; ComposeDrumsGrid fills all of it, so
    // nothing of the last picture remains.
    if (grid_.size() != size) grid_ = QImage(size, QImage::Format_RGB32);
    // The pattern, floating layer and layout are fetched anew for each drawing, so callers must
    // have updated editor_.view before.
    ComposeDrumsGrid(grid_, {CurrentDrumPattern(), &editor_.Layer(), editor_.Layout()});
    update();
}

// ---- Activation ----

void TDrumsForm::Activated(bool active) {
    if (!active) return;
    ShowCurrentPattern();
    if (ModuleMode == 0 && isVisible()) RefillSampleList();
    // hideEvent hides the groove window without touching its button, so a button still down brings
    // the window back here.
    if (Action("tgrooveb").isChecked()) showGroove(true);
}

void TDrumsForm::hideEvent(QHideEvent* event) {
    slist_->hide();
    showGroove(false);
    ToolWindowBase::hideEvent(event);
}

void TDrumsForm::RefillSampleList() {
    slist_->Refill();
    update();
}

void TDrumsForm::PatternChanged() {
    showPattern();
}

void TDrumsForm::PatternsCleared() {
    // Discarded, not merged as in MergeFloating: merging would put notes back into a pattern that
    // was just cleared.
    editor_.DiscardLayer();
    redrawGrid();
}

void TDrumsForm::MergeFloating() {
    editor_.MergeLayer();
    redrawGrid();
}

// ---- The groove window ----

void TDrumsForm::showGroove(bool show) {
    ToolWindowBase* groove = ToolWindowsHub::Instance().Base(ToolWindow::Groove);
    if (groove == nullptr) return; // not made yet
    if (show)
        groove->ShowWindow();
    else if (groove->isVisible())
        groove->hide();
}

void TDrumsForm::GrooveClosed() {
    QAction& button = Action("tgrooveb");
    const QSignalBlocker block(&button); // its handler would show the window again
    button.setChecked(false);
}

bool TDrumsForm::GrooveShown() const {
    const ToolWindowBase* groove = ToolWindowsHub::Instance().Base(ToolWindow::Groove);
    return groove != nullptr && groove->isVisible();
}

} // namespace qv2
