// The instrument and sample pages and the live displays placed in the main window, and the entry through
// which the main window calls them.
#pragma once

#include "ui/main/entries/panels_entry.h"

namespace qv2 {

class TQV2Form;

// Places the pages, the logo area and the time box in the main window and installs the panels' entry.
void MakePanels(TQV2Form& form);
// Removes them (before the main window goes); the entry returns to its default.
void DestroyPanels();

} // namespace qv2
