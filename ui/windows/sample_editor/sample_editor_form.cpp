/*
 * Builds the sample editor's window and carries its commands between the wave logic, the sample
 * data and the main window. Tool buttons, menu items and keys lead to the same command methods;
 * view commands ask editor_ for a WaveUpdate and hand it to box_, while Cut and Paste change the
 * sample and then refresh header, main window and waveform through afterDataChange. editor_ is
 * shared with box_, so a drag begun there is ended here before a command uses the selection.
 * keepView_ guards the zoom and scroll position while the main window is told of a change made
 * here.
 */
#include "ui/windows/sample_editor/sample_editor_form.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <qdrawutil.h>

#include "core/config_state.h"
#include "core/song_state.h"
#include "formats/samples/sample_current.h"
#include "formats/samples/sample_edits.h"
#include "formats/samples/sample_loading.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/input/activation.h"
#include "ui/main/input/key_texts.h"
#include "ui/main/main_form.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/sample_editor/sample_editor_texts.h"
#include "ui/windows/sample_editor/sample_header.h"
#include "ui/windows/sample_editor/wave_box.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {

namespace {

constexpr int SampleEditorHelp = 23;
// The rows above and below the wave box: header, tool bar, status bar (86 with the box's frame and gaps).
constexpr int HeaderTop = 3;
constexpr int HeaderHeight = 24;
constexpr int ToolsTop = 29;
constexpr int ToolsHeight = 26;
constexpr int BoxLeft = 6;
// The client height less 86 is the box's: 58 rows above it, 22 for the status bar and 6 left for
// the frame and the gap.
constexpr int BoxTop = 58;
constexpr int StatusHeight = 22;
constexpr int FlatButtonWidth = 26;

// Scan codes of the editor keys.
enum Scan : std::uint8_t {
    ScanQ = 16,
    ScanA = 30,
    ScanX = 45,
    ScanC = 46,
    ScanV = 47,
    ScanHome = 199,
    ScanPageUp = 201,
    ScanEnd = 207,
    ScanPageDown = 209,
    ScanDelete = 211,
};

// Ctrl+A is where the A is: scan 16 on the French keyboard, 30 on the English one.
std::uint8_t selectAllScan() {
    // The menu's caption and Key both ask here, so the key shown is the one that works.
    return Language == 0 ? ScanQ : ScanA;
}

QString keyText(std::uint8_t scan) {
    return QString::fromStdString(KeyName(scan, Language));
}

QString ctrlKey(std::uint8_t scan) {
    return QStringLiteral("Ctrl+") + keyText(scan);
}

// A row of the tool bar's table. A null name makes a separator; a null command makes a button
// whose click is told apart by its name.
struct ToolButton {
    const char* name;
    const char* french;
    const char* english;
    void (SampleEditorForm::*command)();
};

} // namespace

