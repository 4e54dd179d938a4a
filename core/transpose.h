// Transposing notes by semitones or octaves on a track, a pattern, the marked block or the whole song.
#pragma once

#include "core/pattern_selection.h"

namespace qv2 {

// Rows of cells from rowsStart (PattRowSize apart), tracks 0..NumTracks - 1 whose bit is set in trackMask: a
// note 1..96 becomes (note + delta) mod 256 when that is still 1..96 and, with an instrument filter, the
// cell's instrument is the filter. Empty cells and key-off are never touched; nothing clamps.
void TransposeNotes(u8* rowsStart, u32 trackMask, u16 rows, u8 delta, u8 instrumentFilter);

enum TransposeScope : int { TransposeTrack = 0, TransposePattern = 1, TransposeBlock = 2, TransposeSong = 3 };

// Transposes the scope by delta (a signed byte: 1, 255, 12, 244): the cursor track or all tracks of the
// current pattern, the marked block (nothing when none is marked), or every pattern with a block, each with
// its own row count. allInstruments off filters on CurInstrument. The view redraws when cells were walked.
void Transpose(TransposeScope scope, u8 delta, bool allInstruments, const BlockSelection& selection);

// The transpose page's buttons: Tag = scope * 256 + delta.
void TransposeByTag(int tag, bool allInstruments, const BlockSelection& selection);

// The Edit menu's transpose items: Tag the semitones (-1, +1, -12, +12); the "Note" and "Octave" items filter
// on the current instrument, the "All" items do not.
void TransposeFromMenu(TransposeScope scope, int tag, bool allInstruments, const BlockSelection& selection);

} // namespace qv2
