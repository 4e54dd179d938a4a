// The export command with an export format registered in-process that renders the export play state until the
// range ends, as an export extension does: frames counted against the frames rendered at equal and different
// rates, tempo commands before and inside the range, a jump; the questions, messages and status texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/file_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/tempo.h"
#include "core/user_texts.h"
#include "engine/effects/builtin_effects.h"
#include "engine/engine_link_install.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/render_state.h"
#include "export_engine.h"
#include "file_fixture.h"
#include "formats/samples/export_command.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {
namespace {

// What the fake format saw and rendered.
struct FakeRun {
    int calls = 0;
    std::string fileName;
    u32 totalFrames = 0;
    u64 rendered = 0;
    bool outputClosed = false;
    u64 advanceMsDuring = 0;
    u32 tempoAtStart = 0;
    u16 speedAtStart = 0;
    std::vector<u8> audible; // TrackAudible of tracks 0..3 while rendering
};
FakeRun Exported;

// The export dialog as a script: its result, and the range Close stores.
struct ScriptedDialog {
    int result = ExportNow;
    int shown = 0;
    u16 from = 0;
    u16 to = 0;
};
ScriptedDialog Dialog;
int RunScriptedDialog() {
    ++Dialog.shown;
    if (Dialog.result != ExportCancelled) {
        ExportSettings.FromPosition = Dialog.from;
        ExportSettings.ToPosition = Dialog.to;
    }
    return Dialog.result;
}
SimClock* ExportClock = nullptr;

// Renders at the export rate from the range's first position until a render produces less than a buffer.
extern "C" void FakeExport(const char* fileName, TRenderRoutine render, uint32_t totalFrames) {
    ++Exported.calls;
    Exported.fileName = fileName;
    Exported.totalFrames = totalFrames;
    Exported.outputClosed = SoundEnabled.load() == 0;
    Exported.tempoAtStart = SamplesPerTick44k.load();
    Exported.speedAtStart = Speed.load();
    Exported.audible.assign(TrackAudible, TrackAudible + 4);
    const u32 outputRate = MixFreq;
    MixFreq = ExportSettings.SampleRate;
    UpdateSamplesPerTick();
    ASSERT_TRUE(AllocMixBuffers());
    std::vector<u8> buffer(u64{FramesPerBuffer} * 4);
    SoundEnabled.store(1);
    CurPosition = ExportSettings.FromPosition;
    CurPattern = OrderList[CurPosition];
    PlayRow.store(0);
    StartPlay(PlayExport);
    for (int guard = 0; guard < 100000; ++guard) {
        BufferFrames.store(FramesPerBuffer);
        WaveBufferPtrs[0] = buffer.data();
        OutputBufferIndex = 0;
        const u32 before = FramesPlayed.load();
        render();
        const u32 produced = FramesPlayed.load() - before;
        Exported.rendered += produced;
        if (produced < FramesPerBuffer) break;
    }
    StopPlay();
    SoundEnabled.store(0);
    WaveBufferPtrs[0] = nullptr;
    MixFreq = outputRate;
    UpdateSamplesPerTick();
    if (ExportClock) ExportClock->advanceMs(Exported.advanceMsDuring);
}

class ExportCommand : public test::FileTest {
protected:
    void SetUp() override {
        test::FileTest::SetUp();
        Exported = {};
        Dialog = {};
        ShowExportDialog = RunScriptedDialog;
        ExportClock = &clock;
        test::StartExportEngine();
        TSampleFormat wav = MakeFormatEntry(".WAV", "Wave");
        wav.Second.Export = FakeExport;
        AddExportFormat(wav);
        Language = 1;
        SetLanguage();
        makeSong();
    }
    void TearDown() override {
        ExportClock = nullptr;
        FreeMixBuffers();
        test::FileTest::TearDown();
    }