// Creates the parts first, because setTexts, ApplyToolbarStyle and layoutParts use them without a
// null check. buildToolBar and buildWaveMenu must come before setTexts, which sets the tool tip of
// modify_ and fills popup1_. The callbacks are set before the first layout and the header is
// filled last.
SampleEditorForm::SampleEditorForm(QWidget* mainWindow)
    : ToolWindowBase(mainWindow, Setup{ToolWindow::SampleEditor, SampleEditorHelp, StoreRule::WhileActive,
                                       RestoreRule::PositionAndSize, 0}) {
    setObjectName(QStringLiteral("SParamForm"));
    setFont(SystemFont(SystemFontKind::Message));
    setAcceptDrops(true);
    // The parts are the window's children (parent-owned).
    header_ = new SampleHeaderPanel(this);
    tools_ = new QToolBar(this);
    tools_->setObjectName(QStringLiteral("stools"));
    tools_->setIconSize(QSize(16, 16));
    box_ = new WaveBox(editor_, this);
    statusBar_ = new QWidget(this);
    auto* statusRow = new QHBoxLayout(statusBar_);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(2);
    for (std::size_t i = 0; i < status_.size(); ++i) {
        status_[i] = new QLabel(statusBar_);
        status_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status_[i]->setObjectName(QStringLiteral("status%1").arg(i));
        // Zoom and cursor keep their own width; selection and loop share what is left of the row.
        statusRow->addWidget(status_[i], i < 2 ? 0 : 1);
    }
    status_[0]->setMinimumWidth(80);
    status_[1]->setMinimumWidth(80);
    buildToolBar();
    buildWaveMenu();
    setTexts();

    box_->onStatus = [this](const std::array<std::string, 4>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) status_[i]->setText(QString::fromStdString(texts[i]));
    };
    box_->onPress = [this] { ReleaseFocus(); };
    box_->onContextMenu = [this](const QPoint& at) {
        // The drag is closed first, so that a command chosen from the menu finds the selection in
        // order.
        editor_.EndDrag();
        // Asked at each opening, since the clipboard can change between two of them.
        pasteAction_->setEnabled(clipboard_.hasWave());
        const ActivationKeeper keeper(this);
        // The second argument places the menu with its default item at the mouse. exec returns
        // when the menu closes, so keeper lives as long as the menu is open.
        popup1_->exec(at, popup1_->defaultAction());
    };
    header_->onFormatChanged = [this] {
        showOnMainWindow();
        // showOnMainWindow holds the view as it is, so the reset to the whole sample has to be
        // asked for separately.
        ResetSampleView();
    };
    header_->onLoopChanged = [this] { box_->Redraw(0, 0); };
    header_->onShownValuesChanged = [this] { showOnMainWindow(); };

    // The header is laid out 8 pixels narrower than the window, so 12 more than its hint leaves it
    // 4 to spare: a hint of 420 gives a minimum of 432 and a header of 424.
    const int minimumWidth = std::max(WaveMinClientWidth, header_->minimumSizeHint().width() + 2 * BoxLeft);
    setMinimumSize(minimumWidth, WaveMinClientHeight);
    ApplyToolbarStyle();
    layoutParts();
    header_->Fill();
}

SampleEditorForm::~SampleEditorForm() = default;

void SampleEditorForm::buildToolBar() {
    static constexpr ToolButton Buttons[] = {
        {"sload", "Charger", "Load", nullptr},
        {"ssave", "Sauver", "Save", nullptr},
        {"srecord", "Enregistrer", "Record", nullptr},
        {nullptr, nullptr, nullptr, nullptr},
        {"scut", "Couper", "Cut", &SampleEditorForm::Cut},
        {"scopy", "Copier", "Copy", &SampleEditorForm::Copy},
        {"spaste", "Coller", "Paste", &SampleEditorForm::Paste},
        {nullptr, nullptr, nullptr, nullptr},
        {"szoomin", "Zoom In", "Zoom In", &SampleEditorForm::ZoomIn},
        {"szoomout", "Zoom Out", "Zoom Out", &SampleEditorForm::ZoomOut},
        {"szoom1", "Zoom 1:1", "Zoom 1:1", &SampleEditorForm::ZoomOneToOne},
        {"szoomsel", "Zoom sélection", "Zoom Selection", &SampleEditorForm::ZoomSelection},
        {"sseeall", "Tout voir", "See Everything", &SampleEditorForm::SeeEverything},
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const ToolButton& b : Buttons) {
        if (b.name == nullptr) {
            tools_->addSeparator();
            continue;
        }
        QAction* a = tools_->addAction(ToolbarIcon(b.name), QString());
        a->setObjectName(QString::fromLatin1(b.name));
        // Both texts travel with the action, so that setTexts can change the language without this
        // table.
        a->setProperty("french", QString::fromUtf8(b.french));
        a->setProperty("english", QString::fromUtf8(b.english));
        const auto command = b.command;
        const std::string name = b.name;
        connect(a, &QAction::triggered, this, [this, command, name] {
            ReleaseFocus();
            if (command != nullptr) {
                (this->*command)();
            } else if (name == "srecord") {
                // With a main window of another class the cast gives null and the click does
                // nothing.
                if (auto* main = qobject_cast<TQV2Form*>(MainWindow())) main->RunCommand(Cmd::Recorder);
            } else {
                // Only sload and ssave come here. A new row with a null command needs a branch of
                // its own, or its button would save.
                Entries().panels->Run(name == "sload" ? Cmd::SampleLoad : Cmd::SampleSave);
            }
        });
    }
    modify_ = new QToolButton(tools_);
    modify_->setObjectName(QStringLiteral("smodify"));
    modify_->setIcon(ToolbarIcon("smodify"));
    modify_->setPopupMode(QToolButton::InstantPopup);
    modify_->setMenu(Entries().panels->ProcessingMenu());
    // ProcessingMenu may give no menu; the button then stays visible but disabled.
    modify_->setEnabled(modify_->menu() != nullptr);
    tools_->addWidget(modify_);
    // Done after modify_ is added, so that it is covered too: a click on a tool does not take the
    // keyboard focus.
    for (QToolButton* button : tools_->findChildren<QToolButton*>()) button->setFocusPolicy(Qt::NoFocus);
}

