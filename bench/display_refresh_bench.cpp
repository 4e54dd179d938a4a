// One refresh of the live displays while following playback, with the windows' own code on the offscreen
// platform: the logo area's track scopes of 32 native tracks in mode 3 with fading (fade, numbers, marks, one
// trace per track, the hot spot) and the time box advancing a row (refresh steps 1 and 4). A second case adds
// painting both into the window's backing image. The instrument editor's live display (refresh step 7) with
// all 32 tracks x 4 voices playing the current instrument is measured alone and within the whole refresh.
// Goal: at most 0.3 ms per refresh (measured, not asserted).
// The About box's step (8): one frame of its trace from a master buffer of noise, alone and with the box's
// picture updated. Goal: at most 20 µs a frame (measured, not asserted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <vector>

#include "bench/window_bench_main.h"
#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/mix_buffers.h"
#include "engine/voices.h"
#include "ui/main/displays/logo_area.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/program/resources_init.h"
#include "ui/windows/about/about_form.h"
#include "ui/windows/about/logic/about_wave.h"
#include "ui/windows/instrument_editor/instrument_editor.h"

namespace qv2 {
namespace {

constexpr int Tracks = 32;
constexpr u32 RingFrames = 44100 / 1024 * 1024; // an effect ring of whole buffers

// Playing a song of 32 tracks into effect rings full of noise that spans the cells' height; every fifth track
// muted, every seventh armed.
struct Playing {
    std::vector<std::vector<s32>> rings =
        std::vector<std::vector<s32>>(Tracks, std::vector<s32>(2 * RingFrames));
    LogoArea logo;
    TimeBox time;
    u32 pos = 0;

    Playing() {
        InitSongModel();
        NumTracks = Tracks;
        PatternRows[0] = 64;
        for (int t = 0; t < Tracks; ++t) {
            std::vector<s32>& r = rings[static_cast<std::size_t>(t)];
            for (std::size_t i = 0; i < r.size(); ++i)
                r[i] = static_cast<s32>((i * 2654435761u + static_cast<u32>(t)) >> 9) - (1 << 22);
            TrackBuffers[t] = r.data();
            TrackEffectRingLength[t] = RingFrames;
            TrackAudible[t] = t % 5 == 0 ? 0 : 1;
            TrackArmed[t] = t % 7 == 0 ? 1 : 0;
        }
        SoundEnabled = 1;
        PlayState = PlaySong;
        LogoArea::Fade = true;
        logo.SetDisplayMode(3);
    }
    ~Playing() {
        for (int t = 0; t < Tracks; ++t) {
            TrackBuffers[t] = nullptr;
            TrackEffectRingLength[t] = 0;
        }
        SoundEnabled = 0;
        PlayState = PlayStopped;
        ClearModule(ClearAll);
    }
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

    // The renderer's progress between two refreshes: a buffer further, the next row.
    void advance() {
        pos = (pos + 1024) % RingFrames;
        for (int t = 0; t < Tracks; ++t) TrackScopePos[t].store(pos);
        PlayRow.store(static_cast<u16>((PlayRow.load() + 1) % 64));
    }
    void refresh() {
        logo.DrawScopes();
        time.UpdateTime();
    }
};

void BM_DisplayRefresh(benchmark::State& state) {
    Playing p;
    for (auto _ : state) {
        p.advance();
        p.refresh();
        benchmark::DoNotOptimize(p.logo.image().constBits());
    }
}
BENCHMARK(BM_DisplayRefresh)->Unit(benchmark::kMicrosecond);

void BM_DisplayRefreshAndPaint(benchmark::State& state) {
    Playing p;
    QImage backing(p.logo.width() + p.time.width(), p.logo.height(), QImage::Format_RGB32);
    for (auto _ : state) {
        p.advance();
        p.refresh();
        p.logo.render(&backing);
        p.time.render(&backing, QPoint(p.logo.width(), 0));
        benchmark::DoNotOptimize(backing.constBits());
    }
}
BENCHMARK(BM_DisplayRefreshAndPaint)->Unit(benchmark::kMicrosecond);

// The instrument editor shown on the Envelopes page of instrument 1, its volume and panning envelopes on,
// while every voice of 32 tracks plays it: notes move over the keyboard, some released, the envelope
// positions advance a tick a refresh.
struct EditorPlaying {
    QWidget main;
    TIParamForm editor{&main};
    std::vector<s8> data = std::vector<s8>(64);
    u32 tick = 0;

