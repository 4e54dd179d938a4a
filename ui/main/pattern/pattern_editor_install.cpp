/*
 * Turns the key bindings that the pattern editor hands over into main window commands or calls on
 * the header, panel, pattern and tool window entries, and writes the editor's status texts into
 * both windows. A binding is looked up in a command table first and in a switch second. The host
 * and the editor live here as a pair: the editor keeps a reference to the host, so the host is
 * made first and destroyed last. Making the editor already calls back into the host, so the status
 * panels and the header entry must exist by then.
 */
#include "ui/main/pattern/pattern_editor_install.h"

#include <QApplication>
#include <QTabWidget>
#include <memory>

#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "core/song_state.h"
#include "ui/main/main_form.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/program/static_owned.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

namespace {

// The edit operations of the block keys by their argument (F1, F2, F3, F4, F5, F7, F8).
constexpr EditOp BlockKeyOps[7] = {EditOp::AllNoteDown, EditOp::AllNoteUp, EditOp::Cut,   EditOp::Copy,
                                   EditOp::Paste,       EditOp::NoteDown,  EditOp::NoteUp};

// One key command that maps straight to a menu command, with no argument and no condition.
struct CommandOf {
    KeyCommand key;
    Cmd cmd;
};
// RunBinding searches this table before its switch, so a command listed here never reaches a case
// of the same name. Commands that depend on the module mode or carry an argument belong in the
// switch.
constexpr CommandOf MainCommands[] = {
    {KeyCommand::Parameters, Cmd::Parameters},
    {KeyCommand::Export, Cmd::ExportWave},
    {KeyCommand::ExportQuick, Cmd::ExportWave}, // the export skips its dialog while Shift is down
    {KeyCommand::ToggleFollowPosition, Cmd::FollowPosition},
    {KeyCommand::NewXM, Cmd::NewXm},
    {KeyCommand::NewNative, Cmd::NewNative},
    {KeyCommand::MidiOnOff, Cmd::MidiEnabled},
    {KeyCommand::SoundOnOff, Cmd::SoundEnabled},
    {KeyCommand::Recorder, Cmd::Recorder},
    {KeyCommand::Open, Cmd::Open},
    {KeyCommand::Save, Cmd::Save},
    {KeyCommand::Options, Cmd::Configuration},
    {KeyCommand::CopySample, Cmd::SampleCopy},
    {KeyCommand::PasteSample, Cmd::SamplePaste},
    {KeyCommand::Browser, Cmd::Browser},
    {KeyCommand::ToggleEdit, Cmd::Edit},
    {KeyCommand::InstrumentEditor, Cmd::WinInstruments},
    {KeyCommand::SampleEditor, Cmd::WinSamples},
    {KeyCommand::Mixer, Cmd::WinMixer},
    {KeyCommand::PatternWindow, Cmd::WinPattern},
};

// Holds only a reference to the main window, which must therefore outlive it.
class MainPatternHost final : public PatternFormHost {
public:
    explicit MainPatternHost(TQV2Form& form) : form_(form) {}

