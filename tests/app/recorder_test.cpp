// The recorder on the virtual input in simulated time: lengths in whole buffers, Stop, 8-bit data made
// signed, the gain at both ends, the output and play state closed and given back, errors, late buffers, the
// target fixed at Start, and the scope.
#include <gtest/gtest.h>

#include <cmath>

#include "app/recorder/recorder.h"
#include "app/recorder/recorder_texts.h"
#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/play_state.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/capture_notices.h"
#include "platform/audio/virtual_audio.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using audio::PcmFormat;

// Runs the recorder against a virtual input whose clock moves when a test advances it, so lengths
// come out the same on every machine. The input posts a notice for a filled buffer; draining the
// notices hands it to the recorder, which counts BytesLeft down and stores the sample when the
// recording ends or is stopped. A test has to open an input before Start can succeed, and time
// must pass with the notices drained for data to arrive. Opening an input also takes the sound
// output away until Close.
constexpr PcmFormat Cd{44100, 2, 2};
// A buffer holds 1024 frames: 1024 bytes in this format, 4096 in Cd.
constexpr PcmFormat Mono8{22050, 1, 1};

class RecorderTest : public test::SongTest {
protected:
    // Must stand before the audio member, which is constructed from it; members are built in the
    // order of declaration.
    SimClock deviceClock;
    audio::VirtualAudio audio{deviceClock};
    std::unique_ptr<Recorder> recorder;
    std::vector<std::string> errors;

    // The notice queue outlives a single test, so leftovers are dropped before the recorder
    // exists. Sample 3 is the target in the tests that do not choose another.
    void SetUp() override {
        test::SongTest::SetUp();
        CaptureNotices().reset();
        recorder = std::make_unique<Recorder>(audio);
        recorder->onError = [this](const std::string& e) { errors.push_back(e); };
        CurSample = 3;
    }
    // The recorder goes first, while the audio and the song state it works on still exist; the
    // notices it leaves are dropped after that.
    void TearDown() override {
        recorder.reset();
        CaptureNotices().reset();
        PlayState.store(PlayStopped);
        SoundEnabled.store(0);
        test::SongTest::TearDown();
    }
    // Lets `ms` of device time pass, the notices drained every millisecond as the program's pump does.
    void run(std::uint32_t ms) {
        // Small steps keep the input supplied: advancing the whole time at once would let buffers
        // fill with nobody taking them back.
        for (std::uint32_t i = 0; i < ms; ++i) {
            audio.advanceMs(1);
            DrainCaptureNotices();
        }
    }
    // Runs until the recording ends by itself (or a bound passes).
    void runUntilRecorded(std::uint32_t boundMs) {
        // The bound keeps a recording that never ends from hanging the test; callers check the
        // result afterwards.
        for (std::uint32_t i = 0; i < boundMs && recorder->Recording(); ++i) run(1);
    }
    // Gives the raw bytes whatever the sample format, and an empty vector for a slot without data,
    // so a comparison fails cleanly instead of reading through null.
    static std::vector<u8> data(int slot) {
        const s8* d = SampleData[slot].load();
        return d ? std::vector<u8>(reinterpret_cast<const u8*>(d),
                                   reinterpret_cast<const u8*>(d) + SampleHeaders[slot].Size)
                 : std::vector<u8>{};
    }
};

TEST_F(RecorderTest, TenSecondsOfCdAudioAre431Buffers) {
    ASSERT_TRUE(recorder->Open(0, Cd));
    ASSERT_TRUE(recorder->Start(10));
    EXPECT_EQ(recorder->BytesLeft(), 1765376u) << "1764000 / 4096 + 1 buffers";
    EXPECT_EQ(SampleHeaders[3].Size, 0u) << "the target takes the recording at its end";
    // 431 buffers of 1024 frames are 441344 frames, about 10008 ms at 44100 Hz, so 11000 ms is
    // enough for the recording to end by itself.
    runUntilRecorded(11000);
    ASSERT_FALSE(recorder->Recording());
    const TSampleHeader& h = SampleHeaders[3];
    EXPECT_EQ(+h.Frames, 441344u);
    EXPECT_EQ(+h.Size, 1765376u);
    EXPECT_EQ(+h.BytesPerSample, 2);
    EXPECT_EQ(+h.Channels, 2);
    EXPECT_EQ(+h.Rate, 44100u);
    EXPECT_EQ(+h.LoopType, 0);
    EXPECT_EQ(+h.Volume, DefaultBankVolume);
    EXPECT_TRUE(hooks.called("sampleEditorReset"));
}

