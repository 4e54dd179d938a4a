// The editor keys by PC scan code (set 1; the physical key, whatever the keyboard's layout): the two piano
// rows, the digit keys of value entry and the volume-column keys, for the French (0) and English (1) layouts.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Piano rows: the note is the offset plus 12 x BaseOctave; offset 1 is the base octave's C.
inline constexpr u8 PianoKeysLow[17] = {44, 31, 45, 32, 46, 47, 34, 48, 35, 49, 36, 50, 51, 38, 52, 39, 53};
inline constexpr u8 PianoKeysHigh[20] = {16, 3,  17, 4,  18, 19, 6,  20, 7,  21,
                                         8,  22, 23, 10, 24, 11, 25, 26, 13, 27};

// Values 0..35 (0..9, then A..Z); hex entry uses the first 16.
inline constexpr u8 DigitKeys[2][36] = {
    {11, 2,  3,  4,  5,  6,  7,  8,  9,  10, 16, 48, 46, 32, 18, 33, 34, 35,
     23, 36, 37, 38, 39, 49, 24, 25, 30, 19, 31, 20, 22, 47, 44, 45, 21, 17},
    {11, 2,  3,  4,  5,  6,  7,  8,  9,  10, 30, 48, 46, 32, 18, 33, 34, 35,
     23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44},
};

// Volume-column high digit: key index i gives the high nibble (i + 1) x 16.
inline constexpr u8 XMVolumeKeys[2][15] = {
    {11, 2, 3, 4, 5, 13, 53, 32, 22, 31, 47, 25, 38, 19, 39},
    {11, 2, 3, 4, 5, 53, 12, 32, 22, 31, 47, 25, 38, 19, 50},
};
inline constexpr u8 NativeVolumeKeys[2][13] = {
    {11, 2, 3, 4, 5, 6, 7, 8, 9, 13, 53, 32, 22},
    {11, 2, 3, 4, 5, 6, 7, 8, 9, 53, 12, 32, 22},
};

// The piano offset of a key (1..32), 0 for a key of neither row.
int PianoKeyOffset(u8 scan);
// The value 0..count - 1 that a key types by DigitKeys of `language`, -1 for none.
int DigitKeyValue(u8 scan, int language, int count);
// The volume key index, -1 for none.
int VolumeKeyIndex(u8 scan, bool xmMode, int language);

} // namespace qv2
