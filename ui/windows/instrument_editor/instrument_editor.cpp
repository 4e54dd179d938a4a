/*
 * Runs the instrument editor window: it builds the pages, brings the song's values into the
 * controls, and feeds keys, dropped files and display refreshes to the envelope graph and the
 * piano. The refresh methods look the instrument up afresh through instrument(), so a new
 * CurInstrument shows at the next refresh. A key edit moves a point, rebuilds the tables and posts
 * an EnvelopeChanged event, and event() later redraws the graph and the pointer texts. The live
 * display goes another way, from DisplayStep through LiveDisplay to the changed keys and the play
 * lines. The pages must be built first, because the refresh methods use their controls unchecked.
 */
#include "ui/windows/instrument_editor/instrument_editor.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config_state.h"
#include "core/cp1252.h"
#include "core/engine_link.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/voices.h"
#include "formats/io/file_activity.h"
#include "formats/native/instrument_file.h"
#include "ui/main/input/activation.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/widgets/piano_view.h"
#include "ui/windows/instrument_editor/editor_controls.h"
#include "ui/windows/instrument_editor/editor_icons.h"
#include "ui/windows/instrument_editor/envelope_graph.h"
#include "ui/windows/instrument_editor/key_pictures.h"
#include "ui/windows/instrument_editor/logic/envelope_labels.h"
#include "ui/windows/instrument_editor/value_controls.h"
#include "ui/windows/shared/system_fonts.h"