    EditorPlaying() {
        CurInstrument = 1;
        for (int type : {EnvVolume, EnvPanning}) {
            TEnvelope& e = InstrumentEnvelopes[1][type];
            e.Flags = EnvOn;
            e.PointCount = 3;
            e.Points[1] = {100, 50};
            e.Points[2] = {300, 10};
        }
        editor.UpdateInstrumentParams();
        editor.ShowEnvelopeType(EnvVolume);
        editor.show();
    }
    ~EditorPlaying() {
        for (TTrackVoices& t : TrackVoices) t = {};
    }
    EditorPlaying(const EditorPlaying&) = delete;
    EditorPlaying& operator=(const EditorPlaying&) = delete;

    void advance() {
        ++tick;
        for (int t = 0; t < Tracks; ++t) {
            for (int v = 0; v < VoicesPerTrack; ++v) {
                TVoice& x = TrackVoices[t].Voices[v];
                x.Data = data.data();
                x.Instrument = 1;
                x.Note = static_cast<u8>(1 + (t * 3 + v * 12 + tick / 8) % 96);
                x.Flags = ((t + v + tick / 16) % 4 == 0) ? VoiceKeyReleased : 0;
                x.VolumeEnvPos = x.PanningEnvPos =
                    static_cast<u16>((tick + static_cast<u32>(t * 7 + v)) % 324);
            }
        }
    }
};

void BM_InstrumentLiveDisplay(benchmark::State& state) {
    Playing p;
    EditorPlaying e;
    for (auto _ : state) {
        e.advance();
        e.editor.UpdateLiveDisplay();
        benchmark::DoNotOptimize(e.editor.Live().PlayingNotes.data());
    }
}
BENCHMARK(BM_InstrumentLiveDisplay)->Unit(benchmark::kMicrosecond);

void BM_DisplayRefreshWithInstrumentEditor(benchmark::State& state) {
    Playing p;
    EditorPlaying e;
    for (auto _ : state) {
        p.advance();
        e.advance();
        p.refresh();
        e.editor.UpdateLiveDisplay();
        benchmark::DoNotOptimize(p.logo.image().constBits());
    }
}
BENCHMARK(BM_DisplayRefreshWithInstrumentEditor)->Unit(benchmark::kMicrosecond);

// A master buffer of 1,024 frames of noise that spans the trace's columns.
std::vector<s32> NoiseMaster() {
    std::vector<s32> m(2 * 1024);
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<s32>((i * 2654435761u) >> 8) - (1 << 23);
    return m;
}

void BM_AboutFrame(benchmark::State& state) {
    const std::vector<s32> master = NoiseMaster();
    AboutWave wave;
    s32 phase = 0;
    for (auto _ : state) {
        AboutWaveFrame(wave, phase, {true, master.data(), 1024});
        benchmark::DoNotOptimize(wave.pixels.data());
    }
}
BENCHMARK(BM_AboutFrame)->Unit(benchmark::kMicrosecond);

void BM_AboutBoxFrame(benchmark::State& state) {
    std::vector<s32> master = NoiseMaster();
    MasterBuffer = master.data();
    FramesPerBuffer = 1024;
    SoundEnabled = 1;
    {
        TAboutForm box(nullptr);
        for (auto _ : state) {
            box.Frame();
            benchmark::DoNotOptimize(box.Picture().constBits());
        }
    }
    SoundEnabled = 0;
    MasterBuffer = nullptr;
    FramesPerBuffer = 0;
}
BENCHMARK(BM_AboutBoxFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv2

int main(int argc, char** argv) {
    return qv2::bench::RunWindowBenchmarks(argc, argv);
}
