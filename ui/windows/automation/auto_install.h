// Makes the automation window with the other windows and takes it down; its part answers the main window's
// calls for it (the cursor's track, the current pattern, the strip, colours, envelopes replaced, effects).
#pragma once

class QWidget;

namespace qv2 {

void MakeAutomation(QWidget& mainWindow);
void DestroyAutomation();

} // namespace qv2
