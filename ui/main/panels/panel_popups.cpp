// The popups of the pages: the instrument list's, the Load button's drop-down, the pages' own, and the
// sample editor's processing menu; and the Sample menu's commands of the mode.
#include <QMenu>

#include "core/engine_link.h"
#include "core/panel_rules.h"
#include "core/song_state.h"
#include "engine/sample_fx/sample_functions.h"
#include "formats/samples/sample_commands.h"
#include "formats/samples/sample_current.h"
#include "ui/main/panels/instrument_panels.h"

namespace qv2 {

namespace {

// Looks the instrument up at each call, so a menu item acts on the instrument current when it is
// chosen. The index is held to 255: a CurInstrument of 300 would use entry 255. The reference lets
// callers change the flags in place.
TPlayFlags& currentFlags() {
    return InstrumentPlayFlags[std::min<int>(CurInstrument, 255)];
}

void applyInstrumentFlags() {
    engineLink().applyInstrumentMuteSolo();
}

// The built-in processing items, tags 0..5.
struct ProcessingItem {
    const char* french;
    const char* english;
};
// The position in this table is the tag: entry 1, Reverse, runs the function registered under tag
// 1. Reordering the entries would put captions on the wrong functions.
constexpr ProcessingItem ProcessingItems[] = {
    {"Normaliser", "Normalize"},  {"Renverser", "Reverse"},        {"Fondu en début", "Fade In"},
    {"Fondu en fin", "Fade Out"}, {"Rééchantilloner", "Resample"}, {"Délai", "Delay"},
};

} // namespace

// The mode is read when the command runs, so the same menu items serve both kinds of module
// without being connected again.
void InstrumentPanels::loadSample() {
    if (ModuleMode != 0)
        LoadXMSampleCommand();
    else
        LoadSamplesCommand(0);
}

void InstrumentPanels::saveSample() {
    SaveSampleCommand();
}

void InstrumentPanels::copySample(WaveClipboard& clipboard) {
    CopySampleCommand(clipboard);
}

void InstrumentPanels::pasteSample(const WaveClipboard& clipboard) {
    PasteSampleCommand(clipboard);
}

// Run once to make the menus, which this widget owns as their parent. Items read the current
// instrument and mode when chosen, so a change of either needs no rebuilding; only the check marks
// and the processing items are renewed, each time their menu opens.
void InstrumentPanels::buildPopups() {
    ipopup_ = new QMenu(this);
    ipopup_->setObjectName(QStringLiteral("ipopup"));
    ipopup_->addAction(Tr("Charger un(des) échantillon(s)...", "Load sample(s)..."),
                       [] { LoadSamplesIntoInstrumentCommand(); });
    QAction* solo = ipopup_->addAction(QStringLiteral("Solo"), [] {
        // Flips the flag between 0 and 1. Every change of the flags here is followed by
        // applyInstrumentFlags, which passes it to the engine.
        currentFlags().Solo ^= 1;
        applyInstrumentFlags();
    });
    QAction* on = ipopup_->addAction(QStringLiteral("On"), [] {
        currentFlags().On ^= 1;
        applyInstrumentFlags();
    });
    solo->setCheckable(true);
    on->setCheckable(true);
    ipopup_->addAction(Tr("Tout un-solo", "Unsolo All"), [] {
        // Starts at 1 because instruments are numbered from 1. Only Solo is cleared; an instrument
        // switched off stays off.
        for (int i = 1; i <= MaxInstruments; ++i) InstrumentPlayFlags[i].Solo = 0;
        applyInstrumentFlags();
    });
    ipopup_->addAction(Tr("Tout actif", "Enable All"), [] {
        for (int i = 1; i <= MaxInstruments; ++i) InstrumentPlayFlags[i].On = 1;
        applyInstrumentFlags();
    });
    // Qt flips a checkable item's mark by itself when it is clicked, and the current instrument
    // may have changed since, so the marks are set from the flags before each opening.
    connect(ipopup_, &QMenu::aboutToShow, this, [solo, on] {
        solo->setChecked(currentFlags().Solo != 0);
        on->setChecked(currentFlags().On != 0);
    });

    iloadpopup_ = new QMenu(this);
    iloadpopup_->setObjectName(QStringLiteral("iloadpopup"));
    QAction* replace =
        iloadpopup_->addAction(Tr("Remplacer par...", "Replace by..."), [] { LoadInstrumentCommand(false); });
    iloadpopup_->setDefaultAction(replace);
    iloadpopup_->addAction(Tr("Charger un nouvel instrument...", "Load a new instrument..."),
                           [] { LoadInstrumentCommand(true); });
    iloadpopup_->addAction(Tr("Charger un(des) échantillon(s)...", "Load sample(s)..."),
                           [] { LoadSamplesIntoInstrumentCommand(); });

    popup3_ = new QMenu(this);
    popup3_->setObjectName(QStringLiteral("popup3"));
    popup3_->addAction(Tr("Charger...", "Load..."), [this] { loadSample(); });
    popup3_->addAction(Tr("Sauver...", "Save..."), [this] { saveSample(); });

    popup4_ = new QMenu(this);
    popup4_->setObjectName(QStringLiteral("popup4"));
    popup4_->addAction(Tr("Charger...", "Load..."), [this] { loadSample(); });
    popup4_->addAction(Tr("Sauver...", "Save..."), [this] { saveSample(); });
    popup4_->addAction(Tr("&Enregistrer...", "&Record..."), [this] { links.openRecorder(); });

    fxpopup_ = new QMenu(this);
    fxpopup_->setObjectName(QStringLiteral("fxpopup"));
    connect(fxpopup_, &QMenu::aboutToShow, this, [this] { refreshProcessingPopup(); });
}

// The range is tested before the table is read, so a tag such as -1 gives nullptr. An entry
// without a Proc counts as unregistered.
const TSampleFunction* RegisteredSampleFunction(int tag) {
    if (tag < 0 || tag >= SampleFunctionsPerGroup) return nullptr;
    const TSampleFunction& f = SampleFunctions[tag];
    return f.Proc != nullptr ? &f : nullptr;
}

// Rebuilds the menu from nothing, as functions or extension items may have changed since it last
// opened. The enabling pass comes last so that it covers both kinds of item.
void InstrumentPanels::refreshProcessingPopup() {
    fxpopup_->clear();
    const auto add = [this](const QString& text, int tag) {
        QAction* a = fxpopup_->addAction(text, this, [this, tag] { runProcessing(tag); });
        // The enabling pass below reads the tag back from here. The item's place in the menu would
        // not do, since unregistered functions leave no gap.
        a->setData(tag);
        return a;
    };
    for (int tag = 0; tag < static_cast<int>(std::size(ProcessingItems)); ++tag)
        if (links.sampleFunction(tag) != nullptr)
            add(Tr(ProcessingItems[tag].french, ProcessingItems[tag].english), tag);
    for (const ProcessingExtensionItem& item : links.extensionProcessingItems())
        add(QString::fromStdString(item.caption), item.tag);
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    // With no current sample the items are judged as for one channel.
    const u8 channels = t ? ShapeOf(*t).channels : 1;
    for (QAction* a : fxpopup_->actions()) {
        const TSampleFunction* f = links.sampleFunction(a->data().toInt());
        // An extension item whose tag has no function is judged with flags 0; choosing it does
        // nothing, because runProcessing looks the tag up again.
        a->setEnabled(SampleFunctionEnabled(f != nullptr ? f->Flags : 0, channels));
    }
}

void InstrumentPanels::runProcessing(int tag) {
    const TSampleFunction* f = links.sampleFunction(tag);
    // The function is looked up at the moment of running, not when the menu was filled. If the
    // command returns false, nothing is shown again.
    if (f == nullptr || !ProcessSampleCommand(f->Proc, static_cast<u32>(tag))) return;
    // Resample and Delay may change the rate, length and loop: the page and the sample editor show them.
    if (ModuleMode != 0)
        showXMSample();
    else
        showSample();
    links.updateSampleParams();
}

} // namespace qv2