    // The first table match runs and returns; otherwise the switch decides, and a command unknown
    // to both is ignored.
    void RunBinding(KeyBinding b) override {
        for (const CommandOf& c : MainCommands) {
            if (c.key != b.command) continue;
            form_.RunCommand(c.cmd);
            return;
        }
        switch (b.command) {
        case KeyCommand::Automation:
            // The key does nothing unless ModuleMode is 0; the check is made here, before the
            // command is sent.
            if (ModuleMode == 0) form_.RunCommand(Cmd::WinAutomation);
            return;
        case KeyCommand::TrackEffects:
            if (ModuleMode == 0) form_.RunCommand(Cmd::WinTrackEffects);
            return;
        case KeyCommand::Drums:
            if (DrumsEnabled != 0) form_.RunCommand(Cmd::WinDrums);
            return;
        // The three block commands differ only in scope, and b.arg picks the operation from
        // BlockKeyOps: TrackBlockOp with argument 2 runs Cut on the track.
        case KeyCommand::PatternBlockOp: runEdit(EditScope::Pattern, b.arg); return;
        case KeyCommand::TrackBlockOp: runEdit(EditScope::Track, b.arg); return;
        case KeyCommand::BlockOp: runEdit(EditScope::Block, b.arg); return;
        // Fill has no entry in BlockKeyOps, so it gets its own key command and ignores the
        // argument.
        case KeyCommand::BlockFill: form_.RunCommand(EditCmd(EditScope::Block, EditOp::Fill)); return;
        case KeyCommand::Quit: form_.close(); return;
        case KeyCommand::CloseWindow:
            // Qt returns null when none of the application's windows is active; the key then does
            // nothing.
            if (QWidget* active = QApplication::activeWindow()) active->close();
            return;
        case KeyCommand::InstrumentPage: Entries().panels->ShowInstrumentPage(); return;
        case KeyCommand::SamplePage: Entries().panels->ShowSamplePage(); return;
        case KeyCommand::PreviousPattern: Entries().header->StepPatternNumber(-1); return;
        case KeyCommand::NextPattern: Entries().header->StepPatternNumber(1); return;
        case KeyCommand::PreviousPosition: Entries().header->StepPosition(-1); return;
        case KeyCommand::NextPosition: Entries().header->StepPosition(1); return;
        case KeyCommand::FirstPosition: Entries().header->JumpToPosition(false); return;
        case KeyCommand::LastPosition: Entries().header->JumpToPosition(true); return;
        case KeyCommand::OrderEntryDown: Entries().header->StepOrderEntry(-1); return;
        case KeyCommand::OrderEntryUp: Entries().header->StepOrderEntry(1); return;
        // Entries().pattern is the editor itself, installed by its constructor, so these four
        // cases lead back into TPatternForm.
        case KeyCommand::PreviousInstrument: Entries().pattern->NextInstrumentNumber(false); return;
        case KeyCommand::NextInstrument: Entries().pattern->NextInstrumentNumber(true); return;
        case KeyCommand::PreviousSample: Entries().pattern->NextSampleNumber(false); return;
        case KeyCommand::NextSample: Entries().pattern->NextSampleNumber(true); return;
        case KeyCommand::KeypadDigit: keypadDigit(b.arg); return;
        default: return;
        }
    }
    void SetColumnName(const QString& text) override {
        form_.StatusPanel(2).setText(text);
        form_.PatternWindowFrame().StatusPanel(2).setText(text);
    }
    // The octave sits in panel 0 of the pattern window but in panel 1 of the main window.
    void SetOctaveText(const QString& text) override {
        form_.PatternWindowFrame().StatusPanel(0).setText(text);
        form_.StatusPanel(1).setText(text);
        Entries().header->OctaveOrStepChanged();
    }
    void SetStepText(const QString& text) override {
        form_.PatternWindowFrame().StatusPanel(1).setText(text);
        form_.StatusPanel(2).setText(text);
        Entries().header->OctaveOrStepChanged();
    }
    // The number is stored before the panels are told, because the call carries no value.
    void SelectInstrument(int instrument) override {
        CurInstrument = static_cast<u16>(instrument);
        Entries().panels->InstrumentNumberChanged();
    }
    // Compares addresses only, so a null window matches neither.
    bool IsEditorWindow(const QWidget* window) const override {
        return window == &form_ || window == &form_.PatternWindowFrame();
    }
    void FollowPlayPosition() override { Entries().header->FollowPlayPosition(); }
    void FollowLineChanged(bool on) override { form_.SetChecked(Cmd::FollowLine, on); }
    void DrumsPlayCursor() override { Entries().toolWindows->DrumsPlayCursor(); }

private:
    // The instrument page shown: the instrument of the current group of 16; otherwise the sample.
    void keypadDigit(int d) {
        if (!Entries().panels->SamplePageShown()) {
            CurInstrument = static_cast<u16>((CurInstrument & 0xF0) + 1 + d);
            Entries().panels->InstrumentNumberChanged();
        } else if (ModuleMode == 1) {
            CurSample = static_cast<u16>(d);
            Entries().panels->XmSampleNumberChanged();
        } else {
            // Keeps the group of 16 and replaces the place within it: sample 37 with digit 4 gives
            // 32 + 4 = 36.
            CurSample = static_cast<u16>((CurSample & 0xF0) + d);
            Entries().panels->SampleNumberChanged();
        }
    }
    void runEdit(EditScope scope, int arg) {
        // The range check guards the table read; an argument outside 0 to 6 runs nothing.
        if (arg >= 0 && arg < 7) form_.RunCommand(EditCmd(scope, BlockKeyOps[arg]));
    }

    TQV2Form& form_;
};

// The editor refers to this object for its whole life, so it must not be replaced while an editor
// exists.
std::unique_ptr<MainPatternHost> host;
StaticOwned<TPatternForm> editor;

} // namespace

// Call once the form's pane and pattern window frame exist, since both are used here.
void MakePatternEditor(TQV2Form& form) {
    // The main window and the pattern window take editor keys while no control holds the focus.
    form.setProperty(WindowTagProperty, 0);
    form.PatternWindowFrame().setProperty(WindowTagProperty, 0);
    host = std::make_unique<MainPatternHost>(form);
    editor = std::make_unique<TPatternForm>(form.Pane(), *host);
}

// The editor goes first because it still holds a reference to the host.
void DestroyPatternEditor() {
    editor.reset();
    host.reset();
}

TPatternForm* PatternEditor() {
    return editor.get();
}

} // namespace qv2
