// The render's output does not depend on how it is cut: buffers of 5292, 1000, 37 and 1 frames, calls
// shorter or longer than the master buffer, give the same bytes for a song that uses every path the tick
// start and the chunks share state through (polyphony, new-note actions, envelopes, fade-out, auto-vibrato,
// loops of both kinds, 8- and 16-bit mono and stereo, routing, drums, the preview, volume and panning
// columns).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/track_fx/track_effects.h"
#include "engine/voice_control.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

class InvarianceTest : public test::EngineTest {
protected:
    // A sample of any format, its values from a few sines.
    static void makeSample(int s, u8 bytes, u8 channels, u32 frames, u8 loopType, u32 loopStart,
                           u32 loopEnd) {
        const u32 size = frames * bytes * channels;
        s8* data = AllocSampleData(size);
        for (u32 i = 0; i < frames * channels; ++i) {
            const double x = std::sin(i * (0.05 + 0.01 * s)) * 0.8 + std::sin(i * 0.31) * 0.15;
            if (bytes == 1) {
                data[i] = static_cast<s8>(std::lround(x * 127));
            } else {
                const auto v = static_cast<s16>(std::lround(x * 32767));
                std::memcpy(data + 2 * i, &v, 2);
            }
        }
        FreeSampleData(SampleData[s].exchange(data));
        TSampleHeader& h = SampleHeaders[s];
        h = TSampleHeader{};
        h.Size = size;
        h.Rate = 22050 + 4000 * static_cast<u32>(s);
        h.BytesPerSample = bytes;
        h.Channels = channels;
        h.BytesPerFrame = static_cast<u8>(bytes * channels);
        h.Frames = frames;
        h.LoopType = loopType;
        h.LoopStart = loopStart;
        h.LoopEnd = loopEnd;
        h.Volume = 0x6000;
        h.Panning = static_cast<s8>(-40 + 25 * s);
        h.BaseNote = 49;
    }
    static void envelope(int i, EnvelopeKind kind, u8 flags, std::initializer_list<TEnvelopePoint> points,
                         u8 sustain = 0) {
        TEnvelope& e = InstrumentEnvelopes[i][kind];
        e.Flags = flags;
        e.PointCount = static_cast<u8>(points.size());
        e.SustainPoint = sustain;
        int k = 0;
        for (const TEnvelopePoint& p : points) e.Points[k++] = p;
    }

    void buildSong() {
        NumTracks = 6;
        DrumsEnabled = 1;
        Polyphony = 1;
        makeSample(0, 2, 1, 1000, LoopForward, 200, 1000);
        makeSample(1, 2, 1, 300, LoopPingPong, 50, 250);
        makeSample(2, 2, 1, 500, LoopNone, 0, 0);
        makeSample(3, 1, 2, 700, LoopPingPong, 10, 690);
        makeSample(4, 2, 2, 400, LoopForward, 0, 400);
        makeSample(5, 1, 1, 300, LoopNone, 0, 0);
        MakeLoopedSample(PreviewSample, 9000, 37);
        for (int i = 1; i <= 5; ++i) MakeInstrument(i, i - 1);
        Instruments[1].NewNoteAction = 1;
        Instruments[1].FadeOut = 2000;
        Instruments[1].VibratoDepth = 20;
        Instruments[1].VibratoRate = 10;
        Instruments[1].VibratoSweep = 3;
        envelope(1, EnvVolume, EnvOn | EnvSustain, {{0, 64}, {10, 32}, {20, 48}}, 1);
        Instruments[2].NewNoteAction = 3;
        Instruments[2].FadeOut = 500;
        envelope(2, EnvPanning, EnvOn | EnvLoop, {{0, 0}, {30, 64}});
        InstrumentEnvelopes[2][EnvPanning].LoopEnd = 1;
        Instruments[3].NewNoteAction = 0x1100; // cut; duplicate check on the note, cut
        InstrumentSlots[4][0].Volume = 200;
        InstrumentSlots[4][0].FinePitch = 37;
        BuildEnvelopeTables(0, EnvTablesBoth);

        PatternRows[0] = 24;
        SongLength = 1;
        const u8 notes[] = {25, 37, 49, 61, 73, 44};
        for (int row = 0; row < 24; row += 2)
            for (int t = 0; t < 6; ++t)
                if ((row / 2 + t) % 3 != 0)
                    Note(0, row, t, notes[(row + t) % 6], static_cast<u8>(1 + (row + t) % 5));
        Note(0, 5, 0, NoteKeyOff, 0);
        Note(0, 7, 1, 0, 2);          // instrument only
        Cell(0, 9, 3).Volume = 0xA3;  // volume slide down
        Cell(0, 11, 4).Panning = 30;  // panning column
        Cell(0, 13, 5).Volume = 0x30; // set volume
        Note(0, 15, 2, 50, 0);        // note without instrument
        TrackSettings[2].Output = 4;  // routed
        TrackSettings[5].Volume = 50000;
        DrumPatternRows[0] = 8;
        DrumPatternData[0] = AllocDrumPatternBlock();
        DrumSamples[0] = 5;
        DrumSamples[1] = 3;
        *DrumCell(DrumPatternData[0], 0, 0) = {0x80, 128, 0, 0};
        *DrumCell(DrumPatternData[0], 2, 1) = {0x82, 90, 20, 0};
        *DrumCell(DrumPatternData[0], 4, 0) = {0x81, 200, -50, 0};
    }