TEST_F(RecorderTest, LengthsInWholeBuffersAndOneMore) {
    struct Case {
        PcmFormat format;
        std::uint32_t seconds;
        std::uint64_t bytes;
    };
    // The byte count is divided by the buffer size, rounded down, and one buffer is added: 5120 /
    // 1024 + 1 = 6, and 22050 / 1024 + 1 = 22. The extra buffer comes even when the division is
    // exact.
    const Case cases[] = {
        {Mono8, 0, 1024},            // 0 seconds: one buffer
        {{5120, 1, 1}, 1, 6 * 1024}, // an exact multiple: one buffer more
        {Mono8, 1, (22050 / 1024 + 1) * 1024},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(recorder->Reopen(0, c.format));
        ASSERT_TRUE(recorder->Start(c.seconds));
        EXPECT_EQ(recorder->BytesLeft(), c.bytes) << c.format.rate << " " << c.seconds;
        recorder->Stop();
    }
    // At 22050 bytes a second this is about 88 * 10^12 bytes, far beyond 32 bits. The length must
    // be refused before it can wrap to a small, acceptable number.
    EXPECT_FALSE(recorder->Start(4000000000u)) << "more than a sample may hold";
    EXPECT_EQ(prompter.texts_shown().back(), Msg[MsgOutOfMemory]);
    EXPECT_FALSE(recorder->Recording());
}

TEST_F(RecorderTest, StopAfterThreeBuffersKeepsThem) {
    ASSERT_TRUE(recorder->Open(0, Cd));
    SampleHeaders[3].LoopType = LoopForward;
    SampleHeaders[3].LoopEnd = 100;
    // Positions that fit the old sample lie far outside the 3072 frames about to be recorded, so
    // they have to go along with the loop.
    SmpCursor = 50000;
    SmpSelStart = 40000;
    SmpSelEnd = 60000; // the old sample's
    ASSERT_TRUE(recorder->Start(10));
    while (recorder->BytesLeft() > 1765376u - 3 * 4096u) run(1);
    recorder->Stop();
    // Three buffers of 4096 bytes are 12288 bytes, and at 4 bytes a frame 3072 frames.
    EXPECT_EQ(+SampleHeaders[3].Frames, 3072u);
    EXPECT_EQ(SmpCursor + SmpSelStart + SmpSelEnd, 0u) << "no stale cursor or selection";
    EXPECT_EQ(+SampleHeaders[3].LoopType, 0) << "the loop cleared";
    EXPECT_EQ(+SampleHeaders[3].LoopEnd, 0u);

    // The slot now holds the three buffers from above. Stopping at once must leave it empty, not
    // with the earlier recording.
    ASSERT_TRUE(recorder->Start(10));
    recorder->Stop();
    EXPECT_EQ(SampleData[3].load(), nullptr) << "stopped before any buffer: no data";
    EXPECT_EQ(+SampleHeaders[3].Frames, 0u);
}

TEST_F(RecorderTest, EightBitSilenceIsStoredAsZeros) {
    ASSERT_TRUE(recorder->Open(2, Mono8)); // "null": silence
    ASSERT_TRUE(recorder->Start(0));
    runUntilRecorded(200);
    // The input delivers unsigned bytes with silence at 128, while samples are stored signed,
    // where silence is 0.
    EXPECT_EQ(data(3), std::vector<u8>(1024, 0));
}

