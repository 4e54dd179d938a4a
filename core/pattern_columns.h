// The cursor columns of a pattern cell: 13 in native mode, 8 in XM mode. Each has an x offset in the drawn
// cell (counted from the first pixel of the note name), the cell byte it edits, and the name shown for it.
#pragma once

#include "core/song_types.h"

namespace qv2 {

inline constexpr int NativeColumns = 13;
inline constexpr int XMColumns = 8;

inline constexpr u8 ColumnXNative[NativeColumns] = {0, 28, 36, 48, 56, 68, 76, 88, 96, 106, 114, 122, 130};
inline constexpr u8 ColumnXXM[XMColumns] = {0, 28, 36, 48, 56, 68, 76, 84};
// The byte of TPatternCell each native column edits (column 0: the note, cleared with the instrument).
inline constexpr u8 ColumnByte[NativeColumns] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 6, 6, 5, 5};
// The byte of TXMPatternCell each XM column edits.
inline constexpr u8 XMColumnByte[XMColumns] = {0, 1, 1, 2, 2, 3, 4, 4};
// Index into the column names (user text): note, instrument, volume, panning, effect number, parameter.
inline constexpr u8 ColumnNameNative[NativeColumns] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5};
inline constexpr u8 ColumnNameXM[XMColumns] = {0, 1, 1, 2, 2, 4, 5, 5};

inline int ColumnCount(bool xmMode) {
    return xmMode ? XMColumns : NativeColumns;
}
inline int ColumnX(bool xmMode, int column) {
    return xmMode ? ColumnXXM[column] : ColumnXNative[column];
}
inline int CellByteOfColumn(bool xmMode, int column) {
    return xmMode ? XMColumnByte[column] : ColumnByte[column];
}
inline int ColumnNameIndex(bool xmMode, int column) {
    return xmMode ? ColumnNameXM[column] : ColumnNameNative[column];
}

} // namespace qv2