    // The six built-in effects on the song tracks (delays well below the smallest ring's cap), an envelope on
    // the Filter's cutoff, and a second pattern whose automation switches track 5 from Distortion to Flange.
    static constexpr u8 EffectOfTrack[6] = {1, 2, 3, 4, 5, 6};
    void addTrackEffects() {
        FxInitRegistry();
        FilterLength = 48;
        FxInitFirWindow();
        for (int t = 0; t < 6; ++t) TrackEffectEnabled[t] = 1;
        SavedEffectParams[0][1][0] = 3;  // 1851 frames
        SavedEffectParams[1][2][0] = 5;  // 3085 frames
        SavedEffectParams[1][2][4] = 20; // a fast LFO
        SavedEffectParams[1][2][5] = 127;
        SavedEffectParams[3][4][0] = 300;
        SavedEffectParams[3][4][5] = 127;
        SavedEffectParams[4][5][5] = 100;
        SavedEffectParams[4][5][4] = 7;
        SavedEffectParams[2][3][0] = 2; // band-pass
        AutomationData[0][2] = AllocAutomationBlock();
        AutomationEffect[0][2] = 3;
        AutomationMask[0][2] = 2;
        TAutomationEnvelope& cutoff = AutomationData[0][2]->Slots[1];
        cutoff.PointCount = 2;
        cutoff.Points[0] = {2, 500};
        cutoff.Points[1] = {20, 9000};
        SongLength = 2;
        OrderList[1] = 1;
        PatternRows[1] = 16;
        Note(1, 0, 5, 49, 3);
        AutomationData[1][5] = AllocAutomationBlock();
        AutomationEffect[1][5] = 4;
        AutomationMask[1][5] = 1;
        AutomationData[1][5]->Slots[0].PointCount = 1;
        AutomationData[1][5]->Slots[0].Points[0] = {0, 40};
        for (int t = 0; t < 6; ++t) AutomationEffect[1][t] = t == 5 ? 4 : EffectOfTrack[t];
    }

    std::vector<u8> render(u32 framesPerBuffer, u32 perCall, u32 frames) {
        StopPlay();
        FreeMixBuffers();
        // Each render starts every effect afresh (the Analog Filter's state otherwise lives on).
        std::memset(AnalogFilterStates, 0, sizeof AnalogFilterStates);
        if (TrackEffectEnabled[0])
            for (int t = 0; t < 6; ++t) SwitchTrackEffect(static_cast<u8>(t), EffectOfTrack[t], true);
        OpenOutput(framesPerBuffer);
        SetTick(617, 5);
        Play(PlaySong);
        PushLiveNote({3, PreviewNote, 0, 0x70, {}});
        return Render(frames, perCall);
    }

    void expectSameOutputForEveryCut() {
        constexpr u32 frames = 24 * 5 * 617 + 5000; // the pattern once and into the next
        const std::vector<u8> reference = render(5292, 5292, frames);
        int loud = 0;
        for (std::size_t i = 0; i < reference.size(); i += 2)
            loud += std::abs(reference[i] | reference[i + 1] << 8) > 0;
        ASSERT_GT(loud, static_cast<int>(frames)); // most samples are sounding

        const std::pair<u32, u32> cuts[] = {{1000, 1000}, {37, 37}, {1, 1}, {5292, 37}, {1000, 5292}};
        for (const auto& [fpb, call] : cuts) {
            const std::vector<u8> out = render(fpb, call, frames);
            ASSERT_EQ(out.size(), reference.size());
            std::size_t first = 0;
            while (first < out.size() && out[first] == reference[first]) ++first;
            EXPECT_EQ(first, out.size()) << "buffers of " << fpb << ", calls of " << call
                                         << ": first difference at frame " << first / 4;
        }
    }
};

TEST_F(InvarianceTest, BufferLengthAndCallLengthDoNotChangeTheOutput) {
    buildSong();
    expectSameOutputForEveryCut();
}

TEST_F(InvarianceTest, TrackEffectsDoNotChangeThatEither) {
    buildSong();
    addTrackEffects();
    expectSameOutputForEveryCut();
    EXPECT_EQ(TrackSettings[5].EffectSlot, 4); // the second pattern switched the effect
}

} // namespace
} // namespace qv2
