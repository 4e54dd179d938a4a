// The cells a pen or eraser stroke crosses between two mouse positions, without widgets. The window hears
// of a fast drag only at a few points (the system merges motion), so the stroke between them is walked: the
// part of the straight segment that lies in the grid, then a line walk over its cells, one cell a column
// (or a track for a steep stroke), so a drag across many lines sets each line once.
#pragma once

#include <vector>

#include "ui/windows/drums/logic/drums_geometry.h"

namespace qv2 {

// The cells from where the segment (x0, y0) - (x1, y1) enters the grid to where it ends or leaves it, in
// order, each with the tick a click there places (the groove tick, or the zoomed tick column). Empty when
// the segment never touches a cell of the pattern.
std::vector<DrumsHit> DrumsCellsCrossed(int x0, int y0, int x1, int y1, const DrumsLayout& layout,
                                        int length);

} // namespace qv2
