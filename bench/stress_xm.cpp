#include "stress_xm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/modules/xm_module.h"
#include "stress_song.h"

namespace qv2::bench {

namespace {

constexpr int Rows = 64;
constexpr int NoteEvery = 8;
constexpr int Instruments8 = 8;
constexpr u32 SampleFrames = 4096;
constexpr u8 Vibrato = 0x04; // FastTracker vibrato: speed in the high nibble, depth in the low one
constexpr u8 VibratoParam = 0x46;
constexpr double RowSeconds = 6 * 882 / 44100.0; // speed 6 at 125 BPM

// Instrument i (1..8): one looped 16-bit sample of a few harmonics at 8363 Hz, a volume envelope held at its
// sustain point, a fade-out.
void makeInstrument(int i) {
    const int k = i - 1;
    XMSampleData[i][0].store(NewHarmonicSample(SampleFrames, k));
    TXMSampleHeader& h = XMSampleHeaders[i][0];
    h = TXMSampleHeader{};
    h.Size = SampleFrames * 2;
    h.LoopStart = 0;
    h.LoopEnd = SampleFrames;
    h.LoopType = LoopForward;
    h.Volume = 48;
    h.Panning = static_cast<u8>(32 + 24 * k);
    h.RelativeNote = static_cast<s8>(12 + k);
    h.Rate = 8363;
    h.Frames = SampleFrames;
    h.BytesPerSample = 2;
    h.Channels = 1;
    h.BytesPerFrame = 2;
    XMSampleNames[i][0] = "Stress";

    InstrumentNames[i] = "Stress " + std::to_string(i);
    InstrumentUsed[i - 1] = 1;
    TInstrument& ins = Instruments[i];
    ins.SlotCount = 1;
    std::memset(ins.NoteMap, 0, sizeof ins.NoteMap);
    ins.FadeOut = 512;
    TEnvelope& vol = InstrumentEnvelopes[i][EnvVolume];
    vol = TEnvelope{};
    vol.Flags = EnvOn | EnvSustain;
    vol.PointCount = 3;
    vol.SustainPoint = 1;
    vol.Points[0] = {0, 64};
    vol.Points[1] = {8, 40};
    vol.Points[2] = {40, 0};
}

} // namespace

bool WriteStressXM(int channels, double seconds, const std::string& fileName) {
    if (channels < 1 || channels > MaxSongTracks) return false;
    ModuleMode = 1;
    ClearModule(ClearAll);
    ModuleMode = 1;
    NumTracks = static_cast<u16>(channels);
    ModuleTitle = "Stress " + std::to_string(channels) + " channels";
    for (int i = 1; i <= Instruments8; ++i) makeInstrument(i);

    // Two patterns: every channel starts a note on its first row and every 8 rows after (the channels
    // staggered), with a vibrato on every row between the notes.
    for (int p = 0; p < 2; ++p) {
        PatternData[p] = PatternData[p] != nullptr ? PatternData[p] : AllocPatternBlock();
        PatternRows[p] = Rows;
        for (int t = 0; t < channels; ++t) {
            for (int row = 0; row < Rows; ++row) {
                TXMPatternCell* c = XMCell(PatternData[p], row, t);
                c->Effect = Vibrato;
                c->Param = VibratoParam;
                const bool first = p == 0 && row == 0;
                if (!first && (row + t) % NoteEvery != 0) continue;
                c->Note = static_cast<u8>(25 + (5 * t + 7 * (row / NoteEvery) + 3 * p) % 36);
                c->Instrument = static_cast<u8>(1 + (t + row / NoteEvery) % Instruments8);
                c->Volume = static_cast<u8>(0x10 + 32 + (t % 4) * 8);
            }
        }
    }
    const int positions = std::clamp(static_cast<int>(std::ceil(seconds / (Rows * RowSeconds))), 1, 256);
    for (int pos = 0; pos < positions; ++pos) OrderList[pos] = static_cast<u8>(pos % 2);
    SongLength = static_cast<u16>(positions);
    const bool saved = ExportXMModule(fileName);
    ClearModule(ClearAll);
    return saved;
}

} // namespace qv2::bench
