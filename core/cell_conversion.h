// The cell rules of a module mode change, shared by the conversion of the song and by a paste of a clipboard
// filled in the other mode.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Native to XM: note and instrument kept; volume $10..$90 halved into $10..$50, anything else 0; the panning
// column dropped; a FastTracker-style command (Effect 0, Param high byte up to $23) split into effect and
// parameter, anything else (native-only commands, unknown effects) 0 and 0.
TXMPatternCell NativeCellToXM(const TPatternCell& cell);

// XM to native: volume $10..$50 doubled, slides $60..$9F moved to $A0..$DF, set panning $C0..$CF into the
// panning column, anything else 0; Effect 0 with Param = effect * 256 + parameter.
TPatternCell XMCellToNative(const TXMPatternCell& cell);

// Copies one cell stored in fromMode's layout to a cell of toMode's layout (the cell size of each mode),
// converting it when the modes differ.
void CopyCellBetweenModes(u8* to, u8 toMode, const u8* from, u8 fromMode);

// Bytes of a cell in a mode (0 native 7, 1 XM 5).
inline constexpr u32 CellSizeOf(u8 mode) {
    return mode == 1 ? 5u : 7u;
}

} // namespace qv2
