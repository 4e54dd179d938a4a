// The drums window's clipboard: the floating notes with their origin, or a whole drum pattern. It is the
// window's own (other programs never see drum notes).
#pragma once

#include "ui/windows/drums/logic/drum_layer.h"

namespace qv2 {

struct DrumClipboard {
    DrumCells cells{};
    int originLine = 0;
    int originTrack = 0;
    bool wholePattern = false;
    bool filled = false; // something was copied: Paste may run
};

// Copy: the floating layer and its origin when it holds a note, else the whole pattern at (0, 0).
void CopyDrums(DrumClipboard& clip, const FloatingLayer& layer, const DrumPatternRef& pattern);
// Cut: Copy, then the whole pattern's cells (a whole-pattern copy) or the floating layer are emptied.
void CutDrums(DrumClipboard& clip, FloatingLayer& layer, const DrumPatternRef& pattern);
// Paste: the floating layer is dropped into the pattern, then takes the clipboard: a whole pattern at
// (0, 0), floating notes at their origin line clamped into the visible lines and their origin track.
void PasteDrums(const DrumClipboard& clip, FloatingLayer& layer, const DrumPatternRef& pattern,
                int firstVisible, int lastVisible);

} // namespace qv2
