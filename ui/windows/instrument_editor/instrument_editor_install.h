// The instrument editor as the program makes it (MakeWindows): the window, and the part of the tool-window
// hub that answers the main window's calls for it (mode change, key images, tool-bar style, the sample
// list, showing the current instrument again, an envelope loaded from a file).
#pragma once

class QWidget;

namespace qv2 {

class TIParamForm;

void MakeInstrumentEditor(QWidget& mainWindow);
void DestroyInstrumentEditor();
// The window the program made; nullptr before it is made.
TIParamForm* InstrumentEditor();

} // namespace qv2
