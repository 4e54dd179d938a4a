// The three editing clipboards (track, pattern, block) and their cut, copy, paste and fill. They live from
// start-up to exit and keep their contents until the next cut or copy of their kind; a new song or a load
// leaves them alone. Each records the module mode it was filled in: a paste into the other mode converts
// every cell with the mode change's rules and carries no automation into XM mode. UI thread.
#pragma once

#include "core/pattern_selection.h"
#include "core/song_state.h"

namespace qv2 {

// Track clipboard (its cells in TrackClipBuf, row r at r * 7).
inline u16 TrackClipRows = 0; // 0: empty
inline u32 TrackClipAutoMask = 0;
inline u32 TrackClipAutoEffect = 0;
inline u8 TrackClipHasAuto = 0;
inline TAutomationBlock TrackClipAuto = {};
inline u8 TrackClipMode = 0;

// Pattern clipboard (its rows in PattClipBuf, row r at r * 224).
inline u16 PattClipRows = 0;
inline u16 PattClipTracks = 0; // NumTracks when copied
inline u32 PattClipAutoMask[NumTrackEntries] = {};
inline u32 PattClipAutoEffect[NumTrackEntries] = {};
inline u8 PattClipHasAuto[NumTrackEntries] = {};
inline TAutomationBlock PattClipAuto[NumTrackEntries] = {}; // zero for tracks without a block
inline u8 PattClipMode = 0;

// Block clipboard (its rows in BlockClipBuf, row r at r * 224). Blocks carry no automation.
inline u16 BlockClipRows = 0;
inline u16 BlockClipTracks = 0;
inline u8 BlockClipMode = 0;

// The cursor track of the current pattern, all its rows, with its automation.
void CopyTrack(bool cut);
void PasteTrack();

// The current pattern's first NumTracks tracks and its 41 automation entries. The paste asks whether the
// pattern takes the clipboard's length when they differ.
void CopyPattern(bool cut);
void PastePattern();

// The marked block (nothing when none is marked); paste and fill at the cursor, clipped to the pattern and
// the song's tracks. Fill repeats the block's rows down to the pattern's last row.
void CopyBlock(const BlockSelection& selection, bool cut);
void PasteBlock();
void FillBlock();

} // namespace qv2
