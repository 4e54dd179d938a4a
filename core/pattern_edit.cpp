/*
 * Changes pattern cells in place, turning typed keys into cell bytes and moving or clearing cells
 * and rows. Every function reads the module mode at the moment of the call, because the mode
 * decides which byte a column edits. PatternCellAt does the bounds checks for the row functions,
 * which treat its nullptr as "nothing to do". The value functions refuse a key by returning false
 * and leave the cell as it was.
 */
#include "core/pattern_edit.h"

#include <cstring>

#include "core/key_tables.h"
#include "core/pattern_columns.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

bool xm() {
    return ModuleMode == 1;
}

int rowsOf(int pattern) {
    return pattern >= 0 && pattern < MaxPatterns ? PatternRows[pattern] : 0;
}

// d must be 0 to 15. The other digit is kept: 0x35 with a high 7 becomes 0x75.
u8 setNibble(u8 byte, bool high, int d) {
    return high ? static_cast<u8>((byte & 0x0F) | d << 4) : static_cast<u8>((byte & 0xF0) | d);
}

// The volume column's high digit: key index i gives (i + 1) x 16, refused when the value would pass the
// column's top (XM $50, native $90) with a low digit.
bool volumeHigh(u8& v, u8 scan, int language, int topIndex) {
    const int i = VolumeKeyIndex(scan, xm(), language);
    // The top index stands for the highest allowed value, (4 + 1) x 16 = 0x50 in XM mode. With
    // 0x03 in the cell that key would give 0x53, so it is refused.
    if (i < 0 || (i == topIndex && (v & 0x0F) != 0)) return false;
    v = static_cast<u8>((i + 1) * 16 + (v & 0x0F));
    return true;
}

bool volumeLow(u8& v, int d, u8 top) {
    if (d < 0 || (v & 0xF0) == top) return false;
    // An empty volume gets the lowest high digit first, so typing 5 into an empty field gives
    // 0x15. At the column's top no low digit is accepted.
    if ((v & 0xF0) == 0) v = 0x10;
    v = setNibble(v, false, d);
    return true;
}

bool xmValue(u8* c, int column, u8 scan, int language) {
    const int d = DigitKeyValue(scan, language, 16);
    switch (column) {
    case 1:
        // Together with the check in column 2 this keeps typed instruments at 0x80 or below: a
        // high 8 needs a low 0, and after a high 8 no low digit is taken.
        if (d < 0 || d > 8 || (d == 8 && (c[1] & 0x0F) != 0)) return false;
        c[1] = setNibble(c[1], true, d);
        return true;
    case 2:
        if (d < 0 || (c[1] >> 4) == 8) return false;
        c[1] = setNibble(c[1], false, d);
        return true;
    case 3: return volumeHigh(c[2], scan, language, 4);
    case 4: return volumeLow(c[2], d, 0x50);
    case 5: {
        // One key fills the whole byte with 0 to 35, unlike the other columns, which set one
        // digit.
        const int v = DigitKeyValue(scan, language, 36);
        if (v < 0) return false;
        c[3] = static_cast<u8>(v);
        return true;
    }
    case 6:
    case 7:
        if (d < 0) return false;
        c[4] = setNibble(c[4], column == 6, d);
        return true;
    default: return false;
    }
}

bool nativeValue(u8* c, int column, u8 scan, int language) {
    if (column == 3) return volumeHigh(c[2], scan, language, 8);
    const int d = DigitKeyValue(scan, language, 16);
    if (column == 4) return volumeLow(c[2], d, 0x90);
    if (column == 9 || column == 10) {
        // The parameter's high byte as a command letter of the extended commands.
        const int v = DigitKeyValue(scan, language, 36);
        // With effect number 0, either digit column replaces the whole byte by the key's value, 0
        // to 35.
        if (c[4] == 0 && v >= 0) {
            c[6] = static_cast<u8>(v);
            return true;
        }
        // With effect number 0x10 only letter values count, numbered from 1: 10 gives 1 and 35
        // gives 26. Values below 10 go on to the ordinary digit entry.
        if (c[4] == 0x10 && v >= 10) {
            c[6] = static_cast<u8>(v - 9);
            return true;
        }
    }
    if (d < 0 || column < 1 || column >= NativeColumns) return false;
    u8& b = c[ColumnByte[column]];
    // Odd columns hold the high digit and even columns the low one, so columns 9 and 10 edit the
    // two halves of byte 6.
    b = setNibble(b, column % 2 == 1, d);
    return true;
}

