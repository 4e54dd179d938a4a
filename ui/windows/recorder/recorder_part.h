// Making the recorder (after the automation window, in the program's order) and taking it away again.
#pragma once

class QWidget;

namespace qv2 {

class RecorderForm;

void MakeRecorder(QWidget& mainWindow);
void DestroyRecorder();
// The window while it exists (tests, screenshots).
RecorderForm* RecorderWindow();

} // namespace qv2
