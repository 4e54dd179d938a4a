/*
 * Runs the main window through its commands and checks what they leave in the program-wide state,
 * the menu actions, the caption and the layout. Dialogs do not wait for a user: a test puts the
 * replies into the prompter's answers and texts before the call that asks, and reads afterwards
 * from shown and asked what was put to the user. Many checks look at variables shared by the whole
 * program, such as PlayState, ModuleMode and RecentFiles, because the window's methods act through
 * them. The later tests show, dock and activate the window and serve the pending events before
 * they measure it.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "core/config_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/output/output_state.h"
#include "form_fixture.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/main_state.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/pattern_frame.h"

namespace qv2 {
namespace {

using test::FormTest;

TEST_F(FormTest, CreationShowsTheIdleTextAndTheUntitledCaption) {
    EXPECT_EQ(form.StatusPanel(0).text().toStdString(), Msg[MsgReady]);
    EXPECT_EQ(IdleStatusText, Msg[MsgReady]);
    EXPECT_EQ(form.windowTitle().toStdString(), std::string(AppTitle) + " - [" + Msg[MsgUntitled] + "]");
    EXPECT_TRUE(form.Action(Cmd::ModeNative)->isChecked());
    EXPECT_TRUE(form.Action(Cmd::SoundEnabled)->isChecked());
    EXPECT_EQ(PatternInMain, 1);
    EXPECT_TRUE(form.Action(Cmd::MainWindow)->isChecked());
}

// With 8 tracks the outputs 5 and 7 still exist and stay, while output 8 does not and falls back
// to 0, the master.
TEST_F(FormTest, TracksChangedRoutesLostOutputsToTheMaster) {
    TrackSettings[2].Output = 5;
    TrackSettings[3].Output = 8;
    TrackSettings[4].Output = 7;
    NumTracks = 8;
    form.TracksChanged();
    EXPECT_EQ(TrackSettings[2].Output, 5);
    EXPECT_EQ(TrackSettings[3].Output, 0);
    EXPECT_EQ(TrackSettings[4].Output, 7);
}

TEST_F(FormTest, XmModeDisablesTheNativeCommandsAndRebuildsTheSampleTable) {
    // Drums are turned on first so that the change to XM has something to turn off; that switch is
    // also what reopens the output checked below.
    DrumsEnabled = 1;
    form.UpdateDrumsControls();
    ModuleMode = 1;
    form.ApplyModuleMode();
    for (const Cmd cmd : {Cmd::DrumsPatterns, Cmd::WinDrums, Cmd::WinTrackEffects, Cmd::WinAutomation}) {
        EXPECT_FALSE(form.Action(cmd)->isEnabled()) << static_cast<int>(cmd);
        // Not every command needs a tool-bar button, so a null result is skipped.
        if (QAction* tool = form.ToolAction(cmd)) {
            EXPECT_FALSE(tool->isEnabled()) << static_cast<int>(cmd);
        }
    }
    EXPECT_EQ(DrumsEnabled, 0);
    EXPECT_EQ(PattRowSize, 160u);
    EXPECT_EQ(PattCellSize, 5u);
    EXPECT_EQ(SamplePtrs[0], &XMSampleHeaders[1][0]);
    // The table is flat, with 16 samples for each instrument, and instruments count from 1: entry
    // 37 is instrument 37 / 16 + 1 = 3, sample 37 % 16 = 5. The 128 instruments fill entries 0 to
    // 2047, and entry 2048 is the preview sample in this mode.
    EXPECT_EQ(SamplePtrs[37], &XMSampleHeaders[3][5]);
    EXPECT_EQ(SamplePtrs[2047], &XMSampleHeaders[128][15]);
    EXPECT_EQ(SamplePtrs[2048], &SampleHeaders[PreviewSample]);
    EXPECT_TRUE(form.Action(Cmd::ModeXm)->isChecked());
    EXPECT_NE(OutputOpenMode.load(), OutputMode::Closed); // the drums switch reopened the output

    ModuleMode = 0;
    form.ApplyModuleMode();
    EXPECT_TRUE(form.Action(Cmd::WinAutomation)->isEnabled());
    EXPECT_FALSE(form.Action(Cmd::WinDrums)->isEnabled()); // drums stay off
    // The same entry in native mode points straight at the header with its own number, so the
    // table has to be rebuilt on each change of mode.
    EXPECT_EQ(SamplePtrs[37], &SampleHeaders[37]);
    EXPECT_EQ(PattRowSize, 224u);
}

// Switching off closes the output and stops playing, yet the state from before is remembered: the
// second switch resumes the pattern loop and does not start the song.
TEST_F(FormTest, SoundSwitchResumesTheSamePlayState) {
    form.Play(PlayPatternLoop);
    ASSERT_EQ(PlayState.load(), PlayPatternLoop);
    form.SoundSwitch();
    EXPECT_EQ(OutputOpenMode.load(), OutputMode::Closed);
    EXPECT_EQ(PlayState.load(), PlayStopped);
    EXPECT_FALSE(form.Action(Cmd::SoundEnabled)->isChecked());
    form.SoundSwitch();
    EXPECT_NE(OutputOpenMode.load(), OutputMode::Closed);
    EXPECT_EQ(PlayState.load(), PlayPatternLoop);
}

// New has to change the mode without opening the output as a side effect when the sound was off
// beforehand.
TEST_F(FormTest, NewWhileStoppedWithTheSoundOffLeavesItOff) {
    form.SoundSwitch(); // off
    prompter.answers = {MsgAnswer::Yes};
    form.New(1);
    EXPECT_EQ(OutputOpenMode.load(), OutputMode::Closed);
    EXPECT_EQ(ModuleMode, 1);
    EXPECT_EQ(PlayState.load(), PlayStopped);
    prompter.answers = {MsgAnswer::No}; // No changes nothing
    form.New(0);
    EXPECT_EQ(ModuleMode, 1);
}

// Closing is refused on Cancel, and on Yes when nothing was saved in the end, so that unsaved work
// is not lost. Only the last row lets the window go.
TEST_F(FormTest, TheCloseQuestionKeepsTheProgramUnlessSavedOrRefused) {
    struct Case {
        MsgAnswer answer;
        std::optional<std::string> saveAs; // the Save As dialog's answer
        bool ends;
    };
    // All rows use the same window, so the row that ends it must stay last: Released() is true
    // from then on and would fail the rows that expect false.
    const Case cases[] = {
        {MsgAnswer::Cancel, std::nullopt, false},
        {MsgAnswer::Yes, std::nullopt, false},                      // Save As cancelled
        {MsgAnswer::Yes, std::string("/nonexistent/x.qv2"), false}, // the save fails
        {MsgAnswer::No, std::nullopt, true},
    };
    for (const Case& c : cases) {
        prompter.answers = {c.answer};
        // Replaced on every round, so a reply that was not asked for, as after Cancel or No,
        // cannot reach the next row.
        prompter.texts = {c.saveAs};
        const bool closed = form.close();
        EXPECT_EQ(closed, c.ends) << static_cast<int>(c.answer);
        EXPECT_EQ(form.Released(), c.ends);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown[0].text, Msg[0]);
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNoCancel);
        // Emptied so that shown[0] is the close question of the next round.
        prompter.shown.clear();
    }
}

// The name is given without an extension; the save adds ".qv2", and the recent list must hold the
// full name as written to disk.
TEST_F(FormTest, YesWithASuccessfulSaveEndsAndRecordsTheFile) {
    const std::string path = Path("song");
    prompter.answers = {MsgAnswer::Yes};
    prompter.texts = {path};
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(form.Released());
    EXPECT_TRUE(std::filesystem::exists(path + ".qv2"));
    EXPECT_EQ(RecentFiles[0].str(), path + ".qv2");
}

// The extension is exchanged before the dialog opens, and cancelling does not undo it: "tune.it"
// stays "tune.qv2" although nothing was saved.
TEST_F(FormTest, SaveProposesTheModeExtensionAndKeepsItWhenCancelled) {
    ModuleFileName = Path("tune.it");
    prompter.texts = {std::nullopt};
    EXPECT_FALSE(form.Save());
    EXPECT_EQ(ModuleFileName.str(), Path("tune.qv2"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0], Msg[11]);
}

// A file already in the list is moved, not added twice. Saving f3 gives f3, f0, f1, f2, f4, so the
// entries behind its old place keep their index. The new file then shifts everything by one, which
// puts f14 at index 15 and drops f15.
TEST_F(FormTest, SaveAsMovesTheFileToTheTopOfTheRecentList) {
    for (int i = 0; i < MaxRecentFiles; ++i) RecentFiles[i] = Path("f" + std::to_string(i) + ".qv2");
    const std::string again = Path("f3.qv2");
    prompter.texts = {again};
    ASSERT_TRUE(form.SaveAs());
    EXPECT_EQ(RecentFiles[0].str(), again);
    EXPECT_EQ(RecentFiles[1].str(), Path("f0.qv2"));
    EXPECT_EQ(RecentFiles[4].str(), Path("f4.qv2"));
    const std::string fresh = Path("new.qv2");
    prompter.texts = {fresh};
    ASSERT_TRUE(form.SaveAs());
    EXPECT_EQ(RecentFiles[0].str(), fresh);
    EXPECT_EQ(RecentFiles[15].str(), Path("f14.qv2")); // f15 pushed out
    EXPECT_EQ(form.windowTitle().toStdString(), std::string(AppTitle) + " - [new.qv2]");
}

TEST_F(FormTest, TheCompactLayoutIsFixedAndTheDockedOneHasAMinimum) {
    form.show();
    QApplication::processEvents();
    form.Dock(false);
    QApplication::processEvents();
    EXPECT_EQ(PatternInMain, 0);
    EXPECT_EQ(form.Client().height(), 232);
    // Equal minimum and maximum sizes are what keep the user from resizing the compact window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // There is one pattern pane, and docking moves it between the two windows by changing its
    // parent.
    EXPECT_EQ(form.Pane().parentWidget(), static_cast<QWidget*>(&form.PatternWindowFrame()));
    form.Dock(true);
    EXPECT_EQ(form.Pane().parentWidget(), &form.Client());
    // Asks for far less than allowed; the limits apply to the client area, so the window itself
    // may be larger.
    form.resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(form.Client().width(), 624);
    EXPECT_GE(form.Client().height(), 376);
}

// Activating the window leaves no control with the focus (Qt would hand it to the first one of the tab
// chain), so the editors take the keys, and edit mode is active again.
TEST_F(FormTest, ActivationLeavesTheKeysToTheEditors) {
    form.setProperty(WindowTagProperty, 0);
    EditMode = 1;
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(EditActive, 1);
    EXPECT_TRUE(KeyboardModule::EditorsTakeKeys());
    // A text field with the focus needs the keys for itself, so the editors must stop taking them.
    form.findChild<QLineEdit*>()->setFocus();
    EXPECT_FALSE(KeyboardModule::EditorsTakeKeys());
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(EditActive, 0);
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(EditActive, 1);
    // The line edit had the focus before the window was left, yet coming back gives it to the form
    // and not to that field.
    EXPECT_EQ(QApplication::focusWidget(), &form);
    EXPECT_TRUE(KeyboardModule::EditorsTakeKeys());
}

// Docking again while the window is active gives it back its docked height, not the compact one.
TEST_F(FormTest, RedockingAnActiveWindowRestoresItsHeight) {
    form.show();
    QApplication::setActiveWindow(&form);
    form.resize(700, 800);
    QApplication::processEvents();
    // Measured after the events are served instead of assuming 800, so the comparison holds even
    // if the window was given another height.
    const int height = form.height();
    form.Dock(false);
    QApplication::processEvents();
    EXPECT_LT(form.height(), height);
    QApplication::setActiveWindow(&form); // the pattern window took the activation
    form.Dock(true);
    QApplication::processEvents();
    EXPECT_EQ(form.height(), height);
}

} // namespace
} // namespace qv2
