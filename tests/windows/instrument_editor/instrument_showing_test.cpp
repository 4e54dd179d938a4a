// Showing an instrument writes nothing to the song: values outside a control's range stay as stored until
// the user changes that control, and browsing every instrument of real modules, in the editor and in the
// main window's instrument page, leaves the song as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/panel_rules.h"
#include "formats/modules/module_loader.h"
#include "instrument_editor_fixture.h"
#include "support/corpus.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

using test::EditorTest;

template <class T>
void append(std::vector<char>& out, const T& table) {
    const char* p = reinterpret_cast<const char*>(&table);
    out.insert(out.end(), p, p + sizeof table);
}

// The instruments and samples of the song, byte for byte.
std::vector<char> songBytes() {
    std::vector<char> out;
    append(out, Instruments);
    append(out, InstrumentSlots);
    append(out, InstrumentEnvelopes);
    append(out, InstrumentNames);
    append(out, InstrumentUsed);
    append(out, NumInstruments);
    append(out, SampleHeaders);
    append(out, SampleNames);
    append(out, XMSampleHeaders);
    append(out, XMSampleNames);
    return out;
}

TEST_F(EditorTest, StoredValuesOutsideTheirRangesStayUntilTheirControlIsChanged) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "native" : "XM");
        ModuleMode = static_cast<u8>(mode);
        ed->ApplyModuleMode();
        TInstrument& ins = Instruments[Ins];
        ins = {};
        ins.FadeOut = 5760; // an imported fade-out above the control's 4096
        ins.VibratoRate = 200;
        ins.VibratoDepth = 128;
        ins.VibratoSweep = 255;
        ins.NewNoteAction = 0x0F07;
        ins.SynthFlags = 0xFFFF;
        ins.FilterType = 2;
        ins.Cutoff = 20000;
        ins.Resonance = 200;
        ins.Attack = 255;
        ins.Decay = 129;
        // 32 bytes, one that Windows-1252 leaves undefined among them.
        InstrumentNames[Ins] = "Strings \x81\xE9t\xE9 with a long tail  ";
        for (int type = EnvVolume; type <= EnvFilter; ++type) {
            TEnvelope& e = envelope(type);
            e = {};
            e.Flags = 0xFF;
            e.PointCount = type == EnvPanning ? 0 : 3;
            e.Points[1] = {20, 10};
            e.Points[2] = {40, 50};
            e.SustainPoint = 30;
            e.LoopStart = 9;
            e.LoopEnd = 2;
        }
        const std::vector<char> before = songBytes();

        // Shown on every page and for every envelope, the window activated, each edit entered and left.
        ed->UpdateInstrumentParams();
        activate();
        auto* pages = get<QTabWidget>("pages");
        for (int page = 0; page < pages->count(); ++page) pages->setCurrentIndex(page);
        for (int type : {EnvPanning, EnvFilter, EnvVolume}) {
            ed->ShowEnvelopeType(type);
            for (QLineEdit* edit : ed->findChildren<QLineEdit*>()) emit edit->editingFinished();
        }
        ed->RefreshSynthPage();
        EXPECT_TRUE(songBytes() == before) << "showing wrote to the song";

        struct Shown {
            const char* edit;
            const char* text;
        };
        for (const Shown& s : {Shown{"fadet", "5760"}, Shown{"vratet", "200"}, Shown{"vdeptht", "128"},
                               Shown{"vsweept", "255"}, Shown{"cutofft", "20000"}, Shown{"resot", "200"},
                               Shown{"attackt", "255"}, Shown{"decayt", "129"}, Shown{"esustt", "30"}})
            EXPECT_EQ(get<QLineEdit>(s.edit)->text().toStdString(), s.text) << s.edit;

        // A control the user changes writes its own value, clamped; the others keep theirs.
        get<QLineEdit>("vdeptht")->setText(QStringLiteral("99"));
        EXPECT_EQ(ins.VibratoDepth, 16);
        EXPECT_EQ(ins.FadeOut, 5760);
        EXPECT_EQ(ins.VibratoRate, 200);
        EXPECT_EQ(ins.Cutoff, 20000);
        EXPECT_EQ(envelope(EnvVolume).SustainPoint, 30);
    }
}

// The modules of a corpus folder with one of the extensions (every other one from the first or the second,
// when half is given): each instrument shown in the instrument editor and on the main window's instrument
// page leaves the song as it was, byte for byte.
class CorpusBrowsing : public EditorTest {
protected:
    void browse(const std::string& folder, std::initializer_list<const char*> extensions, int half = -1) {
        namespace fs = std::filesystem;
        const fs::path corpus = fs::path(QV2_CORPUS_DIR) / folder;
        if (!fs::is_directory(corpus)) GTEST_SKIP() << test::NoCorpusText();
        std::vector<fs::path> modules;
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(corpus)) {
            std::string ext = f.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char ch) { return std::tolower(ch); });
            for (const char* wanted : extensions)
                if (f.is_regular_file() && ext == wanted) modules.push_back(f.path());
        }
        std::sort(modules.begin(), modules.end());
        ASSERT_FALSE(modules.empty());
        // A module that asks for its message shows it in a modal window: closed as soon as it runs.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start(0);
        ed->show();
        std::size_t browsed = 0;
        for (std::size_t i = 0; i < modules.size(); ++i) {
            if (half >= 0 && static_cast<int>(i % 2) != half) continue;
            const fs::path& module = modules[i];
            SCOPED_TRACE(module.string());
            if (!LoadModule(module.string())) continue;
            const bool xm = ModuleMode != 0;
            const std::vector<char> before = songBytes();
            const int last = std::min<int>(NumInstruments + 1, InstrumentMax(xm));
            for (int n = 1; n <= last; ++n) {
                CurInstrument = static_cast<u16>(n);
                Entries().panels->InstrumentNumberChanged();
                CurInstrument = static_cast<u16>(n); // the page moves to a used one, the editor shows n
                ed->UpdateInstrumentParams();
                ed->ShowEnvelopeType(EnvPanning);
                ed->ShowEnvelopeType(EnvVolume);
                if (songBytes() != before) {
                    ADD_FAILURE() << "showing instrument " << n << " changed the song";
                    break;
                }
            }
            ++browsed;
        }
        EXPECT_GT(browsed, 0u) << "no module loaded";
    }
};

TEST_F(CorpusBrowsing, ImpulseModulesFirstHalf) {
    browse("playback/it", {".it"}, 0);
}

TEST_F(CorpusBrowsing, ImpulseModulesSecondHalf) {
    browse("playback/it", {".it"}, 1);
}

TEST_F(CorpusBrowsing, ExtendedModules) {
    browse("playback/xm", {".xm"});
}

TEST_F(CorpusBrowsing, DamagedModules) {
    browse("broken", {".it", ".xm"});
}

} // namespace
} // namespace qv2
