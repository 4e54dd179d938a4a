// The song-time walker: how long each order position plays, from the pattern commands that change the
// timing (speed and tempo, breaks and jumps, pattern delay and pattern loop).
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Walks rows fromRow..toRow - 1 (the whole pattern when toRow is 0) of the pattern at state.Position and
// returns their playing time in output frames at outRate (saturated to 32 bits). Advances state.Position
// past the position walked (after a forward jump, past its target); a whole-pattern walk also stores the
// time in PositionLengths.
u32 AdvanceSongTime(TSongTimeState& state, s32 outRate, u16 fromRow, u16 toRow);

// Fills PositionLengths walking from fromPos while the position is below toPos, starting with the song's
// Speed, LPB and SamplesPerTick. Positions that a jump skips keep their previous values.
void SongTimeTo(u16 fromPos, u16 toPos);

} // namespace qv2
