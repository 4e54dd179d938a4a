/*
 * Moves drum notes between the pattern, the floating layer and the clipboard. CopyDrums chooses
 * the source and records it in wholePattern, which CutDrums reads to know what to empty and
 * PasteDrums to choose the origin.
 */
#include "ui/windows/drums/logic/drum_clipboard.h"

#include <algorithm>
#include <cstring>

namespace qv2 {

void CopyDrums(DrumClipboard& clip, const FloatingLayer& layer, const DrumPatternRef& pattern) {
    if (layer.HasNotes()) {
        clip.cells = layer.Cells();
        clip.originLine = layer.OriginLine();
        clip.originTrack = layer.OriginTrack();
        clip.wholePattern = false;
    } else {
        // Without a block the clipboard keeps its earlier content and its filled flag.
        if (pattern.cells == nullptr) return;
        std::memcpy(clip.cells.data(), pattern.cells, sizeof clip.cells);
        clip.originLine = 0;
        clip.originTrack = 0;
        clip.wholePattern = true;
    }
    clip.filled = true;
}

void CutDrums(DrumClipboard& clip, FloatingLayer& layer, const DrumPatternRef& pattern) {
    CopyDrums(clip, layer, pattern);
    if (!clip.filled) return;
    if (!clip.wholePattern) {
        layer.Clear();
        return;
    }
    for (int i = 0; i < DrumCellsPerPattern; ++i) ClearDrumCell(pattern.cells[i]);
}

void PasteDrums(const DrumClipboard& clip, FloatingLayer& layer, const DrumPatternRef& pattern,
                int firstVisible, int lastVisible) {
    if (!clip.filled) return;
    layer.Drop(pattern);
    if (clip.wholePattern)
        layer.Assign(clip.cells, 0, 0);
    else
        layer.Assign(clip.cells,
                     std::clamp(clip.originLine, firstVisible, std::max(firstVisible, lastVisible)),
                     clip.originTrack);
}

} // namespace qv2