void SampleEditorForm::buildWaveMenu() {
    popup1_ = new QMenu(this);
    popup1_->setObjectName(QStringLiteral("popup1"));
}

// Sets the texts for the current Language and rebuilds the wave menu from nothing, so it can run
// again after a language change. The constructor must have made the tool bar, popup1_ and the
// header before.
void SampleEditorForm::setTexts() {
    setWindowTitle(LangText("Échantillons", "Samples"));
    // Separators and the action that holds modify_ have no such property and are passed over.
    for (QAction* a : tools_->actions())
        if (a->property("english").isValid())
            a->setToolTip(a->property(Language == 0 ? "french" : "english").toString());
    modify_->setToolTip(LangText("Modifier", "Modify"));

    // This deletes the items of an earlier call, the one pasteAction_ points to among them, so the
    // pointer must be set again below.
    popup1_->clear();
    // Each item shows its key after a tab; the keyboard module binds the keys, the menu binds none.
    const auto item = [](QMenu* menu, const QString& caption, const QString& key, auto&& run) {
        return menu->addAction(key.isEmpty() ? caption : caption + QLatin1Char('\t') + key,
                               std::forward<decltype(run)>(run));
    };
    QAction* all = item(popup1_, LangText("Sélectionner &tout", "Select &All"), ctrlKey(selectAllScan()),
                        [this] { SelectAll(); });
    popup1_->setDefaultAction(all);
    item(popup1_, LangText("Zoom &sélection", "Zoom &Selection"), QString(), [this] { ZoomSelection(); });
    QMenu* zoom = popup1_->addMenu(QStringLiteral("&Zoom"));
    item(zoom, QStringLiteral("&1:1"), QString(), [this] { ZoomOneToOne(); });
    item(zoom, LangText("&Avant", "&In"), keyText(ScanPageUp), [this] { ZoomIn(); });
    item(zoom, LangText("A&rrière", "&Out"), keyText(ScanPageDown), [this] { ZoomOut(); });
    item(zoom, LangText("Voir &tout", "See &All"), QString(), [this] { SeeEverything(); });
    popup1_->addSeparator();
    item(popup1_, LangText("&Couper", "Cu&t"), ctrlKey(ScanX), [this] { Cut(); });
    item(popup1_, LangText("Copi&er", "&Copy"), ctrlKey(ScanC), [this] { Copy(); });
    pasteAction_ = item(popup1_, LangText("C&oller", "&Paste"), ctrlKey(ScanV), [this] { Paste(); });
    // The default item is shown bold, which the menu's width does not allow for.
    QFont bold = popup1_->font();
    bold.setBold(true);
    // Measures the caption as it is painted, without key and mnemonic: "Select &All", a tab and
    // "Ctrl+A" become "Select All".
    const QString plain = all->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    const int wider =
        QFontMetrics(bold).horizontalAdvance(plain) - popup1_->fontMetrics().horizontalAdvance(plain);
    // Cleared before sizeHint is read, so that a width set for the other language has no part in
    // the new one.
    popup1_->setMinimumWidth(0);
    popup1_->setMinimumWidth(popup1_->sizeHint().width() + std::max(wider, 0));
    header_->SetTexts();
}

void SampleEditorForm::DefaultPlacement() {
    resize(640, 320);
}

