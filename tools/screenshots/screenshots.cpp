// Development tool: the real start-up, under Xvfb, with a registry of its own; a native and an XM song it
// writes itself; every state worth looking at saved as a PNG.
//   qv2_screenshots <fr|en> <folder>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_state.h"
#include "core/instrument_slots.h"
#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/track_fx/track_effects.h"
#include "formats/modules/module_loader.h"
#include "formats/modules/xm_module.h"
#include "formats/modules/xm_sample_export.h"
#include "formats/native/qv2_module.h"
#include "platform/audio/alsa_audio.h"
#include "platform/midi/alsa_midi.h"
#include "tools/screenshots/shots.h"
#include "ui/main/main_form.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/pattern/pattern_editor_install.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/pattern/preview_form.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/program/make_windows.h"
#include "ui/main/program/program_session.h"
#include "ui/main/ui_entries.h"
#include "ui/main/widgets/envelope_view.h"
#include "ui/main/widgets/piano_view.h"

namespace qv2 {
namespace {

using shots::Save;
using shots::SaveBox;

void SaveMenus(TQV2Form& form, const QString& state) {
    for (QMenu* menu : form.menuBar()->findChildren<QMenu*>()) {
        if (menu->objectName().isEmpty() || menu->actions().isEmpty()) continue;
        menu->popup(form.mapToGlobal(QPoint(40, 40)));
        Save(*menu, state + QStringLiteral("-menu-") + menu->objectName());
        menu->hide();
    }
}

// A short 16-bit sound of each kind: a falling sine (kick), noise (snare), a saw (bass), two detuned sines
// (pad) and a square (lead), the last three looped.
std::vector<s16> DemoWave(int kind, int frames) {
    std::vector<s16> wave(static_cast<std::size_t>(frames));
    u32 noise = 12345;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / 44100.0;
        const double decay = kind < 2 ? std::exp(-t * 9.0) : 1.0;
        double v = 0;
        switch (kind) {
        case 0: v = std::sin(2 * M_PI * (50 + 120 * std::exp(-t * 30)) * t); break;
        case 1:
            noise = noise * 1103515245u + 12345u;
            v = static_cast<double>((noise >> 16) & 0x7FFF) / 16384.0 - 1.0;
            break;
        case 2: v = 2 * std::fmod(t * 110, 1.0) - 1; break;
        case 3: v = 0.5 * (std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 221.5 * t)); break;
        default: v = std::fmod(t * 440, 1.0) < 0.5 ? 0.6 : -0.6; break;
        }
        wave[static_cast<std::size_t>(i)] = static_cast<s16>(v * decay * 24000);
    }
    return wave;
}

// Instrument i's sound as a sample block: its frame count and whether it loops.
struct DemoSound {
    s8* block;
    int frames;
    bool looped;
};
DemoSound MakeDemoSound(int i) {
    const bool looped = i > 2;
    const int frames = looped ? 44100 / 4 : 44100 / 2;
    const std::vector<s16> wave = DemoWave(i - 1, frames);
    s8* block = AllocSampleData(wave.size() * 2);
    std::memcpy(block, wave.data(), wave.size() * 2);
    return {block, frames, looped};
}

// Native instrument i plays bank sample i (every note through slot 0), a sound of its kind.
void FillNativeSamples(const char* const names[], int count) {
    for (int i = 1; i <= count; ++i) {
        const auto [block, frames, looped] = MakeDemoSound(i);
        FreeSampleData(SampleData[i].exchange(block));
        TSampleHeader& h = SampleHeaders[i];
        h.Size = static_cast<u32>(frames * 2);
        h.Rate = 44100;
        h.BytesPerSample = 2;
        h.Channels = 1;
        h.BytesPerFrame = 2;
        h.Frames = static_cast<u32>(frames);
        h.LoopType = looped ? LoopForward : LoopNone;
        h.LoopStart = 0;
        h.LoopEnd = looped ? static_cast<u32>(frames) : 0;
        h.Volume = 0x8000;
        h.BaseNote = 49;
        SampleNames[i].assign(names[i - 1]);
        GrowSlots(static_cast<u8>(i), 0);
        InstrumentSlots[i][0].Sample = static_cast<u8>(i);
        InstrumentSlots[i][0].Volume = 128;
        std::memset(Instruments[i].NoteMap, 0, sizeof Instruments[i].NoteMap);
    }
}

