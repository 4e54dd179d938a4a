// The clean-up dialog: "Everything" and the marks it keeps, the close box and Escape running nothing, and a
// run during playback that frees the playing pattern and the playing sample (clean under the sanitizers).
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstring>

#include "core/audio_settings.h"
#include "core/order_list.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "engine/voices.h"
#include "ui/form_fixture.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/cleanup/cleanup_form.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/support/run_dialog.h"

namespace qv2 {
namespace {

using test::RunDialogWith;

// Runs the real clean-up dialog against the song's global state and reads the outcome there:
// pattern blocks, instrument flags, sample pointers and the voices. The hub is installed before
// the dialog is made and uninstalled after it is destroyed. Playback is stopped first in TearDown,
// because a test may end with the player still running. PlayableSong builds a chain from a pattern
// through an instrument to a sample, in which each link is used by the one before it.
class CleanupFormTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ToolWindowsHub::Instance().Install();
        MakeCleanupForm(form);
    }
    void TearDown() override {
        StopPlay();
        DestroyCleanupForm();
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    static TCleanupForm& Dialog() { return *CleanupForm(); }

    // A looped bank sample 0 of loud 16-bit frames, played by instrument 1 from pattern 5, which the order
    // list does not name.
    static void PlayableSong() {
        constexpr u32 bytes = 20000;
        s8* data = AllocSampleData(bytes);
        ASSERT_NE(data, nullptr);
        // Writes the high byte of each 16-bit frame, so 60 stands for about 15360. The sign
        // changes every 64 bytes, which is 32 frames.
        for (u32 i = 0; i < bytes; i += 2) data[i + 1] = static_cast<s8>((i / 64) % 2 == 0 ? 60 : -60);
        TSampleHeader& h = SampleHeaders[0];
        h.Size = bytes;
        h.Rate = 44100;
        h.BytesPerSample = 2;
        h.Channels = 1;
        h.BytesPerFrame = 2;
        h.Frames = bytes / 2;
        // The loop spans all 10000 frames, so the voice cannot run out by itself before the
        // clean-up.
        h.LoopType = 1;
        h.LoopStart = 0;
        h.LoopEnd = bytes / 2;
        h.Volume = 32768;
        h.BaseNote = 49;
        SampleData[0].store(data);
        // Index 0 here goes with Instruments[1]: the flags count from 0, while the instruments and
        // the pattern cells count from 1.
        InstrumentUsed[0] = 1;
        Instruments[1].SlotCount = 1;
        InstrumentSlots[1][0].Sample = 0;
        InstrumentSlots[1][0].Volume = 128;
        ASSERT_TRUE(EnsurePatternBlock(5));
        TPatternCell* cell = NativeCell(PatternData[5], 0, 0);
        cell->Note = 49;
        cell->Instrument = 1;
    }
};

TEST_F(CleanupFormTest, EverythingChecksAndLocksTheStepsAndTheirMarksStay) {
    const bool defaults[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Dialog().Step(i).isChecked(), defaults[i]) << i;
    Dialog().Everything().setChecked(true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Dialog().Step(i).isChecked()) << i;
        EXPECT_FALSE(Dialog().Step(i).isEnabled()) << i;
    }
    const CleanupSteps all = Dialog().Chosen();
    EXPECT_TRUE(all.patterns && all.instruments && all.samples && all.silences && all.loops);
    // Unlocking does not bring the earlier marks back: steps 3 and 4 started unmarked and now stay
    // marked.
    Dialog().Everything().setChecked(false);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Dialog().Step(i).isChecked()) << i;
        EXPECT_TRUE(Dialog().Step(i).isEnabled()) << i;
    }
    Dialog().Step(0).setChecked(false);
    EXPECT_FALSE(Dialog().Chosen().patterns);
}

TEST_F(CleanupFormTest, TheCloseBoxAndEscapeRunNothing) {
    // Pattern 7 is the witness: it has a block but no use in the song, so a run of the pattern
    // step would free it.
    ASSERT_TRUE(EnsurePatternBlock(7));
    for (int how = 0; how < 2; ++how) {
        RunDialogWith(Dialog(), [how] {
            if (how == 0) {
                Dialog().close();
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&Dialog(), &escape);
            }
        });
        EXPECT_NE(PatternData[7], nullptr) << how;
    }
    // The command opens it; "Cleanup!" runs the marked steps and closes it.
    test::WhenShown([] { Dialog().RunButton().click(); });
    // The click has to be arranged beforehand, since this call returns after the dialog has
    // closed. Step 0 is marked by default, which is why pattern 7 goes.
    Entries().toolWindows->RunDialog(ModalDialog::Cleanup);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(PatternData[7], nullptr);
}

TEST_F(CleanupFormTest, ARunDuringPlaybackFreesThePlayingPatternAndThePlayingSample) {
    PlayableSong();
    ASSERT_NE(SoundEnabled.load(), 0);
    CurPattern = 5;
    StartPlay(PlayPatternLoop);
    audio.advanceMs(200);
    const auto playing = [] {
        for (const TTrackVoices& t : TrackVoices)
            for (const TVoice& v : t.Voices)
                if (v.Data != nullptr) return true;
        return false;
    };
    // Without a sounding voice here, the later check that none holds data would prove nothing.
    ASSERT_TRUE(playing());
    RunDialogWith(Dialog(), [] {
        Dialog().Everything().setChecked(true);
        Dialog().RunButton().click();
    });
    // The steps build on each other: without pattern 5 nothing plays instrument 1, and without the
    // instrument nothing needs sample 0.
    EXPECT_EQ(PatternData[5], nullptr);
    EXPECT_EQ(InstrumentUsed[0], 0);
    EXPECT_EQ(SampleData[0].load(), nullptr);
    // A voice keeps its own pointer into the sample data, so it has to let go when the block is
    // freed.
    EXPECT_FALSE(playing());
    // Playback goes on over a pattern without block.
    audio.advanceMs(200);
    EXPECT_EQ(PlayState.load(), PlayPatternLoop);
    EXPECT_FALSE(playing());
}

} // namespace
} // namespace qv2
