#include "stress_song.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/voices.h"

namespace qv2::bench {

namespace {

constexpr int Rows = 96; // 12 note rows: a whole number of cycles for 1 to 4 voices per track
constexpr int NoteEvery = 8;
constexpr int SampleKinds = 8;
constexpr u32 SampleFrames = 4096;
constexpr u8 VibratoCommand = 0x04;          // native vibrato: speed in the high byte, depth in the low byte
constexpr u16 VibratoParam = (24 << 8) | 64; // a cycle of about 43 ticks, a quarter of a semitone deep

// A looped 16-bit mono sample: a few harmonics, different for every kind.
void makeSample(int s) {
    SampleData[s].store(NewHarmonicSample(SampleFrames, s));
    TSampleHeader& h = SampleHeaders[s];
    h.Size = SampleFrames * 2;
    h.Rate = 22050 + 2757 * static_cast<u32>(s);
    h.BytesPerSample = 2;
    h.Channels = 1;
    h.BytesPerFrame = 2;
    h.Frames = SampleFrames;
    h.LoopType = LoopForward;
    h.LoopStart = 0;
    h.LoopEnd = SampleFrames;
    h.Volume = 0x8000;
    h.Panning = static_cast<s8>(16 * s - 60);
    h.BaseNote = 49;
}

// Notes keep sounding behind newer ones (continue); a note of the same pitch cuts its older copy, so a
// track that cycles through k pitches keeps exactly k voices sounding (and one fading for 64 samples).
void makeInstrument(int i, int sample) {
    InstrumentUsed[i - 1] = 1;
    InstrumentSlots[i][0].Sample = static_cast<u8>(sample);
    InstrumentSlots[i][0].Volume = 128;
    std::memset(Instruments[i].NoteMap, 0, sizeof Instruments[i].NoteMap);
    Instruments[i].NewNoteAction = 1 | (1 << 8) | (0 << 12);
}

} // namespace

s8* NewHarmonicSample(u32 frames, int kind) {
    s8* data = AllocSampleData(u64{frames} * 2);
    if (data == nullptr) return nullptr;
    for (u32 i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * i / frames;
        double x = 0;
        for (int h = 1; h <= 3 + kind % 4; ++h) x += std::sin(phase * h * (1 + kind % 3)) / h;
        const auto v = static_cast<s16>(std::lround(std::clamp(x * 0.5, -1.0, 1.0) * 32000));
        std::memcpy(data + 2 * u64{i}, &v, 2);
    }
    return data;
}

bool BuildStressSong(int voices, double seconds, StressSong& song) {
    if (voices < 1 || voices > MaxSongTracks * VoicesPerTrack) return false;
    const int tracks = std::min(voices, MaxSongTracks);
    NumTracks = static_cast<u16>(tracks);
    Polyphony = 1;
    for (int s = 0; s < SampleKinds; ++s) {
        makeSample(s);
        makeInstrument(s + 1, s);
    }
    NumSamples = SampleKinds;
    NumInstruments = SampleKinds;

    // Pattern 1 starts the voices (a note on each of the first rows), pattern 0 repeats after it.
    for (int p : {0, 1}) {
        PatternData[p] = PatternData[p] != nullptr ? PatternData[p] : AllocPatternBlock();
        PatternRows[p] = Rows;
    }
    for (int t = 0; t < tracks; ++t) {
        // Voices spread over the tracks: at most 4 per track, the first tracks taking the remainder. A track
        // with k voices cycles through k pitches, each note cutting the older note of its pitch.
        const int perTrack = voices / tracks + (t < voices % tracks ? 1 : 0);
        TrackSettings[t].Volume = static_cast<u16>(std::max(2048, 65535 / (voices / 4 + 1)));
        for (int p : {1, 0}) {
            const bool starter = p == 1;
            // The starter's notes end where the repeating pattern's cycle begins.
            int n = starter ? (perTrack - (Rows / NoteEvery - 1) % perTrack) % perTrack : 0;
            for (int row = 0; row < Rows; ++row) {
                TPatternCell* c = NativeCell(PatternData[p], row, t);
                c->Effect = VibratoCommand;
                c->Param = VibratoParam;
                if (row % NoteEvery != 0 && !(starter && row < perTrack)) continue;
                c->Note = static_cast<u8>(37 + 5 * (n % perTrack) + t % 7);
                c->Instrument = static_cast<u8>(1 + (t + n) % SampleKinds);
                ++n;
            }
        }
    }

    const double patternSeconds =
        static_cast<double>(Rows) * Speed.load() * SamplesPerTick.load() / std::max<u32>(MixFreq, 1);
    const int positions = std::clamp(static_cast<int>(std::ceil(seconds / patternSeconds)), 1, 256);
    std::memset(OrderList, 0, sizeof OrderList);
    OrderList[0] = 1;
    SongLength = static_cast<u16>(positions);
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = static_cast<u16>(positions - 1);
    song = {voices, seconds, positions, tracks};
    return true;
}

} // namespace qv2::bench