TEST_F(RecorderTest, GainDoublesAtTheTopSaturatingAndSilencesAtTheBottom) {
    struct Case {
        int position;
        std::int16_t in, out;
    };
    const Case cases[] = {
        {0, 20000, 32767}, {0, -20000, -32768}, {0, 1000, 2000}, {128, 20000, 20000}, {256, 20000, 0}};
    for (const Case& c : cases) {
        std::int16_t v = c.in;
        // The bar counts from the top, so its position is turned round to get the gain: position 0
        // doubles, 128 leaves the value alone and 256 silences. 20000 doubled is 40000 and stops
        // at 32767 instead of wrapping to a negative value.
        ApplyGain(reinterpret_cast<std::uint8_t*>(&v), 2, Cd, GainBarMax - c.position);
        EXPECT_EQ(v, c.out) << c.position << " " << c.in;
    }
    // Gain on bytes works on the distance from 128: 160 is 32 above, doubled 64, giving 192. 255
    // and 0 are already at the ends and stay there.
    std::uint8_t bytes[] = {255, 0, 128, 160};
    ApplyGain(bytes, 4, Mono8, 256);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 4), (std::vector<std::uint8_t>{255, 0, 128, 192}));

    // Through the recorder: the bar at the top doubles a quiet input.
    audio.setCaptureSignal([](std::uint64_t, std::uint32_t frames, const PcmFormat&, std::uint8_t* out) {
        // 10 above silence, doubled to 20 by the gain and then stored signed, gives the bytes of
        // 20 expected below.
        std::memset(out, 128 + 10, frames);
    });
    recorder->SetGainPosition(0);
    ASSERT_TRUE(recorder->Open(0, Mono8));
    ASSERT_TRUE(recorder->Start(0));
    runUntilRecorded(200);
    EXPECT_EQ(data(3), std::vector<u8>(1024, 20));
}

TEST_F(RecorderTest, TheOutputClosesWhileOpenAndComesBackWithThePlayState) {
    // The output must be running first, or there would be nothing to close and give back.
    engineLink().openSound();
    PlayState.store(PlaySong);
    ASSERT_TRUE(recorder->Open(0, Mono8));
    EXPECT_EQ(SoundEnabled.load(), 0);
    EXPECT_EQ(PlayState.load(), PlayStopped);
    engine.calls.clear();
    // The play state was saved at the first open. Saving it again here would record PlayStopped,
    // and the song would not resume on Close.
    ASSERT_TRUE(recorder->Reopen(1, Cd)) << "a source change";
    EXPECT_EQ(engine.count("openSound"), 0) << "the output stays closed";
    recorder->Close();
    EXPECT_EQ(engine.count("openSound"), 1);
    EXPECT_EQ(SoundEnabled.load(), 1);
    EXPECT_EQ(PlayState.load(), PlaySong) << "as it was at the first open";
}

