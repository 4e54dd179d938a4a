// The dispatch of the command table: the window's own commands here, the others to the windows that carry
// them out, through their entries.
#include <QAction>
#include <QMenu>

#include "core/config_state.h"
#include "core/song_state.h"
#include "ui/main/help.h"
#include "ui/main/input/activation.h"
#include "ui/main/main_form.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// The song-level commands (Edit, Pattern, Export): the song-commands entry carries them out.
constexpr Cmd SongCommands[] = {
    Cmd::DeletePatterns, Cmd::DeleteInstruments, Cmd::DeleteSamples,
    Cmd::PatternLoad,    Cmd::PatternSave,       Cmd::Expand,
    Cmd::Shrink,         Cmd::DeleteMutedTracks, Cmd::NewWithActiveTracks,
    Cmd::ExportWave,
};

// The instrument and sample commands: the panels carry them out.
constexpr Cmd PanelCommands[] = {
    Cmd::InstrumentNew, Cmd::InstrumentLoad, Cmd::InstrumentSave, Cmd::InstrumentDelete, Cmd::SampleLoad,
    Cmd::SampleSave,    Cmd::SampleCopy,     Cmd::SamplePaste,    Cmd::SampleDelete,
};

// The header and order-list commands.
constexpr Cmd HeaderCommands[] = {Cmd::LoopStart, Cmd::LoopEnd, Cmd::FollowPosition, Cmd::FollowLine};

// N is deduced from the array, so a set can gain or lose a command without a count to change.
template <size_t N>
bool In(const Cmd (&set)[N], Cmd cmd) {
    return std::find(std::begin(set), std::end(set), cmd) != std::end(set);
}

struct ModalCommand {
    Cmd cmd;
    ModalDialog dialog;
};
constexpr ModalCommand ModalCommands[] = {
    {Cmd::Configuration, ModalDialog::Configuration},
    {Cmd::Parameters, ModalDialog::Parameters},
    {Cmd::Cleanup, ModalDialog::Cleanup},
    {Cmd::About, ModalDialog::About},
};

} // namespace

// RunCommand and UpdateMenuEnabling both ask this, so a command added to SongCommands is run by
// the song-commands entry and also gets its enabled state from there.
bool IsSongCommand(Cmd cmd) {
    return IsEditCmd(cmd) || In(SongCommands, cmd);
}

// The first taker wins: the three sets, then RunWindowCommand, then the dialog table, and only
// what is left reaches the switch. A case for a command that one of the sets holds would therefore
// never run.
void TQV2Form::RunCommand(Cmd cmd) {
    if (IsSongCommand(cmd)) {
        Entries().songCommands->Run(cmd);
        return;
    }
    if (In(PanelCommands, cmd)) {
        Entries().panels->Run(cmd);
        return;
    }
    if (In(HeaderCommands, cmd)) {
        Entries().header->Run(cmd);
        return;
    }
    if (RunWindowCommand(cmd)) return;
    for (const ModalCommand& m : ModalCommands)
        if (m.cmd == cmd) {
            Entries().toolWindows->RunDialog(m.dialog);
            return;
        }
    switch (cmd) {
    case Cmd::NewNative:
    case Cmd::NewDefault: New(0); break;
    case Cmd::NewXm: New(1); break;
    case Cmd::Open: Open(); break;
    case Cmd::Save: Save(); break;
    case Cmd::SaveAs: SaveAs(); break;
    // close() sends a close event, so this takes the same way out as the window's own close
    // button, and closeEvent can refuse it.
    case Cmd::Quit: close(); break;
    case Cmd::SoundEnabled: SoundSwitch(); break;
    case Cmd::MidiEnabled: MidiSwitch(); break;
    case Cmd::DrumsPatterns: DrumsSwitch(); break;
    // Dock gets the opposite of the present state: with PatternInMain at 0 the call is Dock(true),
    // otherwise Dock(false).
    case Cmd::MainWindow: Dock(PatternInMain == 0); break;
    case Cmd::ModeNative:
    case Cmd::ModeXm: {
        const int mode = cmd == Cmd::ModeXm ? 1 : 0;
        // Asking for the mode already in use converts nothing, yet the mark is still set below,
        // from ModuleMode and not from cmd.
        if (mode != ModuleMode) Entries().songCommands->ConvertMode(mode);
        SetChecked(ModuleMode == 1 ? Cmd::ModeXm : Cmd::ModeNative, true); // a declined conversion keeps it
        break;
    }
    case Cmd::ModeMenu: ShowModeMenu(); break;
    case Cmd::Play: Play(1); break;
    case Cmd::PlayPattern: Play(2); break;
    case Cmd::PlayLoop: Play(3); break;
    case Cmd::Stop: Stop(); break;
    case Cmd::Edit: Edition(); break;
    case Cmd::FullScreen: FullScreen(); break;
    case Cmd::Help: ShowHelp(ActiveHelpContext()); break;
    case Cmd::Homepage0:
    case Cmd::Homepage1:
    case Cmd::Homepage2:
    // The document number is the distance from Homepage0, so Homepage2 gives 2; the four values
    // must stay consecutive and in this order in Cmd.
    case Cmd::Homepage3: ShowDocument(static_cast<int>(cmd) - static_cast<int>(Cmd::Homepage0)); break;
    default: break;
    }
}

void TQV2Form::UpdateMenuEnabling(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        // An action without data would read as 0 below and pass for the command of that value; one
        // that opens a submenu is left alone too.
        if (!action->data().isValid() || action->menu() != nullptr) continue;
        const auto cmd = static_cast<Cmd>(action->data().toInt());
        if (IsSongCommand(cmd)) action->setEnabled(Entries().songCommands->Enabled(cmd));
    }
    if (&menu == Menu("msample")) {
        Action(Cmd::SamplePaste)->setEnabled(Entries().panels->ClipboardHasWave());
        Action(Cmd::SampleCopy)->setEnabled(Entries().panels->CurrentSampleHasData());
    }
}

void TQV2Form::ShowModeMenu() {
    QMenu popup(this);
    QAction* native = popup.addAction(QStringLiteral("&Quorvalind 2"));
    QAction* xm = popup.addAction(QStringLiteral("&Fasttracker 2"));
    native->setCheckable(true);
    xm->setCheckable(true);
    (ModuleMode == 1 ? xm : native)->setChecked(true);
    QWidget* button = maintools_->widgetForAction(ToolAction(Cmd::ModeMenu));
    // The point (0, height) is the button's lower left corner, so the menu drops down from it;
    // with no button it opens at the mouse.
    const QPoint at = button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    QAction* chosen = nullptr;
    {
        // The block ends the keeper as soon as the menu closes, before the chosen command runs.
        const ActivationKeeper keeper(this);
        chosen = popup.exec(at);
    }
    // exec returns null when the menu is dismissed, and then the mode stays as it is.
    if (chosen != nullptr) RunCommand(chosen == xm ? Cmd::ModeXm : Cmd::ModeNative);
}

} // namespace qv2