// Places the parts for the window's present size. The view is given the size before box_ lays
// itself out, because both work on the same editor_. A client area of 640 × 320 gives a box of 628
// × 234 at (6, 58), which ends at row 291; the status bar starts at row 298.
void SampleEditorForm::layoutParts() {
    editor_.View().SetClient(width(), height());
    header_->setGeometry(BoxLeft - 2, HeaderTop, width() - 2 * (BoxLeft - 2), HeaderHeight);
    tools_->setGeometry(BoxLeft - 4, ToolsTop, width() - 2 * (BoxLeft - 4), ToolsHeight);
    box_->move(BoxLeft, BoxTop);
    box_->Relayout();
    statusBar_->setGeometry(2, height() - StatusHeight, width() - 4, StatusHeight - 2);
}

void SampleEditorForm::resizeEvent(QResizeEvent* event) {
    layoutParts();
    ToolWindowBase::resizeEvent(event);
}

void SampleEditorForm::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // The frame belongs to the window, not to the box: it takes the 2 pixels around it, so the box
    // can paint its whole area.
    const QRect frame = box_->geometry().adjusted(-2, -2, 2, 2);
    qDrawShadePanel(&p, frame, palette(), true, 2);
}

void SampleEditorForm::ApplyToolbarStyle() {
    // The icons in the colours display flag 4 chooses, the buttons flat when flag 5 is set.
    for (QAction* a : tools_->actions())
        if (!a->objectName().isEmpty()) a->setIcon(ToolbarIcon(a->objectName().toStdString()));
    // The loop above misses this button, whose action in the bar has no object name.
    modify_->setIcon(ToolbarIcon("smodify"));
    const bool flat = Display[DispFlatButtons] != 0;
    for (QToolButton* button : tools_->findChildren<QToolButton*>()) {
        button->setAutoRaise(flat);
        // Zero takes the fixed minimum away again when the flat style is switched off.
        button->setMinimumWidth(flat ? FlatButtonWidth : 0);
    }
}

// Has the main window show the sample after a change made here. If that comes back as
// UpdateSampleParams, keepView_ makes it refill the header only, so the user's zoom and position
// survive the edit.
void SampleEditorForm::showOnMainWindow() {
    keepView_ = true;
    ShowCurrentSample();
    keepView_ = false;
}

// Shows the current sample's values, and the whole sample unless the call comes from within
// showOnMainWindow.
void SampleEditorForm::UpdateSampleParams() {
    header_->Fill();
    if (!keepView_) ResetSampleView();
}

void SampleEditorForm::ResetSampleView() {
    editor_.View().Reset(CurrentWaveSample().frames);
    box_->Redraw(0, 0);
}

void SampleEditorForm::RedrawWave(int x0, int x1) {
    box_->Redraw(x0, x1);
}

// Brings header and waveform up to date, as the sample may have changed while another window was
// active. DropFile uses it as well, without an activation.
void SampleEditorForm::FormActivate() {
    header_->Fill();
    box_->Redraw(0, 0);
    ReleaseFocus();
}

void SampleEditorForm::ResetWaveBitmap() {
    box_->ResetColours();
    box_->Redraw(0, 0);
}

void SampleEditorForm::Activated(bool active) {
    if (active) FormActivate();
}

bool SampleEditorForm::Wheel(QWheelEvent& event) {
    // The main loop hands this window the wheel's delta negated: up moves the view towards the start.
    box_->Apply(editor_.Wheel(-event.angleDelta().y(), (event.buttons() & Qt::MiddleButton) != 0));
    // The wheel counts as used even when the view is at an end and does not move.
    return true;
}

void SampleEditorForm::DisplayStep(int step) {
    // One of the display's steps redraws the play cursors, and a hidden window skips the work.
    if (step == 3 && isVisible()) box_->UpdatePlayCursors();
}

// Ends each edit that changed the sample. The main window is told with the view kept; newView then
// decides between fitting the whole sample and redrawing at the present zoom. Only a paste that
// reports Filled asks for the new view.
void SampleEditorForm::afterDataChange(bool newView) {
    header_->Fill();
    showOnMainWindow();
    if (newView)
        ResetSampleView();
    else
        box_->Redraw(0, 0);
}

void SampleEditorForm::Cut() {
    // Puts a selection still being dragged in order before its bounds are used. EndDrag returns no
    // WaveUpdate, so the waveform is redrawn below even when nothing was cut.
    editor_.EndDrag();
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (t && CutSampleSelection(*t, clipboard_))
        afterDataChange(false);
    else
        box_->Redraw(0, 0);
}