TEST_F(RecorderTest, AnOpenFailureIsToldOnceAndKeepsTheOutputClosed) {
    engineLink().openSound();
    audio.faults().openFailures = 1;
    EXPECT_FALSE(recorder->Open(0, Mono8));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Impossible d'ouvrir l'entrée « Entrée par défaut » : le périphérique est utilisé par un "
              "autre programme.");
    EXPECT_FALSE(recorder->IsOpen());
    // A failed open still holds the output, so the user can pick another input without the sound
    // coming back in between. Close is what returns it.
    EXPECT_TRUE(recorder->HoldsOutput());
    EXPECT_FALSE(recorder->Start(1)) << "nothing to record from";
    recorder->Close();
    EXPECT_EQ(SoundEnabled.load(), 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RecorderTest, InputsAndBoxesSpeakTheUsersLanguage) {
    struct Case {
        audio::DeviceInfo source;
        const char* french;
        const char* english;
    };
    // The ids "default" and "null" get names in the user's language. Other inputs show the first
    // line of their description, or their id when the description is empty.
    const Case cases[] = {
        {{"default", "Default ALSA Output (currently PipeWire Media Server)", false},
         "Entrée par défaut",
         "Default input"},
        {{"null", "Discard all samples", true}, "Entrée muette", "Silent input"},
        {{"pulse", "PulseAudio Sound Server", false}, "PulseAudio", "PulseAudio"},
        {{"hw:CARD=PCH,DEV=0", "HDA Intel PCH: ALC892 Analog\nFront speakers", false},
         "HDA Intel PCH: ALC892 Analog",
         "HDA Intel PCH: ALC892 Analog"},
        {{"hw:CARD=X,DEV=1", "", false}, "hw:CARD=X,DEV=1", "hw:CARD=X,DEV=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.name);
        Language = 0;
        EXPECT_EQ(RecorderSourceName(c.source), c.french);
        Language = 1;
        EXPECT_EQ(RecorderSourceName(c.source), c.english);
    }
    // The loop leaves the language at 1, so the texts from here on are English.
    EXPECT_EQ(RecorderCaption(), "Quorvalind - Recorder");
    EXPECT_EQ(RecorderOpenFailedText("Default input", -ENOENT),
              "Unable to open the input \"Default input\": there is no such device.");

    // A start with no sample to record into (XM mode, no instrument) says why.
    ModuleMode = 1;
    // Opening works without a target, as the slot is looked up at Start; the refusal therefore
    // comes there.
    CurInstrument = 0;
    CurSample = 0;
    ASSERT_TRUE(recorder->Open(0, Mono8));
    EXPECT_FALSE(recorder->Start(1));
    EXPECT_FALSE(recorder->Recording());
    EXPECT_EQ(errors, std::vector<std::string>{"No sample to record into: choose an instrument first."});
}

TEST_F(RecorderTest, LateBuffersAreIgnored) {
    ASSERT_TRUE(recorder->Open(0, Mono8));
    ASSERT_TRUE(recorder->Start(5));
    // The last number tells which open a notice belongs to. One from another open must not count
    // as recorded data: BytesLeft stays at 108 buffers, 110250 / 1024 + 1.
    CaptureNotices().post({NoticeKind::CaptureBufferFilled, 0, 9999}); // of no open
    DrainCaptureNotices();
    EXPECT_EQ(recorder->BytesLeft(), (5u * 22050 / 1024 + 1) * 1024);
    recorder->Close();
    CaptureNotices().post({NoticeKind::CaptureBufferFilled, 0, 1});
    // The notice is taken off the queue and counted, but finds no open input to act on.
    EXPECT_EQ(DrainCaptureNotices(), 1u);
    EXPECT_FALSE(recorder->Recording());
}

TEST_F(RecorderTest, TheTargetIsFixedAtStartAndACloseTrimsFirst) {
    ASSERT_TRUE(recorder->Open(0, Mono8));
    ASSERT_TRUE(recorder->Start(5));
    run(200);
    // The recording keeps the slot it began with: changing the current sample halfway must not
    // send the data to slot 4.
    CurSample = 4; // the next-sample keys during a recording
    run(200);
    recorder->Close();
    EXPECT_FALSE(recorder->Recording());
    EXPECT_GT(+SampleHeaders[3].Frames, 0u);
    EXPECT_EQ(SampleHeaders[3].Frames % 1024, 0u) << "whole buffers";
    EXPECT_LT(+SampleHeaders[3].Frames, 5u * 22050);
    EXPECT_EQ(+SampleHeaders[4].Frames, 0u);
}

TEST_F(RecorderTest, TheScopeShowsTheFirstFramesOfEachBuffer) {
    ASSERT_TRUE(recorder->Open(2, Cd));
    int scopes = 0;
    recorder->onScope = [&] { ++scopes; };
    // 100 ms at 44100 Hz are 4410 frames, four full buffers. The scope follows the input without a
    // recording running.
    run(100);
    EXPECT_GT(scopes, 2);
    const ScopePixels& s = recorder->Scope();
    for (int x : {0, 100, 223}) EXPECT_EQ(s[63 * ScopeWidth + x], ScopeDot) << "silence lies on row 63";
    // As many dots as columns: with the row above, silence is one flat line and nothing else is
    // drawn.
    EXPECT_EQ(std::count(s.begin(), s.end(), ScopeDot), ScopeWidth);

    // Stereo channels averaged: full scale up on the left, nothing on the right: (32767 + 0) / 2.
    std::vector<std::uint8_t> frame = {0xFF, 0x7F, 0, 0};
    ScopePixels one{};
    ComposeScope(one, frame.data(), 4, Cd);
    // The average 16383 is shifted to 49151 and divided by 512, giving 95, so the dot lies on row
    // 127 - 95 = 32. Silence gives 32768 / 512 = 64 and row 63, as above.
    EXPECT_EQ(one[(127 - (16383 + 32768) / 512) * ScopeWidth], ScopeDot);
}

} // namespace
} // namespace qv2
