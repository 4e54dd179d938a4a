// The real audio output on the virtual back-end: devices, timers and the Player thread run in the simulated
// time of the fixture's clock, on the test's own thread, and everything the devices play is recorded. A song
// that sounds from its first row, and the same song rendered offline, to compare with what was played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/short_string.h"
#include "engine/midi/midi_input.h"
#include "engine/output/output_state.h"
#include "engine/output/sound_devices.h"
#include "engine/output/sound_output.h"
#include "engine/output/timer_proc.h"
#include "engine/render_entries.h"
#include "engine_fixture.h"
#include "platform/audio/virtual_audio.h"
#include "platform/midi/virtual_midi.h"

namespace qv2::test {

inline constexpr u32 TestBufferFrames = 2205; // 50 ms at 44100 Hz
inline constexpr u32 TestBufferBytes = TestBufferFrames * 4;
inline constexpr u32 TestBufferCount = 4;
inline constexpr u32 TestRingBytes = TestBufferBytes * TestBufferCount;

inline constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

enum class TestMode { WaveRing, WaveQueue, PlayCursor, WriteCursor };

// Frames rendered into the output since the counter was reset (every render piece that is converted).
inline std::atomic<u64> RenderedFrames{0};
inline void countRendered(s32*, u32 frames) {
    RenderedFrames += frames;
}

class OutputTest : public EngineTest {
protected:
    audio::VirtualAudio audio{clock};
    midi::VirtualMidi midi{clock};

    void SetUp() override {
        EngineTest::SetUp();
        InstallEngineLink(); // the real output behind play control, not the fixture's pretend one
        SetSoundBackends(&audio, &midi);
        MixFreq = 44100;
        OutputBytesPerSample = 2;
        OutputChannels = 2;
        WaveBufferBytes = TestBufferBytes;
        WaveBufferCount = TestBufferCount;
        CallbackThreadMode = 0;
        UseDirectSound = 0;
        DSWriteCursorMode = 0;
        EstimateWavePosition = 0;
        FieldAssign(OutputDeviceName, "");
        FieldAssign(MidiInDeviceName, "");
        RenderedFrames = 0;
        PostMixHook.store(countRendered);
    }
    void TearDown() override {
        CloseMidiIn();
        CloseSound();
        SetSoundBackends(nullptr, nullptr);
        PostMixHook.store(nullptr);
        EngineTest::TearDown();
    }

    // Devices found, then the mode's settings (the device chosen by the first start).
    void Configure(TestMode mode) {
        InitSoundDevices();
        UseDirectSound = mode == TestMode::PlayCursor || mode == TestMode::WriteCursor ? 1 : 0;
        CallbackThreadMode = mode == TestMode::WaveQueue ? 1 : 0;
        DSWriteCursorMode = mode == TestMode::WriteCursor ? 1 : 0;
        FieldAssign(OutputDeviceName, "default");
        AutomaticOutputDevice.clear(); // chosen by the user
    }
    bool Open(TestMode mode) {
        Configure(mode);
        return OpenSound();
    }

    // A looped sample of 97 different values (so that any shift of the stream shows), notes on two tracks.
    void MakeSong() {
        std::vector<s16> wave(97);
        for (std::size_t i = 0; i < wave.size(); ++i)
            wave[i] = static_cast<s16>(static_cast<int>(i) * 331 % 20011 - 10000);
        MakeSample(0, wave, 44100, LoopForward, 0, 97);
        MakeInstrument(1, 0);
        for (int row = 0; row < 64; row += 4) {
            Note(0, row, 0, static_cast<u8>(37 + row % 24), 1);
            Note(0, row + 2, 1, static_cast<u8>(49 + row % 12), 1);
        }
    }

    // The song rendered offline from its start, `frames` frames in calls of one output buffer.
    std::vector<u8> Offline(u32 frames) {
        EXPECT_TRUE(AllocMixBuffers());
        SoundEnabled.store(1);
        Play(PlaySong);
        std::vector<u8> out = Render(frames, FramesPerBuffer);
        StopPlay();
        SoundEnabled.store(0);
        FreeMixBuffers();
        return out;
    }

    static std::size_t Find(const std::vector<u8>& hay, const std::vector<u8>& needle, std::size_t from = 0) {
        if (from > hay.size()) return NotFound;
        const auto it = std::search(hay.begin() + static_cast<std::ptrdiff_t>(from), hay.end(),
                                    needle.begin(), needle.end());
        return it == hay.end() ? NotFound : static_cast<std::size_t>(it - hay.begin());
    }
    static std::vector<u8> Slice(const std::vector<u8>& v, std::size_t from, std::size_t bytes) {
        from = std::min(from, v.size());
        bytes = std::min(bytes, v.size() - from);
        return {v.begin() + static_cast<std::ptrdiff_t>(from),
                v.begin() + static_cast<std::ptrdiff_t>(from + bytes)};
    }
    static bool AllSilent(const std::vector<u8>& v, std::size_t from, std::size_t to) {
        return std::all_of(v.begin() + static_cast<std::ptrdiff_t>(from),
                           v.begin() + static_cast<std::ptrdiff_t>(to), [](u8 b) { return b == 0; });
    }

    u32 PlayPositionInRing() {
        u64 bytes = 0;
        EXPECT_EQ(Output().ring->position(bytes), 0);
        return static_cast<u32>(bytes % RingBytes);
    }
};

} // namespace qv2::test
