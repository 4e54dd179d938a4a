// The Envelopes page: the type buttons, the graph with its flags, point indexes and labels, and the
// envelope menu (load, save, copy, paste, scale).
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config_state.h"
#include "core/envelope_indexes.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/io/file_activity.h"
#include "formats/native/envelope_file.h"
#include "formats/samples/sample_registry_link.h"
#include "ui/main/header/up_down.h"
#include "ui/main/input/activation.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/windows/instrument_editor/editor_controls.h"
#include "ui/windows/instrument_editor/envelope_graph.h"
#include "ui/windows/instrument_editor/value_controls.h"

namespace qv2 {

namespace {

// Edits the shown envelope in place: the check boxes, the index fields and the graph's hooks all
// work on what ShownEnvelope() returns, and a change to a point, an index or the sustain and loop
// flags is followed by rebuildTables. buildEnvelopePage needs popup5_ to exist already, and
// connectGraph needs the graph_ made there. A change of type goes through
// SelectEnvelopeOfInstrument, which hands the graph its pointer and lets RefreshEnvelopePage work
// from then on. The Scale tool runs inside the graph and reports its result through a hook.
constexpr int MsgLoadEnvelope = 46;
constexpr int MsgSaveEnvelope = 47;

// Integer promotion makes ~flag an int, so the result is cast back to a byte. Clearing 4 in 5
// gives 5 & ~4 = 1; the other flags stay as they are.
void setFlag(TEnvelope& e, u8 flag, bool on) {
    e.Flags = static_cast<u8>(on ? (e.Flags | flag) : (e.Flags & ~flag));
}

// The title is an index into Msg. Load and save share the filter and the folder, so each dialog
// opens where the last one ended; only the save adds a name.
FileChoice envelopeChoice(int title) {
    FileChoice c;
    c.title = Msg[title];
    c.filter = FileFilters[FilterEnvelope];
    c.folder = LastInstrumentFolder.str();
    return c;
}

} // namespace

void TIParamForm::buildEnvelopePage() {
    QVBoxLayout* page = AddPage(c_->pages, c_->envelopes, "envelopepage", Tr("Enveloppes", "Envelopes"));

    auto* top = new QHBoxLayout;
    page->addLayout(top);
    c_->types = new QButtonGroup(this); // owned by the window
    const QString captions[4] = {QStringLiteral("Vol."), QStringLiteral("Pan."), Tr("Hauteur", "Pitch"),
                                 Tr("Filtre", "Filter")};
    const char* names[4] = {"evolb", "epanb", "epitchb", "efilterb"};
    // The button ids 0 to 3 are the envelope types themselves: ShowEnvelopeType takes them
    // unchanged and typeButtons is indexed by them, so the captions and names must stay in that
    // order.
    for (int t = 0; t < 4; ++t) {
        auto* b = Named(new QToolButton, names[t]);
        b->setText(captions[t]);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(44);
        c_->types->addButton(b, t);
        c_->typeButtons[static_cast<std::size_t>(t)] = b;
        top->addWidget(b);
    }
    c_->typeButtons[EnvPitch]->setEnabled(false); // the pitch envelope is kept, not edited
    // idClicked comes from a click and not from setChecked, so ShowEnvelopeType can check the
    // button itself without being called again.
    connect(c_->types, &QButtonGroup::idClicked, this, [this](int t) { ShowEnvelopeType(t); });
    top->addSpacing(12);
    c_->envelopeOn = Named(new QCheckBox(Tr("Active", "Enabled")), "ec");
    top->addWidget(c_->envelopeOn);
    top->addStretch(1);
    c_->zoom = Named(new QCheckBox(QStringLiteral("Zoom")), "ezoomc");
    top->addWidget(c_->zoom);
    c_->options = Named(new QToolButton, "eoptions");
    c_->options->setText(QStringLiteral("Options"));
    c_->options->setArrowType(Qt::DownArrow);
    c_->options->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c_->options->setFocusPolicy(Qt::NoFocus);
    top->addWidget(c_->options);
    connect(c_->options, &QToolButton::clicked, this, [this] { runMenuBelow(popup5_, c_->options); });

    graph_ = new EnvelopeGraph(c_->envelopes); // owned by the page
    page->addWidget(graph_, 0, Qt::AlignHCenter);

    auto* bottom = new QGridLayout;
    page->addLayout(bottom);
    c_->sustainOn = Named(new QCheckBox(QStringLiteral("Sustain :")), "esustc");
    c_->loopOn = Named(new QCheckBox(Tr("Boucle :", "Loop :")), "eloopc");
    // The envelope is looked up at each call, because the handlers below outlive the instrument
    // and type shown now; a pointer taken here would go on editing the first one.
    const auto env = [this] { return &ShownEnvelope(); };
    // The three fields start with an empty range of 0..0; RefreshEnvelopePage gives them their
    // real one from the point count.
    c_->sustain = new UpDownField(this, "esustt", "esusts", {0, 0, 0},
                                  [this](int v) { writeIndex(&TEnvelope::SustainPoint, v); });
    c_->loopStart = new UpDownField(this, "eloopst", "eloopss", {0, 0, 0},
                                    [this](int v) { writeIndex(&TEnvelope::LoopStart, v); });
    c_->loopEnd = new UpDownField(this, "eloopet", "eloopes", {0, 0, 0},
                                  [this](int v) { writeIndex(&TEnvelope::LoopEnd, v); });
    for (UpDownField* f : {c_->sustain, c_->loopStart, c_->loopEnd}) {
        // The clamp reads PointCount each time it runs, so a typed index follows points that were
        // inserted or deleted since.
        f->setClamp([env](int v) { return ClampPointIndex(v, env()->PointCount); });
        f->edit()->setFixedWidth(32);
        // Two digits are enough for 16 points, whose indexes end at 15.
        f->edit()->setMaxLength(2);
    }
    bottom->addWidget(c_->sustainOn, 0, 0);
    bottom->addWidget(c_->sustain->field(), 0, 1);
    bottom->setColumnMinimumWidth(2, 16);
    bottom->addWidget(c_->loopOn, 0, 3);
    bottom->addWidget(c_->loopStart->field(), 0, 4);
    bottom->addWidget(c_->loopEnd->field(), 0, 5);
    bottom->setColumnStretch(6, 1);
    c_->ex = Named(new QLabel, "ex");
    c_->ey = Named(new QLabel, "ey");
    for (QLabel* l : {c_->ex, c_->ey}) {
        l->setMinimumWidth(52);
        l->setFixedHeight(c_->sustain->edit()->sizeHint().height());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    bottom->addWidget(c_->ex, 0, 7);
    bottom->addWidget(c_->ey, 0, 8);
    page->addStretch(1);

    connect(c_->envelopeOn, &QCheckBox::toggled, this, [this, env](bool on) {
        setFlag(*env(), EnvOn, on);
        DrawEnvelope(1);
    });
    // One loop serves both boxes. The flag is copied to f because a C++17 lambda cannot capture a
    // structured binding, and by value because the handler outlives the loop.
    for (const auto& [box, flag] : {std::pair{c_->sustainOn, EnvSustain}, std::pair{c_->loopOn, EnvLoop}}) {
        const u8 f = flag;
        connect(box, &QCheckBox::toggled, this, [this, env, f](bool on) {
            setFlag(*env(), f, on);
            rebuildTables();
            DrawEnvelope(1);
        });
    }
    // A tick made while the tool runs is not lost: the box keeps its state, and the graph can ask
    // for it through the zoomBox hook.
    connect(c_->zoom, &QCheckBox::toggled, this, [this](bool on) {
        if (graph_->ScaleActive()) return; // the tool keeps the whole range until it ends
        graph_->SetZoom(on);
        DrawEnvelope(1);
    });
    // The states are worked out each time the menu opens, so no edit has to keep them up to date.
    // A running Scale tool disables all three, as the envelope and the frame would otherwise
    // change under each other.
    connect(popup5_, &QMenu::aboutToShow, this, [this] {
        const bool free = !graph_->ScaleActive();
        c_->copy->setEnabled(free && ShownEnvelope().PointCount > 0);
        c_->scale->setEnabled(free && ShownEnvelope().PointCount > 0);
        c_->paste->setEnabled(free && clipboard_.PointCount > 0);
    });
}

// Must run after buildEnvelopePage. In the hooks for inserted, deleted and scaled points the order
// matters: the envelope takes over the manager's new count first, then the tables are built from
// it, then the page sets its index ranges by it. Mask 1 is enough there, as these edits leave the
// check boxes alone.
void TIParamForm::connectGraph() {
    EnvelopeGraph::Hooks& h = graph_->hooks;
    const auto count = [this] { return graph_->Manager().Count; };
    h.pressed = [this] { ReleaseFocus(); };
    h.inserted = [this, count](int index) {
        PointInserted(ShownEnvelope(), index, count());
        rebuildTables();
        RefreshEnvelopePage(1);
    };
    h.deleted = [this, count](int index) {
        PointDeleted(ShownEnvelope(), index, count());
        rebuildTables();
        RefreshEnvelopePage(1);
    };
    // Rebuilding waits for the button to go up, so these hooks do not rebuild the tables at every
    // step of a drag.
    h.released = [this] { rebuildTables(); };
    h.scaled = [this, count] {
        SetPointCount(ShownEnvelope(), count());
        rebuildTables();
        RefreshEnvelopePage(1);
    };
    h.pointer = [this](int tick, int value) { showPointer(tick, value); };
    h.windowWidth = [this] { return frameGeometry().width(); };
    h.zoomBox = [this] { return c_->zoom->isChecked(); };
}

// The graph keeps a pointer to the envelope, so this must run again whenever the instrument or the
// type changes, or the mouse would go on editing the earlier one.
void TIParamForm::SelectEnvelopeOfInstrument() {
    graph_->ShowEnvelope(&ShownEnvelope(), shownType_);
    envelopeShown_ = true;
}

// A type outside volume to filter is ignored. shownType_ is set before the graph is given its
// envelope, and the selection is dropped because its index belongs to the points of the envelope
// left behind.
void TIParamForm::ShowEnvelopeType(int type) {
    if (type < EnvVolume || type > EnvFilter) return;
    shownType_ = type;
    c_->typeButtons[static_cast<std::size_t>(type)]->setChecked(true);
    graph_->Manager().Selected = -1;
    SelectEnvelopeOfInstrument();
    RefreshEnvelopePage(3);
}

// The mask picks what is shown: bit 2 the flags, with the fade-out and vibrato fields of the
// General page, bit 1 the point indexes and their ranges, 3 both. The graph is drawn for any mask.
// Nothing happens until SelectEnvelopeOfInstrument has run once.
void TIParamForm::RefreshEnvelopePage(int mask) {
    if (!envelopeShown_) return;
    const TInstrument& ins = Instruments[instrument()];
    const TEnvelope& e = ShownEnvelope();
    if ((mask & 2) != 0) {
        c_->fade->show(ins.FadeOut);
        c_->vibratoRate->show(ins.VibratoRate);
        c_->vibratoDepth->show(ins.VibratoDepth);
        c_->vibratoSweep->show(ins.VibratoSweep);
        SetCheckedBlocked(c_->envelopeOn, (e.Flags & EnvOn) != 0);
        SetCheckedBlocked(c_->sustainOn, (e.Flags & EnvSustain) != 0);
        SetCheckedBlocked(c_->loopOn, (e.Flags & EnvLoop) != 0);
    }
    if ((mask & 1) != 0) {
        // The count is capped so that a larger PointCount cannot offer an index past the last
        // possible point.
        const int count = std::min<int>(e.PointCount, MaxEnvelopePoints);
        const bool points = count > 0;
        // The loop ends limit each other so that the start stays below the end. With 5 points,
        // LoopStart 1 and LoopEnd 3, sustain gets 0..4, the start 0..2 and the end 2..4. With
        // LoopStart 4 the inner min gives the end 4..4 instead of an inverted 5..4.
        c_->sustain->setRange(0, std::max(count - 1, 0));
        c_->loopStart->setRange(0, std::max(e.LoopEnd - 1, 0));
        c_->loopEnd->setRange(std::min(e.LoopStart + 1, std::max(count - 1, 0)), std::max(count - 1, 0));
        c_->sustain->show(points ? e.SustainPoint : 0);
        c_->loopStart->show(points ? e.LoopStart : 0);
        c_->loopEnd->show(points ? e.LoopEnd : 0);
        for (UpDownField* f : {c_->sustain, c_->loopStart, c_->loopEnd}) f->setEnabled(points);
    }
    DrawEnvelope(1);
}

// The member pointer tells which index is written. Moving one loop end also moves the limit of the
// other: with 8 points, a start of 3 leaves 4..7 for the end. Ranges are changed only on the
// opposite field, never on the one being edited.
void TIParamForm::writeIndex(u8 TEnvelope::*field, int value) {
    TEnvelope& e = ShownEnvelope();
    e.*field = static_cast<u8>(value);
    const int last = std::max(e.PointCount - 1, 0);
    if (field == &TEnvelope::LoopStart) c_->loopEnd->setRange(std::min(value + 1, last), last);
    if (field == &TEnvelope::LoopEnd) c_->loopStart->setRange(0, std::max(value - 1, 0));
    rebuildTables();
    DrawEnvelope(1);
}

// The builder's argument is one above the type: volume 0 is passed as 1, filter 3 as 4.
void TIParamForm::rebuildTables() const {
    BuildEnvelopeTables(instrument(), static_cast<u8>(shownType_ + 1));
}

void TIParamForm::DrawEnvelope(int fill) {
    graph_->Draw(fill);
}

void TIParamForm::LoadEnvelope() {
    std::optional<std::string> file;
    {
        // The braces end the keeper when the dialog closes, before the file is read.
        const ActivationKeeper keeper(this);
        file = services().prompter->openFile(envelopeChoice(MsgLoadEnvelope));
    }
    if (!file || file->empty()) return;
    // The folder is remembered before loading, so the next dialog starts there whatever becomes of
    // the file. The selection goes too, since the loaded envelope may have fewer points.
    LastInstrumentFolder.assign(FolderOf(*file));
    graph_->Manager().Selected = -1;
    LoadEnvelopeFile(*file, instrument(), static_cast<u8>(shownType_), EnvelopeTargetInstrument);
}

void TIParamForm::SaveEnvelope() {
    FileChoice c = envelopeChoice(MsgSaveEnvelope);
    c.name = std::string(Msg[MsgUntitled]) + ".qve";
    std::optional<std::string> answer;
    {
        const ActivationKeeper keeper(this);
        answer = services().prompter->saveFile(c);
    }
    if (!answer || answer->empty()) return;
    std::string name = *answer;
    LastInstrumentFolder.assign(FolderOf(name));
    // The extension is compared in upper case, so "lead.QVE" is kept as typed, while "lead"
    // becomes "lead.qve" and "lead.txt" becomes "lead.txt.qve".
    if (UpperExtension(name) != ".QVE") name += ".qve";
    SaveEnvelopeFile(name, instrument(), static_cast<u8>(shownType_), EnvelopeTargetInstrument);
}

// The whole envelope is taken, flags and indexes included, but not its type, so a volume envelope
// can be pasted as a panning one.
void TIParamForm::CopyEnvelope() {
    clipboard_ = ShownEnvelope();
}

// The conditions of the menu are checked again here. The flags arrive with the points, hence the
// refresh with mask 3.
void TIParamForm::PasteEnvelope() {
    if (clipboard_.PointCount == 0 || graph_->ScaleActive()) return;
    ShownEnvelope() = clipboard_;
    graph_->Manager().Selected = -1;
    if (shownType_ == EnvVolume) BuildEnvelopeTables(instrument(), EnvTablesVolume);
    if (shownType_ == EnvPanning) BuildEnvelopeTables(instrument(), EnvTablesPanning);
    RefreshEnvelopePage(3);
}

// StartScale may still refuse, for a single point or points all at one value, and its answer is
// not needed: an applied scale comes back through the scaled hook.
void TIParamForm::ScaleEnvelope() {
    if (ShownEnvelope().PointCount > 0) graph_->StartScale();
}

} // namespace qv2
