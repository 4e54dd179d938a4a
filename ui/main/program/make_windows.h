// The windows after the main window, in the program's order: the splash window when option 0 is on, the
// pattern editor, drums, instrument editor, sample editor, mixer, track effects, automation, recorder,
// options, always-visible windows, add samples, export, export summary, module parameters, clean-up, groove,
// browser. Each window's issue adds its line to MakeWindows; each window installs its entry (ui_entries.h)
// there.
#pragma once

namespace qv2 {

class TQV2Form;

void MakeWindows(TQV2Form& form);
// The windows go, in the reverse order, before the main window does; the entries return to their defaults.
void DestroyWindows();

} // namespace qv2