// XM instrument i holds one sample, a sound of its kind.
void FillXMSamples(const char* const names[], int count) {
    for (int i = 1; i <= count; ++i) {
        const auto [block, frames, looped] = MakeDemoSound(i);
        FreeSampleData(XMSampleData[i][0].exchange(block));
        TXMSampleHeader& h = XMSampleHeaders[i][0];
        h.Size = static_cast<u32>(frames * 2);
        h.Frames = static_cast<u32>(frames);
        h.LoopStart = 0;
        h.LoopEnd = looped ? static_cast<u32>(frames) : 0;
        h.LoopType = looped ? LoopForward : LoopNone;
        h.Volume = 64;
        h.Rate = 44100;
        h.BytesPerSample = 2;
        h.Channels = 1;
        h.BytesPerFrame = 2;
        ConvertSampleForXM(i, 0); // 8363 Hz, the rate in the tuning, as the XM writer wants it
        XMSampleNames[i][0].assign(names[i - 1]);
        Instruments[i].SlotCount = 1;
        std::memset(Instruments[i].NoteMap, 0, sizeof Instruments[i].NoteMap);
    }
}

// Songs of a few patterns with five named instruments, used (so the instrument list shows them); the native
// song's instruments play sounds.
void FillSong(const char* title, int patterns) {
    ModuleTitle = title;
    for (int p = 1; p < patterns; ++p)
        if (PatternData[p] == nullptr) PatternData[p] = AllocPatternBlock();
    NumPatterns = static_cast<u16>(patterns);
    SongLength = static_cast<u16>(patterns + 2);
    for (int i = 0; i < SongLength; ++i) OrderList[i] = static_cast<u8>(i % patterns);
    const char* const names[] = {"Kick", "Snare", "Bass", "Pad", "Lead"};
    for (int i = 0; i < 5; ++i) {
        SetInstrumentName(static_cast<u8>(i + 1), ModuleMode == 1, names[i]);
        InstrumentUsed[i] = 1;
    }
    NumInstruments = 5;
    if (ModuleMode == 0)
        FillNativeSamples(names, 5);
    else
        FillXMSamples(names, 5);
}

// A few bars of notes, volumes and effects in pattern 0, in the current mode's layout.
void FillPattern() {
    const bool xm = ModuleMode == 1;
    for (int r = 0; r < 64; ++r) {
        for (int t = 0; t < 4; ++t) {
            if ((r + t) % (t + 2) != 0) continue;
            u8* c = PatternCellAt(0, r, t);
            c[0] = static_cast<u8>(25 + (r * 5 + t * 7) % 36);
            c[1] = static_cast<u8>(1 + t);
            c[2] = static_cast<u8>(r % 8 == 0 ? 0x50 : 0);
            if (xm) {
                c[3] = static_cast<u8>(r % 16 == 4 ? 0x0A : 0);
                c[4] = static_cast<u8>(r % 16 == 4 ? 0x04 : 0);
            } else {
                c[4] = static_cast<u8>(r % 16 == 4 ? 0x03 : 0);
                c[5] = static_cast<u8>(r % 16 == 4 ? 0x20 : 0);
                if (r % 12 == 6) c[3] = 0x80;
            }
        }
    }
    PatternCellAt(0, 10, 1)[0] = NoteKeyOff;
}

// The pattern editor's states: cursor, selection, muted and armed tracks, popups, hidden columns.
void SavePatternStates(TQV2Form& form, const QString& mode) {
    TPatternForm& editor = *PatternEditor();
    Display[DispTrackNumbering] = 1; // the track headers, with a muted and an armed track
    editor.ResizeView();
    CursorRow = 12;
    CursorTrack = 1;
    CursorColumn = ModuleMode == 1 ? 3 : 7;
    TrackSettings[2].On = 0;
    TrackAudible[2] = 0;
    TrackArmed[3] = 1;
    editor.RepaintTrackHeaders();
    editor.Display().SetSelectionStart(0, 14);
    editor.Display().SetSelectionEnd(0, 14, 19, 1);
    editor.RedrawView();
    Save(form, QStringLiteral("pattern-docked-") + mode);
    editor.TrackPopup().popup(form.mapToGlobal(QPoint(200, 400)));
    Save(editor.TrackPopup(), QStringLiteral("pattern-track-popup-") + mode);
    if (ModuleMode == 0) {
        // The track-effect submenu of track 0, its effect processing on and Stereo Delay chosen.
        TrackEffectEnabled[0] = 1;
        SetTrackEffect(0, 2);
        editor.TrackEffectMenu().popup(form.mapToGlobal(QPoint(360, 420)));
        Save(editor.TrackEffectMenu(), QStringLiteral("pattern-track-effect-menu"));
        editor.TrackEffectMenu().hide();
    }
    editor.TrackPopup().hide();
    editor.OpenColumnPopup();
    if (TPreviewForm* popup = editor.ColumnPopup()) {
        popup->ClickAt(ModuleMode == 1 ? 50 : 70);
        Save(*popup, QStringLiteral("pattern-column-popup-") + mode);
        popup->close();
    }
    Save(form, QStringLiteral("pattern-hidden-columns-") + mode);
    ColumnVisible[0] = ColumnVisible[1] = ColumnVisible[2] = 1;
    editor.ResizeView();
    form.Dock(false);
    form.PatternWindowFrame().resize(900, 420);
    Save(form.PatternWindowFrame(), QStringLiteral("pattern-window-") + mode);
    form.Dock(true);
    if (ModuleMode == 0) {
        editor.EffectPopup().popup(form.mapToGlobal(QPoint(200, 400)));
        Save(editor.EffectPopup(), QStringLiteral("pattern-effect-popup"));
        editor.EffectPopup().hide();
    }
}

