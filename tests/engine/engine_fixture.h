// A new song with the real engine behind the song core, an open pretend output (its buffers allocated, no
// device), scripted services and a simulated clock. Helpers build samples, instruments and pattern cells and
// render through RenderAudio exactly as a render context does. Every test starts from the program's start
// state (support/start_state.h).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/engine_link_install.h"
#include "engine/mix_buffers.h"
#include "engine/notices.h"
#include "engine/render_audio.h"
#include "engine/render_state.h"
#include "engine/voices.h"
#include "support/pretend_output.h"
#include "support/recording_hooks.h"
#include "support/scripted_prompter.h"

namespace qv2::test {

struct TickPos {
    int position, row, tick;
    bool operator==(const TickPos&) const = default;
};

class EngineTest : public ::testing::Test {
protected:
    ScriptedPrompter prompter;
    RecordingHooks hooks;
    SimClock clock;
    ScopedServices services{&prompter, &hooks, &clock};

    void SetUp() override {
        InitSongModel();
        InstallEngineLink();
        UsePretendOutput();
        hooks.clear();
    }
    void TearDown() override {
        ClearModule(ClearAll);
        FreeSampleData(SampleData[PreviewSample].exchange(nullptr));
        FreeMixBuffers();
        ResetEngineLink();
        SoundEnabled.store(0);
    }

    // Buffers for `framesPerBuffer` frames per output buffer, 16-bit stereo unless told otherwise.
    void OpenOutput(u32 framesPerBuffer = 1000, u8 bytesPerSample = 2, u8 channels = 2) {
        OutputBytesPerSample = bytesPerSample;
        OutputChannels = channels;
        WaveBufferBytes = framesPerBuffer * bytesPerSample * channels;
        ASSERT_TRUE(AllocMixBuffers());
        SoundEnabled.store(1);
    }

    // Renders `frames` frames in calls of `perCall` frames, each into the next part of one output block.
    std::vector<u8> Render(u32 frames, u32 perCall) {
        const u32 frameBytes = u32{OutputBytesPerSample} * OutputChannels;
        std::vector<u8> out(u64{frames} * frameBytes + 16, 0xEE);
        for (u32 done = 0; done < frames; done += perCall) {
            const u32 n = std::min(perCall, frames - done);
            BufferFrames.store(n);
            WaveBufferPtrs[0] = out.data() + u64{done} * frameBytes;
            OutputBufferIndex = 0;
            RenderAudio();
        }
        WaveBufferPtrs[0] = nullptr;
        out.resize(u64{frames} * frameBytes);
        return out;
    }
    // 16-bit output as samples (left, right, ...).
    std::vector<s16> Render16(u32 frames, u32 perCall = 1000) {
        const std::vector<u8> bytes = Render(frames, perCall);
        std::vector<s16> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }

    // A native 16-bit mono bank sample.
    void MakeSample(int s, const std::vector<s16>& data, u32 rate = 44100, u8 loopType = 0, u32 loopStart = 0,
                    u32 loopEnd = 0) {
        const auto frames = static_cast<u32>(data.size());
        s8* block = AllocSampleData(frames * 2u);
        std::memcpy(block, data.data(), frames * 2u);
        FreeSampleData(SampleData[s].exchange(block));
        TSampleHeader& h = SampleHeaders[s];
        h.Size = frames * 2;
        h.Rate = rate;
        h.BytesPerSample = 2;
        h.Channels = 1;
        h.BytesPerFrame = 2;
        h.Frames = frames;
        h.LoopType = loopType;
        h.LoopStart = loopStart;
        h.LoopEnd = loopEnd;
        h.Volume = 0x8000;
        h.Panning = 0;
        h.BaseNote = 49;
    }
    // A constant 16-bit sample, looped forward over its whole length.
    void MakeLoopedSample(int s, s16 value, u32 frames = 64) {
        MakeSample(s, std::vector<s16>(frames, value), 44100, LoopForward, 0, frames);
    }

    // A native instrument whose every note plays bank sample `sample` through slot 0.
    void MakeInstrument(int i, int sample) {
        InstrumentUsed[i - 1] = 1;
        InstrumentSlots[i][0].Sample = static_cast<u8>(sample);
        InstrumentSlots[i][0].Volume = 128;
        std::memset(Instruments[i].NoteMap, 0, sizeof Instruments[i].NoteMap);
    }

    static TPatternCell& Cell(int pattern, int row, int track) {
        if (PatternData[pattern] == nullptr) PatternData[pattern] = AllocPatternBlock();
        return *NativeCell(PatternData[pattern], row, track);
    }
    static void Note(int pattern, int row, int track, u8 note, u8 instrument, u8 volume = 0) {
        TPatternCell& c = Cell(pattern, row, track);
        c.Note = note;
        c.Instrument = instrument;
        c.Volume = volume;
    }

    // Plays from the order list's position 0 in `mode`.
    static void Play(u8 mode) {
        CurPosition = 0;
        CurPattern = OrderList[0];
        CurDrumPattern = DrumOrderList[0];
        StartPlay(mode);
    }

    static TVoice& Voice(int track, int index = 0) { return TrackVoices[track].Voices[index]; }
    // The voice records are packed: their pointer and real fields may be misaligned, so checks read copies.
    template <typename T>
    static T val(T field) {
        return field;
    }

    using TickPos = test::TickPos;
    // Renders `ticks` ticks one render call each, noting before each where the player stands: the
    // (position, row, tick) that the call plays.
    std::vector<TickPos> TraceTicks(int ticks) {
        std::vector<TickPos> trace;
        for (int i = 0; i < ticks; ++i) {
            trace.push_back({PlayPosition.load(), PlayRow.load(), PlayTick.load()});
            Render(SamplesPerTick.load(), SamplesPerTick.load());
        }
        return trace;
    }
    // The tick length in frames, set directly (tests of sequencing want short ticks).
    static void SetTick(u32 frames, u16 speed) {
        SamplesPerTick.store(frames);
        Speed.store(speed);
    }
};

} // namespace qv2::test
