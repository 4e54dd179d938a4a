// Makes the mixer with the other windows and takes it down; its part answers the main window's calls for it
// (layout, resize, master column, redraw notices, meter picture).
#pragma once

class QWidget;

namespace qv2 {

void MakeMixer(QWidget& mainWindow);
void DestroyMixer();

} // namespace qv2