    static void command(int pattern, int row, u8 effect, u8 param) {
        TXMPatternCell* c = XMCell(PatternData[pattern], row, 0);
        c->Effect = effect;
        c->Param = param;
    }
    // XM mode, five positions of 8-row patterns: speed 3 in position 1, a tempo change in position 2, a jump
    // from position 3 over position 4 to position 5.
    static void makeSong() {
        ModuleMode = 1;
        RefreshAfterModuleChangeXM();
        for (int p = 1; p < 5; ++p) FreeSongBlock(std::exchange(PatternData[p], AllocPatternBlock()));
        for (int p = 0; p < 5; ++p) PatternRows[p] = 8;
        const u8 order[] = {0, 1, 2, 3, 4, 0};
        std::copy(std::begin(order), std::end(order), OrderList);
        SongLength = 6;
        NumPatterns = 5;
        command(1, 0, 0x0F, 3);
        command(2, 2, 0x0F, 150);
        command(3, 5, 0x0B, 5);
        command(4, 0, 0x0F, 40); // skipped by the jump
    }
    void exportRange(u16 from, u16 to, u32 rate) {
        ExportSettings.FileName = path("song.wav");
        ExportSettings.FromPosition = from;
        ExportSettings.ToPosition = to;
        ExportSettings.SampleRate = rate;
        ShiftDown = 1;
        BuildExport();
    }
};

TEST_F(ExportCommand, TotalFramesAreTheFramesRendered) {
    struct Case {
        u16 from, to;
        u32 outputRate, exportRate;
    };
    const Case cases[] = {
        {0, 5, 44100, 44100}, {2, 5, 44100, 44100}, {2, 5, 44100, 22050},
        {1, 3, 48000, 44100}, {3, 5, 22050, 48000}, {0, 0, 44100, 96000},
    };
    for (const Case& c : cases) {
        makeSong();
        Speed.store(6);
        SamplesPerTick44k.store(882);
        MixFreq = c.outputRate;
        UpdateSamplesPerTick();
        Exported = {};
        exportRange(c.from, c.to, c.exportRate);
        ASSERT_EQ(Exported.calls, 1);
        EXPECT_GT(Exported.rendered, 0u);
        EXPECT_EQ(Exported.totalFrames, Exported.rendered)
            << c.from << ".." << c.to << " at " << c.exportRate << " (output " << c.outputRate << ")";
        EXPECT_TRUE(Exported.outputClosed);
    }
}

TEST_F(ExportCommand, TheSpeedReachedBeforeTheRangeStaysAndPositionLengthsDoNot) {
    const std::vector<u32> lengths(std::begin(PositionLengths), std::end(PositionLengths));
    exportRange(2, 4, 22050);
    EXPECT_EQ(Exported.speedAtStart, 3);
    EXPECT_EQ(Exported.tempoAtStart, 882u); // no tempo command before the range
    EXPECT_EQ(Speed.load(), 3);
    EXPECT_TRUE(hooks.called("songTempoChanged"));
    EXPECT_EQ(std::vector<u32>(std::begin(PositionLengths), std::end(PositionLengths)), lengths);

    // A tempo command before the range gives the song the tempo value walked there.
    Speed.store(6);
    SamplesPerTick44k.store(882);
    exportRange(3, 3, 44100);
    EXPECT_EQ(Exported.tempoAtStart, 735u); // 110250 / 150
    EXPECT_EQ(SamplesPerTick44k.load(), 735u);
    EXPECT_EQ(SamplesPerTick.load(), TickFramesAt(735, MixFreq));
}

TEST_F(ExportCommand, BuildingTimeAndStatus) {
    Exported.advanceMsDuring = 65'400;
    exportRange(0, 1, 44100);
    EXPECT_EQ(Exported.fileName, path("song.wav"));
    EXPECT_TRUE(hooks.called("setStatusText(Saving as song.wav...)"));
    EXPECT_TRUE(hooks.called("setStatusText(Building time : 1'5'')"));
    EXPECT_EQ(IdleStatusText.str(), "Building time : 1'5''");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ExportCommand, PlaybackAndTheOutputComeBack) {
    SoundEnabled.store(1);
    StartPlay(PlaySong);
    exportRange(0, 1, 44100);
    EXPECT_EQ(SoundEnabled.load(), 1);
    EXPECT_EQ(PlayState.load(), PlaySong);
    StopPlay();

    SoundEnabled.store(0);
    exportRange(0, 1, 44100);
    EXPECT_EQ(SoundEnabled.load(), 0);
    EXPECT_EQ(PlayState.load(), PlayStopped);
}

TEST_F(ExportCommand, NoFormatNoClaimAndOverwriteDeclined) {
    const s32 count = ExportFormatCount;
    ExportFormatCount = 0;
    ShiftDown = 0;
    BuildExport();
    exportRange(2, 4, 44100);
    EXPECT_TRUE(prompter.shown.empty() && prompter.asked.empty());
    EXPECT_EQ(Speed.load(), 6);
    ExportFormatCount = count;

    IdleStatusText = "Ready";
    ExportSettings.FileName = path("song.mp9");
    BuildExport();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Unable to create " + path("song.mp9") + "!");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(hooks.called("setStatusText(Ready)"));
    EXPECT_FALSE(hooks.called("setStatusText(Building"));
    EXPECT_EQ(Exported.calls, 0);

    test::WriteBytes(path("song.wav"), {1, 2, 3});
    Options[OptConfirmOverwrite] = 1;
    prompter.answers = {MsgAnswer::No};
    exportRange(2, 4, 44100);
    EXPECT_EQ(prompter.shown.back().text, "Confirm overwriting " + path("song.wav") + "?");
    EXPECT_EQ(Exported.calls, 0);
    EXPECT_EQ(Speed.load(), 6);
    EXPECT_EQ(std::filesystem::file_size(path("song.wav")), 3u);
}

TEST_F(ExportCommand, WithoutShiftTheDialogDecidesAndOnlyExportNowGoesOn) {
    ShiftDown = 0;
    ExportSettings.FileName = path("take.wav");
    test::WriteBytes(path("take.wav"), {1, 2, 3});
    Options[OptConfirmOverwrite] = 1; // asked by the dialog, not again here
    for (const int result : {int{ExportClosed}, int{ExportCancelled}}) {
        Dialog.result = result;
        BuildExport();
    }
    EXPECT_EQ(Dialog.shown, 2);
    EXPECT_EQ(Exported.calls, 0);
    EXPECT_EQ(std::filesystem::file_size(path("take.wav")), 3u);

    // Export now: the range the dialog stored, not the whole song; no name asked, no overwrite question.
    Dialog = {ExportNow, 0, 2, 3};
    BuildExport();
    EXPECT_EQ(Exported.calls, 1);
    EXPECT_EQ(Exported.fileName, path("take.wav"));
    EXPECT_EQ(+ExportSettings.FromPosition, 2);
    EXPECT_EQ(+ExportSettings.ToPosition, 3);
    EXPECT_TRUE(prompter.asked.empty() && prompter.shown.empty());

    // Without a dialog the command does nothing, with Shift or without.
    ShowExportDialog = nullptr;
    BuildExport();
    exportRange(0, 1, 44100);
    EXPECT_EQ(Exported.calls, 1);
    EXPECT_TRUE(prompter.asked.empty() && prompter.shown.empty());
}

TEST_F(ExportCommand, TheRangeIsClampedToTheSong) {
    exportRange(9, 40, 44100);
    EXPECT_EQ(+ExportSettings.ToPosition, 5);
    EXPECT_EQ(+ExportSettings.FromPosition, 5);
    EXPECT_EQ(Exported.totalFrames, Exported.rendered);
}

// The tracks unticked in the dialog are silent in the export only: afterwards playback hears what the
// mixer shows, whether it was playing or not.
TEST_F(ExportCommand, TheDialogsTrackChoiceHoldsForTheExportOnly) {
    for (int t = 0; t < 4; ++t) TrackSettings[t].On = t != 3 ? 1 : 0; // track 3 off in the mixer
    ExportTracksChosen = true;
    const u8 chosen[4] = {1, 0, 1, 1};
    std::copy(std::begin(chosen), std::end(chosen), ExportTracks);
    for (const u8 playing : {u8{PlayStopped}, u8{PlaySong}}) {
        SoundEnabled.store(1);
        if (playing != PlayStopped) StartPlay(playing);
        std::fill(std::begin(TrackAudible), std::end(TrackAudible), u8{1});
        exportRange(0, 1, 44100);
        EXPECT_EQ(Exported.audible, std::vector<u8>(std::begin(chosen), std::end(chosen)));
        EXPECT_EQ(std::vector<u8>(TrackAudible, TrackAudible + 4), (std::vector<u8>{1, 1, 1, 0}))
            << "as the mixer shows, play state " << +playing;
        StopPlay();
    }
}

} // namespace
} // namespace qv2
