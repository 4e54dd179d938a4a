/*
 * Shifts note bytes in place in the pattern data. Each scope is reduced to a start row, a mask
 * with one bit per track and a row count, which TransposeNotes walks; the windows are then told to
 * redraw. A scope with nothing to walk returns early, without that call, except for the whole
 * song.
 */
#include "core/transpose.h"

#include <algorithm>

#include "core/services.h"

namespace qv2 {

void TransposeNotes(u8* rowsStart, u32 trackMask, u16 rows, u8 delta, u8 instrumentFilter) {
    const int tracks = std::min<int>(NumTracks, MaxSongTracks);
    for (int r = 0; r < rows; ++r) {
        u8* row = rowsStart + r * PattRowSize;
        for (int t = 0; t < tracks; ++t) {
            if ((trackMask >> t & 1u) == 0) continue;
            u8* cell = row + t * PattCellSize; // Note, then Instrument, in both layouts
            if (cell[0] < 1 || cell[0] > 96) continue;
            // The byte sum wraps, which is how a delta above 127 lowers a note: 60 + 255 = 315
            // becomes 59. A result outside 1..96 leaves the cell alone, so 90 + 12 = 102 stays 90.
            const u8 note = static_cast<u8>(cell[0] + delta);
            if (note < 1 || note > 96) continue;
            if (instrumentFilter != 0 && cell[1] != instrumentFilter) continue;
            cell[0] = note;
        }
    }
}

void Transpose(TransposeScope scope, u8 delta, bool allInstruments, const BlockSelection& selection) {
    const u8 filter = allInstruments ? 0 : static_cast<u8>(CurInstrument);
    const u8 p = static_cast<u8>(CurPattern);
    u8* block = PatternData[p]; // a pattern without a block has no notes
    const u16 rows = static_cast<u16>(PatternRowCount(p));
    switch (scope) {
    case TransposeTrack:
        if (!block || CursorTrack >= MaxSongTracks) return;
        TransposeNotes(block, 1u << CursorTrack, rows, delta, filter);
        break;
    case TransposePattern:
        if (!block) return;
        TransposeNotes(block, 0xFFFFFFFFu, rows, delta, filter);
        break;
    case TransposeBlock: {
        const CellRange range = MarkedCells(selection, p);
        if (!block || range.empty()) return;
        // Bits firstTrack to lastTrack: for tracks 2 to 4, 31 without the low bits 3 leaves 28.
        // Track 31 has its own case because shifting a 32-bit value by 32 is undefined.
        const u32 mask = (range.lastTrack == 31 ? 0xFFFFFFFFu : (1u << (range.lastTrack + 1)) - 1u) &
                         ~((1u << range.firstTrack) - 1u);
        TransposeNotes(block + range.firstRow * PattRowSize, mask, static_cast<u16>(range.rows()), delta,
                       filter);
        break;
    }
    case TransposeSong:
        // Goes through the pattern table, not the order list, so patterns that the song does not
        // play are transposed too.
        for (int q = 0; q < MaxPatterns; ++q)
            if (PatternData[q])
                TransposeNotes(PatternData[q], 0xFFFFFFFFu,
                               static_cast<u16>(PatternRowCount(static_cast<u8>(q))), delta, filter);
        break;
    default: return;
    }
    ui().patternReplaced();
}

void TransposeByTag(int tag, bool allInstruments, const BlockSelection& selection) {
    // Tag 500 is 1 * 256 + 244: the current pattern, down 12 semitones.
    Transpose(static_cast<TransposeScope>(tag >> 8), static_cast<u8>(tag & 0xFF), allInstruments, selection);
}

void TransposeFromMenu(TransposeScope scope, int tag, bool allInstruments, const BlockSelection& selection) {
    // The cast turns a negative tag into the byte that wraps to the same step: -12 becomes 244.
    Transpose(scope, static_cast<u8>(tag), allInstruments, selection);
}

} // namespace qv2