// The instrument and sample pages (the sample page of the mode), their popups, and the logo area in its four
// modes.
void SavePanels(TQV2Form& form, const QString& state) {
    auto* panels = dynamic_cast<InstrumentPanels*>(form.findChild<QWidget*>(QStringLiteral("panels")));
    if (!panels) return;
    for (int i = 1; i <= 5; ++i) InstrumentUsed[i - 1] = 1;
    FillInstrumentList();
    CurInstrument = 2;
    if (ModuleMode == 1) {
        XMSampleHeaders[2][0].Size = 1000;
        XMSampleHeaders[2][0].Volume = 48;
        XMSampleHeaders[2][0].Panning = 96;
        XMSampleHeaders[2][0].FineTune = -12;
        XMSampleNames[2][0].assign("snare.wav");
    } else {
        CurSample = 1;
        SampleHeaders[1].Volume = 0x6000;
        SampleHeaders[1].Panning = 24;
        SampleHeaders[1].Rate = 44100;
        SampleHeaders[1].Frames = 88200;
        SampleHeaders[1].BeatLength = 22050;
        SampleNames[1].assign("snare.wav");
    }
    ui().instrumentNumberChanged();
    ui().sampleNumberChanged();
    panels->showPage(InstrumentPanels::InstrumentPage);
    Save(form.Page(), state + QStringLiteral("-page-instrument"));
    panels->showSamplePage();
    Save(form.Page(), state + QStringLiteral("-page-sample"));
    panels->showPage(InstrumentPanels::InstrumentPage);
    panels->refreshProcessingPopup(); // filled as it opens
    QMenu* const menus[] = {panels->instrumentListPopup(), panels->instrumentLoadPopup(),
                            panels->instrumentPagePopup(), panels->samplePagePopup(),
                            panels->processingPopup()};
    for (QMenu* menu : menus) {
        if (menu->actions().isEmpty()) continue;
        menu->popup(form.mapToGlobal(QPoint(420, 80)));
        Save(*menu, state + QStringLiteral("-popup-") + menu->objectName());
        menu->hide();
    }
    TrackAudible[1] = 0;
    TrackArmed[2] = 1;
    for (int mode = 0; mode < 4; ++mode) {
        Entries().panels->SetDisplayMode(mode);
        Entries().panels->DisplayStep1();
        Entries().panels->DisplayStep4();
        Save(form.LogoArea(), state + QStringLiteral("-logo-mode") + QString::number(mode));
    }
    TrackAudible[1] = 1;
    TrackArmed[2] = 0;
    Entries().panels->SetDisplayMode(0);
}

// An envelope view and a piano in a host window of their own.
void SaveWidgets() {
    std::vector<TEnvelopePoint> points(16);
    EnvelopeManager m;
    m.Points = points.data();
    m.Capacity = 16;
    m.SetMaxY(64);
    m.SetXRange(120);
    for (auto [x, y] : {std::pair{0, 0}, {8, 64}, {20, 40}, {60, 36}, {100, 0}})
        m.AddPoint(static_cast<u16>(x), static_cast<u16>(y));
    m.Selected = 2;
    QWidget host;
    host.setWindowTitle(QStringLiteral("Envelope and piano"));
    auto* layout = new QVBoxLayout(&host);
    auto* envelope = new EnvelopeView(m);
    envelope->setFixedSize(404, 140);
    layout->addWidget(envelope);
    auto* piano = new PianoView(DefaultPianoPictures(), 8 * 63);
    piano->keyboard().IsMarkedA = [](int n) { return n == 49 || n == 52; };
    piano->keyboard().IsMarkedB = [](int n) { return n == 56; };
    piano->redrawAll();
    layout->addWidget(piano);
    host.show();
    m.FrameRight = 100;
    m.FrameTop = 60;
    m.FrameBottom = 4;
    envelope->toggleScaleFrame();
    piano->keyboard().MouseMove(KeyX(61) + 3, 40, false);
    Save(host, QStringLiteral("widgets-envelope-piano"));
}

