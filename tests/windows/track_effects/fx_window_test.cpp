// The track-effects window on the offscreen platform with the virtual audio device: an effect chosen on a
// track whose effect is off switches it on (output reopened, playback going on) with its saved values, a
// reselection switches nothing; bars and edits write the parameters; automation moves the controls once per
// refresh without writing back; UpdateControls by mask; Filter rows; the Common page; Copy and Paste; the
// track list with the drums off.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QtTest/QTest>

#include <cstring>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/output/sound_output.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"
#include "ui/form_fixture.h"
#include "ui/windows/tool_windows_hub.h"
#include "ui/windows/track_effects/fx_install.h"
#include "ui/windows/track_effects/fx_window.h"

namespace qv2 {
namespace {

// Holds the window under test. With eight tracks and the drums off, a row of the track list has
// the same number as its track, which the tests below use when they select row 5 or 6.
class FxWindowTest : public test::FormTest {
protected:
    // The track count and the drums switch are set before MakeTrackEffects, so that the window is
    // built on a known track list.
    void SetUp() override {
        FormTest::SetUp();
        FxInitRegistry();
        ToolWindowsHub::Instance().Install();
        NumTracks = 8;
        DrumsEnabled = 0;
        MakeTrackEffects(form);
        fx = TrackEffectsForm();
    }
    // Undoes SetUp in reverse: the window goes before the hub, and before the base takes down the
    // form it was made on.
    void TearDown() override {
        DestroyTrackEffects();
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    // FXTrack tells the window which track to show, so it is set before show(). A failed wait ends
    // this helper alone, not the test that called it.
    void Open(u32 track) {
        FXTrack = track;
        fx->show();
        fx->activateWindow();
        QApplication::setActiveWindow(fx);
        ASSERT_TRUE(QTest::qWaitForWindowActive(fx));
    }
    // Types into an edit as a user does, then leaves it with Enter.
    static void Type(QLineEdit* edit, const QString& text, bool enter) {
        edit->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Emits the signal directly instead of pressing Return. Without `enter` the edit stays in
        // the middle of typing, a state in which its text must be left alone.
        if (enter) QMetaObject::invokeMethod(edit, "editingFinished");
    }
    TFXForm* fx = nullptr;
};

TEST_F(FxWindowTest, ChoosingDelaySwitchesTheEffectOnWithItsSavedValues) {
    // The test needs an open output before it can see one reopened; one that is open already is
    // kept.
    if (SoundEnabled.load() == 0) OpenSound();
    ASSERT_EQ(SoundEnabled.load(), 1);
    StartPlay(PlaySong);
    TrackEffectEnabled[3] = 0;
    // The indexes are track, slot and parameter. Choosing slot 1 must bring this value back, so
    // bar 1 of the Delay page is expected to show 77.
    SavedEffectParams[3][1][1] = 77; // Depth kept from an earlier use
    Open(3);
    EXPECT_EQ(fx->ShownPage(), FxPage::NoEffect);
    fx->ChooseEffectEntry(1); // the Delay
    EXPECT_EQ(TrackSettings[3].EffectSlot, 1);
    EXPECT_EQ(TrackEffectEnabled[3], 1);
    EXPECT_EQ(SoundEnabled.load(), 1) << "the output was reopened";
    EXPECT_EQ(PlayState.load(), PlaySong) << "playback goes on";
    EXPECT_TRUE(fx->EnabledBox()->isChecked());
    EXPECT_EQ(fx->ShownPage(), FxPage::Delay);
    EXPECT_EQ(fx->Bar(FxPage::Delay, 1)->value(), 77);
    EXPECT_TRUE(fx->TrackList()->item(3)->font().bold());
    // Reselecting the track shows its effect and switches nothing.
    TrackEffectEnabled[5] = 0;
    // Written straight into the track's settings, so the window learns of it from the row change
    // that follows. Slot 3 is the Filter.
    TrackSettings[5].EffectSlot = 3;
    fx->TrackList()->setCurrentRow(5);
    EXPECT_EQ(FXTrack, 5u);
    EXPECT_EQ(fx->ShownPage(), FxPage::Filter);
    EXPECT_EQ(TrackEffectEnabled[5], 0);
    EXPECT_FALSE(fx->EnabledBox()->isChecked());
    StopPlay();
}

TEST_F(FxWindowTest, BarsAndEditsWriteTheParameters) {
    // Fixes the length of a line in ticks: a bar at 4 lines stores 4 * 6 = 24, whatever unit the
    // window shows.
    Speed = 6;
    TrackSettings[2].EffectSlot = 0;
    Open(2);
    fx->ChooseEffectEntry(1);
    QSlider* delay = fx->Bar(FxPage::Delay, 0);
    ASSERT_EQ(fx->DelayUnit(FxPage::Delay)->currentIndex(), 1) << "starts in lines";
    EXPECT_EQ(delay->maximum(), 32);
    delay->setValue(4);
    EXPECT_EQ(TrackSettings[2].EffectParams[0], 24) << "4 lines at Speed 6";
    fx->DelayUnit(FxPage::Delay)->setCurrentIndex(0);
    // QComboBox does not emit activated when its index is set from code, so the user's choice is
    // played by invoking the signal.
    QMetaObject::invokeMethod(fx->DelayUnit(FxPage::Delay), "activated", Q_ARG(int, 0));
    EXPECT_EQ(delay->maximum(), 128);
    // The change of unit keeps the stored 24 ticks: the bar goes from 4 of 32 lines to 24 of 128
    // ticks.
    EXPECT_EQ(delay->value(), 24);
    EXPECT_EQ(fx->Edit(FxPage::Delay, 0)->text(), "24");
    Type(fx->Edit(FxPage::Delay, 1), QStringLiteral("100"), false);
    EXPECT_EQ(fx->Bar(FxPage::Delay, 1)->value(), 100);
    EXPECT_EQ(TrackSettings[2].EffectParams[1], 100);

    fx->ChooseEffectEntry(6); // Distortion
    ASSERT_EQ(fx->ShownPage(), FxPage::Distortion);
    Type(fx->Edit(FxPage::Distortion, 0), QStringLiteral("-6 dB"), true);
    // The parameter is the dB value plus 60: -6 dB gives 54.
    EXPECT_EQ(TrackSettings[2].EffectParams[0], 54);
    EXPECT_EQ(fx->Edit(FxPage::Distortion, 0)->text(), "-6 dB");
    Type(fx->Edit(FxPage::Distortion, 0), QStringLiteral("+30 dB"), false);
    // +30 dB would be 90, beyond the bar's maximum, so both the bar and the parameter stop at 84
    // (+24 dB) while the text stays as typed.
    EXPECT_EQ(fx->Bar(FxPage::Distortion, 0)->value(), 84);
    EXPECT_EQ(TrackSettings[2].EffectParams[0], 84);
    EXPECT_EQ(fx->Edit(FxPage::Distortion, 0)->text(), "+30 dB") << "typing is not rewritten";
}

TEST_F(FxWindowTest, AutomationMovesTheControlsWithoutWritingBack) {
    TrackSettings[1].EffectSlot = 0;
    Open(1);
    fx->ChooseEffectEntry(1);
    // Taken after the choice of the effect, which may itself load values, and before the simulated
    // automation.
    const u16 saved = SavedEffectParams[1][1][2];
    TrackSettings[1].EffectParams[1] = 10;
    TrackSettings[1].EffectParams[2] = 99; // the automation tick wrote them
    // Bit n stands for parameter n. Parameter 1 was changed as well but its bit is left clear, so
    // its bar must not follow to 10.
    FXChangedParams = 1u << 2;
    fx->DisplayStep(6);
    EXPECT_EQ(fx->Bar(FxPage::Delay, 2)->value(), 99);
    EXPECT_NE(fx->Bar(FxPage::Delay, 1)->value(), 10) << "only the masked row moves";
    EXPECT_EQ(FXChangedParams.load(), 0u);
    EXPECT_EQ(SavedEffectParams[1][1][2], saved) << "nothing written back";
    EXPECT_EQ(FXControlsUpdating, 0);
    fx->DisplayStep(6); // no bit set since: nothing moves
    EXPECT_NE(fx->Bar(FxPage::Delay, 1)->value(), 10);
}

TEST_F(FxWindowTest, FilterRowsCommonPageAndPaste) {
    TrackSettings[4].EffectSlot = 0;
    Open(4);
    fx->ChooseEffectEntry(3); // Filter
    QComboBox* type = fx->Combo(FxPage::Filter, 0);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->count(), 8);
    EXPECT_FALSE(type->itemIcon(0).isNull());
    QMetaObject::invokeMethod(type, "activated", Q_ARG(int, 4)); // Bi-notch
    EXPECT_EQ(TrackSettings[4].EffectParams[0], 4);
    // Type 4 uses both of these rows and type 0 neither, so a change of type has to show and hide
    // them.
    EXPECT_FALSE(fx->Bar(FxPage::Filter, 2)->isHidden());
    EXPECT_FALSE(fx->Bar(FxPage::Filter, 3)->isHidden());
    EXPECT_EQ(fx->Bar(FxPage::Filter, 3)->maximum(), 22050);
    QMetaObject::invokeMethod(type, "activated", Q_ARG(int, 0)); // Low-pass
    EXPECT_TRUE(fx->Bar(FxPage::Filter, 2)->isHidden());
    EXPECT_TRUE(fx->Bar(FxPage::Filter, 3)->isHidden());

