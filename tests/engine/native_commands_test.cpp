// The built-in native commands: their registry entries, parameter -> voice state per tick, the mixer
// commands and the notices they post (coalesced where a command posts at every tick).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/track_effect_link.h"
#include "effects_fixture.h"
#include "engine/pitch.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {
namespace {

using test::EffectsTest;

class NativeTest : public EffectsTest {
protected:
    static double step() { return static_cast<double>(VoiceStepFixed(Voice(0))) / 4294967296.0; }
    static void startAtStep1(double target = 1.0) {
        Voice(0) = {};
        Voice(0).NoteStep = Voice(0).BaseStep = 1.0;
        Voice(0).TargetStep = target;
        SetVoiceStep(Voice(0), 1.0);
    }
    // A playing note of instrument 1 on a 500-frame sample.
    void playNote() {
        MakeLoopedSample(0, 1000, 500);
        MakeInstrument(1, 0);
        const u8 cell[7] = {49, 1, 0, 0, 0, 0, 0};
        RenderTrack = 0;
        TriggerNote(Voice(0), cell);
    }
};

TEST_F(NativeTest, RegistryNamesTheBuiltInCommands) {
    EXPECT_EQ(EffectCommands[0x00].Name, "FastTracker effect");
    EXPECT_EQ(EffectCommandHandlers[0x00], nullptr); // the render loop hands $00 to the FastTracker set
    EXPECT_EQ(EffectCommands[0x0F].Name, "Set tempo, LPB and ticks");
    EXPECT_EQ(EffectCommands[0x22].Name, "Set cutoff+reso+attack+decay");
    EXPECT_EQ(EffectCommands[0xF8].Name, "Set track parameter 8");
    EXPECT_EQ(EffectCommands[0x90].Name, "Set sync. offset");
    EXPECT_EQ(EffectCommands[0xFF].Name, "Visual effect");
    EXPECT_EQ(EffectCommandHandlers[0x05], nullptr); // unregistered bytes do nothing
    int registered = 0;
    for (const TEffectCommand& c : EffectCommands) registered += c.Name.empty() ? 0 : 1;
    EXPECT_EQ(registered, 30);
    RegisterEffectCommand(0x05, EffectCommandHandlers[0x01], std::string(40, 'x'), -7);
    EXPECT_EQ(EffectCommands[0x05].Name.size(), 32u); // cut to 32 characters
    EXPECT_EQ(val(EffectCommands[0x05].Param), -7);
}

TEST_F(NativeTest, PitchCommandsPerTick) {
    startAtStep1();
    RunNative(0x01, 256, 0); // a semitone at every tick, tick 0 included
    RunNative(0x01, 0, 1);   // the memory
    EXPECT_NEAR(step(), std::exp2(2.0 / 12), 1e-9);
    RunNative(0x02, 0, 2); // 02 shares it
    EXPECT_NEAR(step(), std::exp2(1.0 / 12), 1e-9);
    startAtStep1(2.0);
    Voice(0).ParamMemory = 0;
    RunNative(0x03, 0, 0); // both 0: nothing
    EXPECT_DOUBLE_EQ(step(), 1.0);
    for (u32 t = 0; t < 3; ++t) RunNative(0x03, 1536, t); // half an octave a tick, never past the target
    EXPECT_DOUBLE_EQ(val(Voice(0).BaseStep), 2.0);
    startAtStep1();
    std::vector<double> vibrato;
    for (u32 t = 0; t < 3; ++t) {
        RunNative(0x04, 0x1030, t); // speed 16, depth 48 (1024 positions a cycle)
        vibrato.push_back(step());
    }
    EXPECT_NEAR(vibrato[0], 1.0108892860517005, 1e-9);
    EXPECT_NEAR(vibrato[1], 1.0108365680790898, 1e-9);
    EXPECT_NEAR(vibrato[2], 1.0106789382665282, 1e-9);
    EXPECT_EQ(Voice(0).VibratoPos, 48);
    EXPECT_TRUE(HasFlag(Voice(0), VoicePitchEffect));
}

TEST_F(NativeTest, VolumeCommandsPerTick) {
    Voice(0).Volume = 4096;
    std::vector<u32> tremolo;
    for (u32 t = 0; t < 5; ++t) {
        RunNative(0x07, 0x0364, t); // speed 3, depth 100: up to $FFFF
        tremolo.push_back(Voice(0).Volume);
    }
    EXPECT_EQ(tremolo, (std::vector<u32>{10496, 16895, 23291, 29681, 36064}));
    RunNative(0x0C, 0x1234, 1);
    EXPECT_EQ(Voice(0).Volume, 36064u); // tick 0 only
    RunNative(0x0C, 0x1234, 0);
    EXPECT_EQ(Voice(0).Volume, 0x1234u);
    RunNative(0x08, 0x0240, 0);
    EXPECT_EQ(Voice(0).Polarity, 2);
    EXPECT_EQ(Voice(0).Panning, 0x40);
    RunNative(0x08, 0x0100, 0); // panning 0 keeps the panning
    EXPECT_EQ(Voice(0).Panning, 0x40);
}

TEST_F(NativeTest, WeirdStopsPitchAndSoundWhileOffAndThePitchComesBack) {
    startAtStep1();
    Voice(0).NoteVolume = 7000;
    std::vector<double> steps;
    std::vector<u32> volumes;
    for (u32 t = 0; t < 4; ++t) {
        RunNative(0x1D, 0x0010, t); // on 2 ticks, off 1
        steps.push_back(step());
        volumes.push_back(Voice(0).Volume);
    }
    EXPECT_EQ(steps, (std::vector<double>{1.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(volumes, (std::vector<u32>{7000, 7000, 0, 7000}));
    RunNative(0x1D, 0x0010, 4);
    RunNative(0x1D, 0x0010, 5); // off again at the row's end
    RunFT(0, 0, 0);             // the next row without a command
    EXPECT_DOUBLE_EQ(step(), 1.0);
}

TEST_F(NativeTest, OffsetsAndReverse) {
    playNote();
    RunNative(0x09, 1, 0, 49);
    EXPECT_EQ(Voice(0).PositionInt, 256u);
    Voice(0).PositionInt = 3;
    RunNative(0x09, 0, 0, 0); // no note on the row
    EXPECT_EQ(Voice(0).PositionInt, 3u);
    RunNative(0x24, 0, 0, 49);
    EXPECT_EQ(Voice(0).PositionInt, 499u);
    EXPECT_TRUE(HasFlag(Voice(0), VoiceBackwards));
    RunNative(0x24, 0, 0, 0); // without a note the direction turns
    EXPECT_FALSE(HasFlag(Voice(0), VoiceBackwards));
    RunNative(0x90, 0x0401, 0); // a quarter of the sample
    EXPECT_EQ(Voice(0).PositionInt, 124u);
    RunNative(0x90, 0x0005, 0); // h = 0
    EXPECT_EQ(Voice(0).PositionInt, 0u);
    RunNative(0x90, 0x0209, 0); // beyond the end: the last frame
    EXPECT_EQ(Voice(0).PositionInt, 499u);
    SampleHeaders[0].Flags = SmpBeatSync;
    SampleHeaders[0].BeatLength = 400;
    RunNative(0x90, 0x8040, 0); // a quarter beat: bit 15 is not part of it
    EXPECT_EQ(Voice(0).PositionInt, 100u);
    Voice(0).PositionInt = 9;
    RunNative(0x90, 0x0040, 0, NoteKeyOff);
    EXPECT_EQ(Voice(0).PositionInt, 9u);
}

TEST_F(NativeTest, ReverseOnANoteRowPlaysTheSampleBackwardsFromItsEnd) {
    OpenOutput(100);
    SetTick(64, 1);
    std::vector<s16> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[i] = static_cast<s16>(i * 100);
    MakeSample(0, ramp);
    MakeInstrument(1, 0);
    Note(0, 0, 0, 49, 1);
    Command(0, 0, 0, 0x24, 0);
    PatternRows[0] = 4;
    Play(PlaySong);
    const std::vector<s16> out = Render16(64);
    // Past the 8-sample start ramp the left channel falls with the sample read backwards.
    for (int f = 9; f < 60; ++f) ASSERT_LT(out[2 * f], out[2 * (f - 1)]) << f;
}

TEST_F(NativeTest, TrackAndMasterVolume) {
    RenderTrack = 3;
    u8 cell[7] = {};
    EffectCommandHandlers[0x80](0x80, 0, 0xFFFF, &Voice(3), cell);
    EXPECT_EQ(TrackSettings[3].Volume, 0xFFFF);
    EffectCommandHandlers[0x81](0x81, 0, 0x9000, &Voice(3), cell);
    EXPECT_EQ(TrackSettings[MasterTrack].Volume, 0x8000);
    EffectCommandHandlers[0x81](0x81, 1, 0x100, &Voice(3), cell);
    EXPECT_EQ(TrackSettings[MasterTrack].Volume, 0x8000);
}

std::vector<std::string> EffectCalls;

void countingOpen(u32 track) {
    EffectCalls.push_back("open " + std::to_string(track));
}
void countingClose(u32 track) {
    EffectCalls.push_back("close " + std::to_string(track));
}
void countingTick(u32 track, void*, u32 mask) {
    EffectCalls.push_back("tick " + std::to_string(track) + " " + std::to_string(mask));
}

TEST_F(NativeTest, TrackEffectCommandsGoThroughTheRegistry) {
    EffectCalls.clear(); // the calls of this run only
    FxInitRegistry();
    TTrackEffect counting{};
    counting.Id = 300;
    counting.Flags = QV2_FX_DRY;
    counting.Open = countingOpen;
    counting.Close = countingClose;
    ASSERT_EQ(RegisterExtensionEffect(counting, nullptr, countingTick), 7);
    SavedEffectParams[2][7][0] = 77;
    RenderTrack = 2;
    u8 cell[7] = {};
    EffectCommandHandlers[0xF0](0xF0, 0, 300, &Voice(2), cell); // the effect with Id 300
    EXPECT_EQ(TrackSettings[2].EffectSlot, 7);
    EXPECT_EQ(TrackSettings[2].EffectParams[0], 77); // the parameters it last had on this track
    EXPECT_EQ(EffectCalls, (std::vector<std::string>{"open 2"}));
    EffectCalls.clear();
    EffectCommandHandlers[0xF0](0xF0, 0, 300, &Voice(2), cell); // already in use
    EffectCommandHandlers[0xF0](0xF0, 0, 40, &Voice(2), cell);  // no slot with that Id
    EffectCommandHandlers[0xF0](0xF0, 1, 0, &Voice(2), cell);   // tick 0 only
    EXPECT_TRUE(EffectCalls.empty());
    EffectCommandHandlers[0xF3](0xF3, 0, 1234, &Voice(2), cell);
    EXPECT_EQ(TrackSettings[2].EffectParams[2], 1234);
    EXPECT_EQ(FXChangedParams.load(), 4u);
    EXPECT_EQ(EffectCalls, (std::vector<std::string>{"tick 2 4"})); // the change handler, with its mask
    const auto notices = DrainNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, NoticeKind::EffectChanged);
    EXPECT_EQ(notices[0].wParam, 2u);
    EffectCalls.clear();
    EffectCommandHandlers[0xF0](0xF0, 0, 0, &Voice(2), cell); // back to "No effect"
    EXPECT_EQ(TrackSettings[2].EffectSlot, 0);
    EXPECT_EQ(TrackSettings[2].EffectFlags, 1u);
    EXPECT_EQ(EffectCalls, (std::vector<std::string>{"close 2"}));
}

TEST_F(NativeTest, TrackOutputRoutesAndRedrawsTheMixerOncePerWaitingNotice) {
    NumTracks = 8;
    RenderTrack = 2;
    u8 cell[7] = {};
    for (u32 tick = 0; tick < 6; ++tick) EffectCommandHandlers[0xF9](0xF9, tick, 5, &Voice(2), cell);
    EXPECT_EQ(TrackSettings[2].Output, 5);
    EXPECT_EQ(TrackReceivesInput[5], 1);
    for (u16 bad : {u16{2}, u16{1}, u16{8}}) EffectCommandHandlers[0xF9](0xF9, 0, bad, &Voice(2), cell);
    EXPECT_EQ(TrackSettings[2].Output, 5); // not above the track or beyond the song: ignored
    auto notices = DrainNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, NoticeKind::RedrawTrack);
    EXPECT_EQ(notices[0].wParam, 1u);
    EXPECT_EQ(notices[0].lParam, 2u);
    EffectCommandHandlers[0xF9](0xF9, 0, 0, &Voice(2), cell); // back to the master
    EXPECT_EQ(TrackReceivesInput[5], 0);
    EXPECT_EQ(DrainNotices().size(), 1u);
}

TEST_F(NativeTest, VisualEffectPostsEachNewValueOnce) {
    u8 cell[7] = {};
    for (u32 tick = 0; tick < 4; ++tick) EffectCommandHandlers[0xFF](0xFF, tick, 0x0103, &Voice(0), cell);
    EffectCommandHandlers[0xFF](0xFF, 0, 0x0200, &Voice(0), cell);
    EffectCommandHandlers[0xFF](0xFF, 1, 0x0200, &Voice(0), cell);
    const auto notices = DrainNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, NoticeKind::DisplayControl);
    EXPECT_EQ(notices[0].wParam, 0x0103u);
    EXPECT_EQ(notices[1].wParam, 0x0200u);
    EffectCommandHandlers[0xFF](0xFF, 2, 0x0200, &Voice(0), cell);
    EXPECT_EQ(DrainNotices().size(), 1u); // taken by the window: posted again
}

} // namespace
} // namespace qv2