int Run(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool english = std::string(argv[1]) == "en";
    shots::SetOutput(QString::fromLocal8Bit(argv[2]), english ? QStringLiteral("en") : QStringLiteral("fr"));
    shots::CloseStrayBoxes();

    // The configuration this run starts from. Empty settings get the first settings of the language chosen
    // here (the language is Setup's choice, read from them at start).
    Language = english ? 1 : 0;
    ReadConfiguration();
    Language = english ? 1 : 0;
    FieldAssign(OutputDeviceName, "null");
    // The states are stills of a stopped song; playback has states of its own.
    Options[OptPlayAfterLoad] = 0;
    SaveConfiguration();
    CloseConfigurationKeys();

    audio::AlsaAudio alsa;
    midi::AlsaMidi alsaMidi(alsa.clock());
    ProgramSession session({&alsa, &alsaMidi});
    TQV2Form& form = session.Form();
    session.Show({});
    Save(form, QStringLiteral("start"));
    // The states below reach each window directly: they are made now, after the main window, as a first use
    // makes them.
    MakeEveryWindow();

    // The demo songs live in a folder of this run's own, removed at its end.
    const QTemporaryDir songs(QDir::tempPath() + QStringLiteral("/qv2-screenshots-XXXXXX"));
    if (!songs.isValid()) {
        std::fprintf(stderr, "screenshots: no temporary folder\n");
        return 1;
    }
    const QString tmp = songs.path();
    const std::string native = (tmp + QStringLiteral("/Demo song.qv2")).toStdString();
    const std::string xm = (tmp + QStringLiteral("/Chip tune.xm")).toStdString();
    FillSong("Demo song", 4);
    FillPattern();
    DrumsEnabled = 1;
    SaveQV2Module(native);
    ModuleMode = 1;
    ClearModule(ClearAll);
    FillSong("Chip tune", 3);
    FillPattern();
    ExportXMModule(xm);

    LoadModule(native);
    Save(form, QStringLiteral("docked-native"));
    SaveMenus(form, QStringLiteral("native"));
    SavePanels(form, QStringLiteral("native"));
    form.Page2().setCurrentWidget(&form.TransposePage());
    Save(form.Page2(), QStringLiteral("transpose-page"));
    form.Page2().setCurrentWidget(&form.OrderPage());
    LoadModule(xm);
    Save(form, QStringLiteral("docked-xm"));
    SaveMenus(form, QStringLiteral("xm"));
    SavePanels(form, QStringLiteral("xm"));
    SaveWidgets();
    form.Dock(false);
    Save(form, QStringLiteral("compact-xm"));
    Save(form.PatternWindowFrame(), QStringLiteral("compact-pattern-window"));
    LoadModule(native);
    Save(form, QStringLiteral("compact-native"));
    form.Dock(true);
    SavePatternStates(form, QStringLiteral("native"));
    LoadModule(xm);
    SavePatternStates(form, QStringLiteral("xm"));
    LoadModule(native);

    // The tool windows' and dialogs' states, each from its own file.
    shots::Context context{form, native, xm, english};
    shots::RunAll(context);
    LoadModule(native);

    SaveBox(QStringLiteral("box-quit"), [&] { form.AskToEnd(); });
    SaveBox(QStringLiteral("box-new"), [&] { form.New(0); });
    SaveBox(QStringLiteral("box-too-long"), [&] { prompter().error(MsgWith(18, std::string(300, 'x'))); });
    SaveBox(QStringLiteral("box-reload"),
            [&] { prompter().askYesNo(MsgWith(42, "/home/user/samples/kick.wav")); });
    SaveBox(QStringLiteral("dialog-open"), [&] { form.Open(); });
    SaveBox(QStringLiteral("dialog-save-as"), [&] { form.SaveAs(); });
    return 0;
}

} // namespace
} // namespace qv2

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qv2_screenshots <fr|en> <folder>\n");
        return 2;
    }
    return qv2::Run(argc, argv);
}
