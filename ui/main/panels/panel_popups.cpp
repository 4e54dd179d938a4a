// The popups of the pages: the instrument list's, the Load button's drop-down, the pages' own, and the
// sample editor's processing menu; and the Sample menu's commands of the mode.
#include <QMenu>

#include "core/engine_link.h"
#include "core/panel_rules.h"
#include "core/song_state.h"
#include "formats/samples/sample_commands.h"
#include "formats/samples/sample_current.h"
#include "ui/main/panels/instrument_panels.h"

namespace qv2 {

namespace {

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
constexpr ProcessingItem ProcessingItems[] = {
    {"Normaliser", "Normalize"},  {"Renverser", "Reverse"},        {"Fondu en début", "Fade In"},
    {"Fondu en fin", "Fade Out"}, {"Rééchantilloner", "Resample"}, {"Délai", "Delay"},
};

} // namespace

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

void InstrumentPanels::buildPopups() {
    ipopup_ = new QMenu(this);
    ipopup_->setObjectName(QStringLiteral("ipopup"));
    ipopup_->addAction(Tr("Charger un(des) échantillon(s)...", "Load sample(s)..."),
                       [] { LoadSamplesIntoInstrumentCommand(); });
    QAction* solo = ipopup_->addAction(QStringLiteral("Solo"), [] {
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
        for (int i = 1; i <= MaxInstruments; ++i) InstrumentPlayFlags[i].Solo = 0;
        applyInstrumentFlags();
    });
    ipopup_->addAction(Tr("Tout actif", "Enable All"), [] {
        for (int i = 1; i <= MaxInstruments; ++i) InstrumentPlayFlags[i].On = 1;
        applyInstrumentFlags();
    });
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
    setProcessingItems({});
}

void InstrumentPanels::setProcessingItems(const std::vector<std::pair<int, std::string>>& extensionItems) {
    fxpopup_->clear();
    for (int tag = 0; tag < static_cast<int>(std::size(ProcessingItems)); ++tag) {
        const std::optional<SampleFunctionEntry> entry = links.sampleFunction(tag);
        if (!entry) continue;
        QAction* a = fxpopup_->addAction(Tr(ProcessingItems[tag].french, ProcessingItems[tag].english));
        a->setData(tag);
        const SampleFunctionEntry e = *entry;
        connect(a, &QAction::triggered, this, [this, e, tag] {
            ProcessSampleCommand(e.routine, static_cast<u32>(tag));
            links.updateSampleParams();
        });
    }
    for (const auto& [group, text] : extensionItems) {
        QAction* a = fxpopup_->addAction(QString::fromStdString(text));
        a->setData(group * 64);
    }
    disconnect(fxpopup_, &QMenu::aboutToShow, this, nullptr);
    connect(fxpopup_, &QMenu::aboutToShow, this, [this] {
        const std::optional<SampleTarget> t = CurrentSampleTarget();
        const u8 channels = t ? ShapeOf(*t).channels : 1;
        for (QAction* a : fxpopup_->actions()) {
            const int tag = a->data().toInt();
            if (tag >= 64) continue;
            const std::optional<SampleFunctionEntry> e = links.sampleFunction(tag);
            a->setEnabled(e && SampleFunctionEnabled(e->flags, channels));
        }
    });
}

} // namespace qv2