namespace qv2 {

namespace {

constexpr u8 ScanEnter = 28;
constexpr u8 ScanUp = 200;
constexpr u8 ScanLeft = 203;
constexpr u8 ScanRight = 205;
constexpr u8 ScanDown = 208;

// UM_ENVELOPECHANGED: the graph drawn again (wParam Fill) and the selected point's tick and value shown.
class EnvelopeChanged final : public QEvent {
public:
    explicit EnvelopeChanged(int fill)
        : QEvent(static_cast<QEvent::Type>(TIParamForm::EnvelopeChangedEvent)), fill(fill) {}
    // Handed to DrawEnvelope when the event is delivered.
    int fill;
};

} // namespace

// The id is registered at run time, so it does not clash with other registered event types;
// event() relies on that when it casts by type alone.
const int TIParamForm::EnvelopeChangedEvent = QEvent::registerEventType();

QLabel* FieldLabel(const QString& text) {
    return new QLabel(text); // placed in a layout, which hands it to the page
}

// The blocker keeps the box's toggle signals quiet, so showing a stored value is not taken for an
// edit by the user.
void SetCheckedBlocked(QCheckBox* box, bool on) {
    const QSignalBlocker block(box);
    box->setChecked(on);
}

// Gives the caller two things: the page through the reference, and its layout as the result, ready
// to be filled.
QVBoxLayout* AddPage(QTabWidget* pages, QWidget*& page, const char* name, const QString& caption) {
    page = Named(new QWidget, name);
    pages->addTab(page, caption);         // the tab widget owns the page
    auto* layout = new QVBoxLayout(page); // owned by the page
    layout->setContentsMargins(6, 6, 6, 6);
    return layout;
}

TIParamForm::TIParamForm(QWidget* mainWindow)
    : ToolWindowBase(mainWindow, {ToolWindow::InstrumentEditor, HelpContext, StoreRule::WhileActive,
                                  RestoreRule::Position, 0}),
      c_(std::make_unique<Controls>()) {
    setObjectName(QStringLiteral("IParamForm"));
    setFont(SystemFont(SystemFontKind::Message));
    setWindowTitle(QStringLiteral("Instruments"));
    auto* layout = new QVBoxLayout(this); // owned by the window
    layout->setContentsMargins(4, 4, 4, 4);
    c_->pages = Named(new QTabWidget, "pages");
    c_->pages->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(c_->pages);
    buildMenus();
    buildGeneralPage();
    buildSynthPage();
    buildEnvelopePage();
    c_->pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    connect(c_->pages, &QTabWidget::currentChanged, this, [this] { ReleaseFocus(); });
    // From here on the steps use the tool bar, the graph and the piano, so they have to follow the
    // page builders.
    BuildKeyboardImages();
    ApplyToolbarStyle();
    connectGraph();
    connectPiano();
    shownType_ = EnvVolume;
    c_->typeButtons[EnvVolume]->setChecked(true);
    SelectEnvelopeOfInstrument();
    RefreshEnvelopePage(3);
    setAcceptDrops(true);
    // Fixed last, when the pages are filled and the size hint can take them into account.
    setFixedSize(sizeHint());
    SetWindowKeyHandler(this, [this](u8 scan, KeyModifiers mods) { return InstrumentEditorKey(scan, mods); });
}

TIParamForm::~TIParamForm() {
    // The handler captured a bare `this`; left registered, it could be called on a destroyed
    // window.
    SetWindowKeyHandler(this, nullptr);
}

// Clamps CurInstrument into 1..MaxInstruments, so the result can index the song's tables directly:
// a current instrument of 0 gives 1.
u8 TIParamForm::instrument() const {
    return static_cast<u8>(std::clamp<int>(CurInstrument, 1, MaxInstruments));
}

bool TIParamForm::xmMode() const {
    return ModuleMode != 0;
}

// A reference into the song's own table, not a copy: writing through it changes the instrument at
// once.
TEnvelope& TIParamForm::ShownEnvelope() const {
    return InstrumentEnvelopes[instrument()][shownType_];
}

void TIParamForm::ApplyModuleMode() {
    const bool native = !xmMode();
    for (QWidget* w : {static_cast<QWidget*>(c_->volumeLabel), static_cast<QWidget*>(c_->pitchLabel)})
        w->setEnabled(native);
    for (int i = 0; i < 3; ++i) {
        c_->actionLabels[static_cast<std::size_t>(i)]->setEnabled(native);
        c_->actions[static_cast<std::size_t>(i)]->setEnabled(native);
    }
    for (BarField* f : {c_->volume, c_->pitch}) {
        f->bar()->setEnabled(native);
        f->edit()->setEnabled(native);
    }
    c_->typeButtons[EnvFilter]->setEnabled(native);
    for (QAction* a : {c_->add, c_->remove, c_->replace, c_->applyVolume, c_->applyPitch})
        a->setEnabled(native);
    // The tab is looked up by its page rather than by a fixed number, so the order of the tabs may
    // change.
    c_->pages->setTabVisible(c_->pages->indexOf(c_->synth), native);
    // Going to the General page and the volume envelope makes sure that neither the hidden page
    // nor the disabled filter type stays selected in XM mode.
    c_->pages->setCurrentWidget(c_->general);
    ShowEnvelopeType(EnvVolume);
}

void TIParamForm::UpdateInstrumentParams() {
    const u8 ins = instrument();
    // The stored name is in code page 1252 and is converted to UTF-8 before Qt gets it.
    SetTextBlocked(c_->name, QString::fromStdString(Cp1252ToUtf8(InstrumentNames[ins].view())));
    showNoteActions();
    FillSampleList();
    RefreshSynthPage();
    SelectEnvelopeOfInstrument();
    RefreshEnvelopePage(3);
    samplecChange();
}

// Splits the packed NewNoteAction over the three lists, with signals blocked so that nothing is
// written back. A value a list does not offer comes as index -1, which leaves that box without a
// selection.
void TIParamForm::showNoteActions() {
    const u16 nna = Instruments[instrument()].NewNoteAction;
    for (int i = 0; i < 3; ++i) {
        QComboBox* box = c_->actions[static_cast<std::size_t>(i)];
        const QSignalBlocker block(box);
        box->setCurrentIndex(NoteActionIndex(nna, static_cast<NoteActionField>(i)));
    }
}

void TIParamForm::samplecChange() {
    piano_->redrawAll();
}

void TIParamForm::BuildKeyboardImages() {
    piano_->setPictures(BuildKeyPictures());
    DrawEnvelope(1);
}

void TIParamForm::ApplyToolbarStyle() {
    const bool flat = Display[DispFlatButtons] != 0;
    for (QAction* a : c_->tools->actions()) {
        // Actions without an object name have no icon to look up, since the name is the key to the
        // icon.
        if (!a->objectName().isEmpty()) a->setIcon(EditorToolIcon(a->objectName().toStdString()));
        // A tool bar may hold widgets that are not tool buttons, such as separators; the cast
        // gives null for those and they are skipped.
        if (auto* b = qobject_cast<QToolButton*>(c_->tools->widgetForAction(a))) {
            b->setAutoRaise(flat);
            b->setMinimumWidth(26);
        }
    }
    c_->toolsButton->setIcon(EditorToolIcon("itools"));
}

void TIParamForm::DisplayStep(int step) {
    // One step of the refresh cycle is used, and a hidden window skips the collection altogether.
    if (step == 7 && isVisible()) UpdateLiveDisplay();
}

// Collect has to run first: it fills the table that DistinctPositions reads and lists the notes
// that changed. Redrawing just those keys keeps the work small at each refresh.
void TIParamForm::UpdateLiveDisplay() {
    const u8 ins = instrument();
    live_.Collect(TrackVoices, NumTracks, ins, InstrumentEnvelopes[ins]);
    PianoKeyboard& keys = piano_->keyboard();
    for (int i = 0; i < live_.ChangedCount(); ++i) {
        const int note = live_.ChangedNotes()[static_cast<std::size_t>(i)];
        // The last pressed key keeps its own look when it is redrawn for a voice.
        keys.DrawKey(note, note == keys.lastNote());
    }
    std::array<u16, MaxPlayLines> lines{};
    const int n = live_.DistinctPositions(shownType_, NumTracks, lines);
    // Only the first n entries of `lines` are filled.
    graph_->SetPlayLines(lines.data(), n);
}

// Returns true when the key was used. Keys with a modifier are refused first, so Ctrl, Shift and
// Alt combinations are left to others.
bool TIParamForm::InstrumentEditorKey(u8 scan, KeyModifiers mods) {
    if (mods.ctrl || mods.shift || mods.alt) return false;
    EnvelopeManager& m = graph_->Manager();
    if (scan == ScanEnter) {
        m.Selected = -1;
        postEnvelopeChanged(1);
        return true;
    }
    // Without a valid selected point the arrows are not consumed either.
    if (m.Selected < 0 || m.Selected >= m.Count || m.Points == nullptr) return false;
    const TEnvelopePoint p = m.Points[m.Selected];
    int x = p.X, y = p.Y;
    switch (scan) {
    case ScanUp: ++y; break;
    // Down and left stop at 0 here, while up and right are passed on without an upper limit. At
    // tick 0, left asks for tick 0 again and still counts as handled.
    case ScanDown: y = std::max(y - 1, 0); break;
    case ScanLeft: x = std::max(x - 1, 0); break;
    case ScanRight: ++x; break;
    default: return false;
    }
    m.MoveSelected(x, y);
    // The tables are derived from the points, so they are rebuilt after the move and before the
    // redraw is posted.
    rebuildTables();
    postEnvelopeChanged(1);
    return true;
}

void TIParamForm::postEnvelopeChanged(int fill) {
    QApplication::postEvent(this, new EnvelopeChanged(fill)); // the event loop owns it
}

// Handles the posted redraw. The selection is checked again because it may have changed between
// posting and delivery; after Enter it is -1, so the graph is redrawn and the pointer texts stay
// as they were.
bool TIParamForm::event(QEvent* e) {
    if (e->type() != EnvelopeChangedEvent) return ToolWindowBase::event(e);
    DrawEnvelope(static_cast<EnvelopeChanged*>(e)->fill);
    const EnvelopeManager& m = graph_->Manager();
    if (m.Selected >= 0 && m.Selected < m.Count) showPointer(m.Points[m.Selected].X, m.Points[m.Selected].Y);
    return true;
}

void TIParamForm::showPointer(int tick, int value) {
    c_->ex->setText(QString::number(tick));
    // The value's text depends on the envelope type; for the filter it also needs the instrument's
    // cutoff.
    c_->ey->setText(
        QString::fromStdString(EnvelopeValueText(shownType_, value, Instruments[instrument()].Cutoff)));
}

// On activation the controls are read again from the song, which may have changed meanwhile. On
// deactivation the point is deselected, so arrow keys cannot move it afterwards.
void TIParamForm::Activated(bool active) {
    if (active) {
        ReleaseFocus();
        showNoteActions();
        RefreshEnvelopePage(3);
    } else {
        graph_->Manager().Selected = -1;
        DrawEnvelope(1);
    }
}

void TIParamForm::runMenuBelow(QMenu* menu, QWidget* button) {
    // Has to live until exec returns, which is when the menu has closed.
    const ActivationKeeper keeper(this);
    menu->exec(button->mapToGlobal(QPoint(0, button->height())));
}

void TIParamForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Looks at the first URL alone and accepts any local file; the extension is tested later, in
    // DropFile.
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void TIParamForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    DropFile(urls.first().toLocalFile());
}

void TIParamForm::DropFile(const QString& fileName) {
    const std::string file = fileName.toStdString();
    // The extension comes in upper case, so ".xi" and ".XI" are treated alike; other files are
    // ignored before anything is touched.
    const std::string ext = UpperExtension(file);
    if (ext != ".QVI" && ext != ".XI") return;
    // Number and mode are read once, so every step below works on the same instrument.
    const u8 n = instrument();
    const bool xm = xmMode();
    // As the instrument page's Load: the instrument's voices stop and its new notes wait for the load.
    LoadingInstrument.store(n);
    engineLink().stopInstrumentVoices(n);
    // This table counts from 0: instrument 1 has entry 0.
    InstrumentUsed[n - 1] = 1;
    if (ext == ".QVI")
        LoadInstrumentFile(file, n, xm);
    else
        LoadXIInstrument(file, n, xm);
    LoadingInstrument.store(0);
    // The load replaces the envelopes, so the tables derived from them are built anew.
    BuildEnvelopeTables(n, EnvTablesBoth);
    FillInstrumentList();
}

} // namespace qv2
