// The length of an export against the player, on the playback corpus: for every module, in every format, the
// frames the export command asks for are the frames the engine plays in the export play state from the
// song as loaded, whatever was loaded or played before; the position lengths (the song length shown) add
// up to the same. The engine's ticks are counted without mixing, so the whole corpus stays quick.
#include <gtest/gtest.h>

#include <numeric>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_walk.h"
#include "core/tempo.h"
#include "core/user_texts.h"
#include "engine/effects/builtin_effects.h"
#include "engine/engine_link_install.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/render_state.h"
#include "engine/render_tick.h"
#include "export_engine.h"
#include "file_fixture.h"
#include "formats/modules/module_loader.h"
#include "formats/samples/export_command.h"
#include "support/corpus.h"

namespace qv2 {
namespace {

class ExportLength : public test::FileTest {
protected:
    void SetUp() override {
        test::FileTest::SetUp();
        test::StartExportEngine();
        Language = 1;
        SetLanguage();
    }
    void TearDown() override {
        StopPlay();
        FreeMixBuffers();
        SoundEnabled.store(0);
        MixFreq = 44100;
        test::FileTest::TearDown();
    }

    // The frames the engine plays for the whole song at `rate` in the export play state, from the header
    // as it is: the render's own ticks, each as long as the render makes it, without mixing a sample.
    // Afterwards the header holds what the song's commands left, as after playing it.
    static u64 playedFrames(u32 rate) {
        MixFreq = rate;
        UpdateSamplesPerTick();
        ExportSettings.FromPosition = 0;
        ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
        SoundEnabled.store(1);
        CurPosition = 0;
        CurPattern = OrderList[0];
        StartPlay(PlayExport);
        u64 frames = 0;
        for (u64 ticks = 0; ticks < (u64{1} << 26) && StartTick(); ++ticks) {
            frames += static_cast<u64>(TickFramesLeft.load());
            TickFramesLeft.store(0);
        }
        StopPlay();
        MixFreq = 44100;
        UpdateSamplesPerTick();
        return frames;
    }

    // Every module of one corpus folder, loaded one after the other, with and without playing after the
    // load, exported at the output rate and at another.
    void checkFolder(const std::string& ext) {
        const auto files = test::CorpusFiles("playback/" + ext.substr(1), ext);
        if (files.empty()) GTEST_SKIP() << test::NoCorpusText();
        ASSERT_TRUE(AllocMixBuffers());
        int n = 0;
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string());
            const u32 rate = n % 3 == 2 ? 48000 : 44100;
            Options[OptPlayAfterLoad] = static_cast<u8>(n % 2);
            ++n;
            ASSERT_TRUE(LoadModule(file.string()));
            StopPlay();
            const u64 played = playedFrames(rate);
            EXPECT_GT(played, 0u);

            ExportSettings.SampleRate = rate;
            EXPECT_EQ(PrepareExportRange(), played) << "after playing the song once";
            EXPECT_EQ(ExportRangeFrames(0, static_cast<u16>(SongLength - 1), rate), played) << "the estimate";
            if (rate == MixFreq) {
                const u64 shown = std::accumulate(PositionLengths, PositionLengths + SongLength, u64{0});
                EXPECT_EQ(shown, played) << "the song length shown";
            }
        }
        FreeMixBuffers();
    }
};

TEST_F(ExportLength, ItModules) {
    checkFolder(".it");
}
TEST_F(ExportLength, XmModules) {
    checkFolder(".xm");
}
TEST_F(ExportLength, S3mModules) {
    checkFolder(".s3m");
}
TEST_F(ExportLength, ModModules) {
    checkFolder(".mod");
}

} // namespace
} // namespace qv2
