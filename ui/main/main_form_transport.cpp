// Play and stop, edit mode, and the sound, MIDI and drums switches.
#include <QAction>
#include <QApplication>

#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/midi/midi_input.h"
#include "engine/output/output_state.h"
#include "engine/output/sound_output.h"
#include "ui/main/main_form.h"
#include "ui/main/main_state.h"
#include "ui/main/program/notice_pump.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// Starts and stops play and switches edit mode, sound output, MIDI input and drums, keeping the
// menu and tool-bar checks in step. The sound and drums switches both stop play before closing the
// output, and later restart the play state noted before the stop.
bool SoundOpen() {
    return OutputOpenMode.load() != OutputMode::Closed;
}

} // namespace

void TQV2Form::SetChecked(Cmd cmd, bool on) {
    if (QAction* a = Action(cmd)) a->setChecked(on);
    if (QAction* a = ToolAction(cmd)) a->setChecked(on);
}

void TQV2Form::TransportChanged(int mode) {
    SetChecked(Cmd::Play, mode == PlaySong);
    SetChecked(Cmd::PlayPattern, mode == PlayPatternLoop);
    SetChecked(Cmd::PlayLoop, mode == PlayRangeLoop);
    // A mode outside the range PlaySong to PlayRangeLoop counts as stopped, so PlayPatternLoop has
    // to stay between those two values.
    if (mode < PlaySong || mode > PlayRangeLoop) SetChecked(Cmd::Stop, true);
}

void TQV2Form::Play(int state) {
    StartPlay(static_cast<u8>(state));
}

void TQV2Form::Stop() {
    StopPlay();
}

void TQV2Form::Edition() {
    EditMode = EditMode != 0 ? 0 : 1;
    QWidget* active = QApplication::activeWindow();
    const bool editorActive =
        active == this || (active != nullptr && active == Entries().toolWindows->Window(ToolWindow::Pattern));
    // With EditMode 1 but another tool window in front, EditActive is 0 although the Edit button
    // shows checked.
    EditActive = EditMode != 0 && editorActive ? 1 : 0;
    SetChecked(Cmd::Edit, EditMode != 0);
}

void TQV2Form::SoundSwitch() {
    // What the engine posted before the switch is handled first (it may concern the output being closed).
    DrainAllNotices();
    if (SoundOpen()) {
        // Read before the store below overwrites it; the next switch-on restarts play from this
        // value.
        SavedPlayState = PlayState.load();
        PlayState.store(PlayStopped);
        StopPlay();
        CloseSound();
    } else {
        OpenSound();
        if (SavedPlayState != PlayStopped) StartPlay(SavedPlayState);
    }
}

void TQV2Form::MidiSwitch() {
    if (MidiEnabled.load() != 0)
        CloseMidiIn();
    else
        OpenMidiIn();
}

void TQV2Form::DrumsSwitch() {
    // The play state and the open output are noted before StopPlay and CloseSound, because the
    // steps below restore from them.
    const u8 state = PlayState.load();
    const bool wasOpen = SoundOpen();
    StopPlay();
    CloseSound();
    DrumsEnabled = DrumsEnabled != 0 ? 0 : 1;
    if (wasOpen) OpenSound();
    if (state != PlayStopped)
        StartPlay(state);
    else
        PlayState.store(PlayStopped);
    UpdateDrumsControls();
}

} // namespace qv2
