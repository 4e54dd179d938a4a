// The colour table, the named colour schemes, and the colours a screen of few colours cannot show.
#pragma once

#include <cstddef>
#include <span>

#include "core/song_types.h"

namespace qv2 {

using TColor = u32; // $00BBGGRR

inline constexpr int NumColors = 16;
enum ColorIndex : int {
    ColText = 0,
    ColCursor = 1,
    ColCursor2 = 2,
    ColMarks = 3,
    ColMeterLow = 4, // the two ends of the meter gradient
    ColMeterHigh = 5,
    ColKeyBlack = 6, // piano widget keys
    ColKeyWhite = 7,
    ColBackground = 8,
    ColSelection = 9,
    ColSelection2 = 10,
    ColLines = 11,
    ColLines2 = 12,
};

inline constexpr TColor DefaultColorTable[NumColors] = {
    0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF, 0xFF8000, 0x00FFFF, 0xFFFF00, 0xFF0000,
    0x000000, 0xFF0000, 0xFFFF00, 0x008000, 0x00FF00, 0,        0,        0,
};
inline TColor ColorTable[NumColors] = {
    0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF, 0xFF8000, 0x00FFFF, 0xFFFF00, 0xFF0000,
    0x000000, 0xFF0000, 0xFFFF00, 0x008000, 0x00FF00, 0,        0,        0,
};

#pragma pack(push, 1)
// A named colour scheme; an empty name marks a free entry. The registry holds it as a value of the "Colors"
// key named after the scheme, whose data are the 64 colour bytes.
struct TColorScheme {
    ShortString<32> Name;
    TColor Colors[NumColors];
};
#pragma pack(pop)
static_assert(sizeof(TColorScheme) == 97);
static_assert(offsetof(TColorScheme, Colors) == 33);

// The colours of a scheme as bytes (they lie unaligned: read and write them through these, or member by
// member).
inline std::span<std::byte, sizeof(TColor) * NumColors> SchemeColorBytes(TColorScheme& scheme) {
    return std::span<std::byte, sizeof(TColor) * NumColors>(
        reinterpret_cast<std::byte*>(&scheme) + offsetof(TColorScheme, Colors), sizeof(TColor) * NumColors);
}
inline std::span<const std::byte, sizeof(TColor) * NumColors> SchemeColorBytes(const TColorScheme& scheme) {
    return std::span<const std::byte, sizeof(TColor) * NumColors>(
        reinterpret_cast<const std::byte*>(&scheme) + offsetof(TColorScheme, Colors),
        sizeof(TColor) * NumColors);
}

inline constexpr int MaxColorSchemes = 32;
inline TColorScheme ColorSchemes[MaxColorSchemes] = {};

// Bits per pixel of the screen (start-up, and after each display change). Below 15 the session uses plain
// black and white keys and no 256-colour icons, while the configuration keeps the user's own choices in
// SavedDisplay4, KeyColorBlack and KeyColorWhite and stores those.
inline u8 ColorDepth = 32;
inline constexpr u8 MinTrueColorDepth = 15;
inline u8 SavedDisplay4 = 0;
inline TColor KeyColorBlack = 0xFFFF00;
inline TColor KeyColorWhite = 0xFF0000;

// Start-up: keeps display flag 4 and colours 6 and 7 as configured, takes the screen's depth from the desktop
// (config_desktop.h) and, below 15 bits per pixel, uses flag 4 off and black and white keys for the session.
void InitColorDepth();

// The screen's depth changed: at 15 bits or more the configured flag 4 and key colours come back, below it
// the plain ones are used.
void SetColorDepth(int bitsPerPixel);

} // namespace qv2
