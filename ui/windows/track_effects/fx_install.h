// Makes the track-effects window with the other windows and takes it down; its part answers the effect views'
// refresh.
#pragma once

class QWidget;

namespace qv2 {

void MakeTrackEffects(QWidget& mainWindow);
void DestroyTrackEffects();

} // namespace qv2
