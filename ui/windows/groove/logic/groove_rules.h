// The groove window's rules, without widgets: how many line rows it shows, its size, and what a typed value
// stores. An entry is the tick (0..31) at which the drums window places a note on the lines whose index in
// the beat (line mod LPB) it numbers.
#pragma once

#include <string_view>

#include "core/song_types.h"

namespace qv2::groove {

inline constexpr int Rows = 32;
inline constexpr int ClientWidth = 96;
inline constexpr int RowPitch = 20;
inline constexpr int LabelX = 8;
inline constexpr int LabelY = 26; // + 20 x row
inline constexpr int EditX = 40;
inline constexpr int EditY = 24; // + 20 x row
inline constexpr int EditWidth = 32;
inline constexpr int EditHeight = 20;
inline constexpr u8 MaxTick = 31;

// Rows shown: LPB of them, at least 1 and at most 32.
int ShownRows(int lpb);
// The client's height for that many rows: rows x 20 + 28.
int ClientHeight(int rows);
// The entry a typed text stores: its digits as a decimal number ("1a2" is 12, none is 0), at most 31.
u8 EntryFromText(std::string_view text);

} // namespace qv2::groove
