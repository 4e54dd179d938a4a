// The windows after the main window, in the program's order: the splash window when option 0 is on, the
// pattern editor, drums, instrument editor, sample editor, mixer, track effects, automation, recorder,
// options, always-visible windows, add samples, export, export summary, module parameters, clean-up, groove,
// browser. Each window's issue adds its line to MakeWindows; each window installs its entry (ui_entries.h)
// there.
#pragma once

namespace qv2 {

class TQV2Form;

// When the tool windows and dialogs are made: all with the main window, or each the first time a call needs
// it (its key, its menu command, a call that shows it: the program's way, so that the main window paints
// sooner). The main window's own parts (panels, pattern editor, About) are always made at once.
enum class WindowMaking { AllNow, OnFirstUse };

void MakeWindows(TQV2Form& form, WindowMaking making = WindowMaking::AllNow);
// Makes the tool windows and dialogs that do not exist yet (tools that reach every window directly).
void MakeEveryWindow();
// The windows go, in the reverse order, before the main window does; the entries return to their defaults.
void DestroyWindows();

} // namespace qv2