// First and last byte of the field a column edits; column 0 covers note and instrument.
struct ByteRange {
    int first;
    int last;
};
ByteRange fieldBytes(int column) {
    if (column == 0) return {0, 1};
    const int b = CellByteOfColumn(xm(), column);
    return {b, b};
}

} // namespace

u8* PatternCellAt(int pattern, int row, int track) {
    if (pattern < 0 || pattern >= MaxPatterns || PatternData[pattern] == nullptr) return nullptr;
    if (row < 0 || row >= rowsOf(pattern) || track < 0 || track >= MaxSongTracks) return nullptr;
    return PatternData[pattern] + row * PattRowSize + track * PattCellSize;
}

bool EnterCellValue(u8* cell, int column, u8 scan, int language) {
    if (cell == nullptr) return false;
    return xm() ? xmValue(cell, column, scan, language) : nativeValue(cell, column, scan, language);
}

void ClearField(u8* cell, int column) {
    if (cell == nullptr || column < 0 || column >= ColumnCount(xm())) return;
    const ByteRange r = fieldBytes(column);
    std::memset(cell + r.first, 0, static_cast<std::size_t>(r.last - r.first + 1));
}

void ClearCell(u8* cell) {
    if (cell != nullptr) std::memset(cell, 0, PattCellSize);
}

void ClearCellVolumeAndEffect(u8* cell) {
    // Bytes 0 and 1, the note and instrument, stay.
    if (cell != nullptr) std::memset(cell + 2, 0, PattCellSize - 2);
}

void ClearCellEffect(u8* cell) {
    if (cell == nullptr) return;
    // The effect starts one byte later in native mode, where byte 3 is the panning and must
    // survive.
    const int first = xm() ? 3 : 4;
    std::memset(cell + first, 0, PattCellSize - static_cast<u32>(first));
}

bool RepeatValueAbove(int pattern, int row, int track, int column) {
    u8* cell = PatternCellAt(pattern, row, track);
    if (cell == nullptr || column < 0 || column >= ColumnCount(xm())) return false;
    // The whole byte is copied, so from either digit column both digits are repeated.
    const int b = fieldBytes(column).first;
    for (int r = row - 1; r >= 0; --r) {
        const u8 v = PatternCellAt(pattern, r, track)[b];
        if (v == 0) continue;
        cell[b] = v;
        return true;
    }
    return false;
}

void InsertRowInTrack(int pattern, int row, int track) {
    const int rows = rowsOf(pattern);
    if (PatternCellAt(pattern, row, track) == nullptr || row >= rows - 1) return;
    // Runs from the bottom up so that each row is copied before it is overwritten. With 64 rows
    // and row 10, row 62 goes to 63 first and row 10 to 11 last.
    for (int r = rows - 1; r > row; --r)
        std::memcpy(PatternCellAt(pattern, r, track), PatternCellAt(pattern, r - 1, track), PattCellSize);
    ClearCell(PatternCellAt(pattern, row, track));
}

void InsertRowInPattern(int pattern, int row) {
    const int rows = rowsOf(pattern);
    u8* at = PatternCellAt(pattern, row, 0);
    if (at == nullptr || row >= rows - 1) return;
    // The ranges overlap, hence memmove. With 64 rows and row 10, 53 rows move, which leaves out
    // the last one so that nothing is written past the pattern's end.
    std::memmove(at + PattRowSize, at, static_cast<std::size_t>(rows - 1 - row) * PattRowSize);
    std::memset(at, 0, PattRowSize);
}

void DeleteRowInTrack(int pattern, int row, int track) {
    const int rows = rowsOf(pattern);
    if (PatternCellAt(pattern, row, track) == nullptr || row < 1) return;
    // Runs from the top down, the reverse of the insertion. With row 10 of 64, rows 9 to 62 each
    // take the row below, and row 63 is then cleared.
    for (int r = row - 1; r < rows - 1; ++r)
        std::memcpy(PatternCellAt(pattern, r, track), PatternCellAt(pattern, r + 1, track), PattCellSize);
    ClearCell(PatternCellAt(pattern, rows - 1, track));
}

void DeleteRowInPattern(int pattern, int row) {
    const int rows = rowsOf(pattern);
    if (PatternCellAt(pattern, row, 0) == nullptr || row < 1) return;
    u8* above = PatternCellAt(pattern, row - 1, 0);
    // Rows from row to the end move up by one: 54 rows for row 10 of 64.
    std::memmove(above, above + PattRowSize, static_cast<std::size_t>(rows - row) * PattRowSize);
    std::memset(PatternCellAt(pattern, rows - 1, 0), 0, PattRowSize);
}

} // namespace qv2