void SampleEditorForm::Copy() {
    editor_.EndDrag();
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t) return;
    // A sample without data copies nothing: what the clipboard held goes.
    std::vector<u8> image = CopySampleSelection(*t);
    if (image.empty())
        clipboard_.clear();
    else
        clipboard_.setWave(std::move(image));
    box_->Redraw(0, 0);
}

// Pastes at the current sample and refreshes by the result: Nothing leaves the display alone,
// Inserted scrolls to the new frames at the same zoom, Filled shows the whole sample.
void SampleEditorForm::Paste() {
    editor_.EndDrag();
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t) return;
    PasteResult result = PasteResult::Nothing;
    {
        const ActivationKeeper keeper(this); // a refused clip shows a box
        result = PasteIntoSample(*t, clipboard_);
    }
    // The pasted frames (the selection now) come into view.
    if (result == PasteResult::Inserted) editor_.ShowFrames(SmpSelStart, SmpSelEnd);
    if (result != PasteResult::Nothing) afterDataChange(result == PasteResult::Filled);
}

void SampleEditorForm::SelectAll() {
    // Without this, the next mouse move would go on dragging a bound of the new selection.
    editor_.EndDrag();
    box_->Apply(editor_.SelectAll());
}

void SampleEditorForm::ZoomIn() {
    box_->Apply(editor_.ZoomIn());
}

void SampleEditorForm::ZoomOut() {
    box_->Apply(editor_.ZoomOut());
}

void SampleEditorForm::ZoomOneToOne() {
    box_->Apply(editor_.ZoomOneToOne());
}

void SampleEditorForm::ZoomSelection() {
    box_->Apply(editor_.ZoomSelection());
}

void SampleEditorForm::SeeEverything() {
    ResetSampleView();
}

// Runs the command of a key and returns whether the key was used. Delete cuts whatever modifiers
// are held; Home, End and the page keys want none; the letters need Ctrl and ignore Shift and Alt,
// so Ctrl+Shift+C copies too.
bool SampleEditorForm::Key(std::uint8_t scan, bool ctrl, bool shift, bool alt) {
    const bool none = !ctrl && !shift && !alt;
    if (scan == ScanDelete) {
        Cut();
        return true;
    }
    if (none) {
        switch (scan) {
        case ScanHome: box_->Apply(editor_.Home()); return true;
        case ScanEnd: {
            // End does nothing in a sample without frames; the empty update then reports the key
            // as not used.
            const WaveUpdate u = editor_.End();
            box_->Apply(u);
            return u.Any();
        }
        case ScanPageUp: ZoomIn(); return true;
        case ScanPageDown: ZoomOut(); return true;
        default: return false;
        }
    }
    if (!ctrl) return false;
    if (scan == ScanX)
        Cut();
    else if (scan == ScanC)
        Copy();
    else if (scan == ScanV)
        Paste();
    else if (scan == selectAllScan())
        SelectAll();
    else
        return false;
    return true;
}

void SampleEditorForm::contextMenuEvent(QContextMenuEvent* event) {
    // Outside the wave box: the sample page's menu (Load, Save, Record).
    QMenu* menu = Entries().panels->SampleMenu();
    // No sample menu, nothing to open.
    if (menu == nullptr) return;
    const ActivationKeeper keeper(this);
    menu->exec(event->globalPos());
}

void SampleEditorForm::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Only the first of several files is looked at, here and in dropEvent. Without the acceptance
    // Qt delivers no drop.
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void SampleEditorForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Looked at again, because front() needs a list that is not empty.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    DropFile(urls.front().toLocalFile());
}

bool SampleEditorForm::DropFile(const QString& path) {
    const ActivationKeeper keeper(this);
    // LoadSample stages the file and keeps the sample when the load fails; it shows the sample again.
    const bool loaded = LoadSample(path.toStdString(), static_cast<u8>(CurInstrument),
                                   static_cast<u8>(CurSample), static_cast<u8>(ModuleMode), 0, 0);
    // Runs after a failed load too, so header and waveform show whichever sample is now in place.
    FormActivate();
    return loaded;
}

} // namespace qv2