    // Zeroed, so the parameters not filled in below have equal limits and their rows stay hidden,
    // as the check of row 2 expects.
    TTrackEffect ext{};
    ext.Id = 0x12C;
    std::strcpy(ext.Name, "Chorus");
    // The first three numbers are the default, the minimum and the maximum: the paste below ends
    // with the default 10 in parameter 0.
    ext.Params[0] = {10, 0, 200, 0, "Rate"};
    ext.Params[1] = {3, 0, 9, 0, "Voices"};
    // The built-in entries take slots 0 to 6, so the first new Id lands in slot 7.
    ASSERT_EQ(RegisterExtensionEffect(ext, nullptr, nullptr), 7);
    // The window was made in SetUp, before this effect was registered, so its list has to be
    // filled again.
    fx->FillEffectList(); // at creation, as the registry stands
    Open(4);
    EXPECT_EQ(fx->EffectList()->itemText(7), "12C Chorus");
    fx->ChooseEffectEntry(7);
    EXPECT_EQ(fx->ShownPage(), FxPage::Common);
    EXPECT_FALSE(fx->Bar(FxPage::Common, 1)->isHidden());
    EXPECT_EQ(fx->Bar(FxPage::Common, 1)->maximum(), 9);
    EXPECT_TRUE(fx->Bar(FxPage::Common, 2)->isHidden());

    fx->CopyParameters();
    EXPECT_EQ(fx->Clipboard().slot, 7);
    fx->TrackList()->setCurrentRow(6);
    // Off before the paste, to show that pasting brings the slot and the values but leaves the
    // switch alone.
    TrackEffectEnabled[6] = 0;
    fx->PasteParameters();
    EXPECT_EQ(TrackSettings[6].EffectSlot, 7);
    EXPECT_EQ(TrackSettings[6].EffectParams[0], 10);
    EXPECT_EQ(TrackEffectEnabled[6], 0);
    EXPECT_EQ(fx->ShownPage(), FxPage::Common);
}

TEST_F(FxWindowTest, ADrumTrackWithTheDrumsOffSelectsEntryZero) {
    // Track 35 is a drum track and has no row while the drums are off. The window falls back to
    // row 0 and moves FXTrack with it, so the list and the edited track agree.
    Open(35);
    EXPECT_EQ(fx->TrackList()->count(), 8);
    EXPECT_EQ(fx->TrackList()->currentRow(), 0);
    EXPECT_EQ(FXTrack, 0u);
}

} // namespace
} // namespace qv2
