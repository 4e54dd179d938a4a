// The sample editor's edits while a render context plays the sample being edited: the real engine renders on
// a thread of its own, note after note of the sample, while cut, paste and format changes replace its data.
// Run under the address sanitizer, a render reading freed or replaced data fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/audio_settings.h"
#include "core/song_state.h"
#include "engine/engine_link_install.h"
#include "engine/mix_buffers.h"
#include "engine/render_audio.h"
#include "engine/render_state.h"
#include "engine/voice_control.h"
#include "formats/samples/sample_edits.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

class EditWhileRendering : public test::SampleFileTest {
protected:
    void SetUp() override {
        test::SampleFileTest::SetUp();
        InstallEngineLink();
        OutputBytesPerSample = 2;
        OutputChannels = 2;
        WaveBufferBytes = 256 * 4;
        ASSERT_TRUE(AllocMixBuffers());
        SoundEnabled.store(1);
        // Instrument 1 plays bank sample 7, looped, on every note.
        test::setBankSample(7, 2, 2, 44100, test::ramp(4000));
        SampleHeaders[7].LoopType = LoopPingPong;
        SampleHeaders[7].LoopEnd = 1000;
        SampleHeaders[7].Volume = 0x8000;
        SampleHeaders[7].BaseNote = 49;
        InstrumentUsed[0] = 1;
        InstrumentSlots[1][0].Sample = 7;
        InstrumentSlots[1][0].Volume = 128;
        CurSample = 7;
    }
    void TearDown() override {
        SoundEnabled.store(0);
        FreeMixBuffers();
        test::SampleFileTest::TearDown();
    }
};

TEST_F(EditWhileRendering, EditsReplaceTheDataUnderARunningRender) {
    std::atomic<bool> run{true};
    std::atomic<int> audible{0};
    std::thread render([&] {
        std::vector<u8> out(WaveBufferBytes);
        for (int n = 0; run.load(); ++n) {
            if (n % 8 == 0)
                PushLiveNote({static_cast<u8>(n / 8 % 4), static_cast<u8>(49 + n % 24), 1, 0, {}});
            BufferFrames.store(256);
            WaveBufferPtrs[0] = out.data();
            OutputBufferIndex = 0;
            RenderAudio();
            if (std::any_of(out.begin(), out.end(), [](u8 b) { return b != 0; })) ++audible;
        }
        WaveBufferPtrs[0] = nullptr;
    });
    const SampleTarget t = *SampleTarget::Of(0, 7, 0);
    test::WaveBuffer clipboard;
    for (int i = 0; i < 200; ++i) {
        SmpSelStart = 100;
        SmpSelEnd = 300;
        CutSampleSelection(t, clipboard);
        PasteIntoSample(t, clipboard);
        PasteIntoSample(t, clipboard);
        ChangeSampleFormat(t, SampleFormatChange::Bits, i % 2 == 0, true);
        ChangeSampleFormat(t, SampleFormatChange::Channels, i % 2 == 0, i % 3 == 0);
        ClearVoicesBackwards(0, 7, false);
    }
    run.store(false);
    render.join();
    EXPECT_GT(audible.load(), 0) << "the sample was heard";
    EXPECT_NE(SampleData[7].load(), nullptr);
    EXPECT_LE(+SampleHeaders[7].LoopEnd, +SampleHeaders[7].Frames);
}

} // namespace
} // namespace qv2
