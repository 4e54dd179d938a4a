// The drums window as the program makes it: created after the pattern editor, answering the main window's
// drums entries (pattern edit, sample list, columns, play cursor, merges and clears of the floating layer)
// through a part of the tool-window hub, and taking its keys through the keyboard module.
#pragma once

class QWidget;

namespace qv2 {

class TDrumsForm;

void MakeDrumsWindow(QWidget& mainWindow);
void DestroyDrumsWindow();
// The window while it exists.
TDrumsForm* DrumsWindow();

} // namespace qv2
