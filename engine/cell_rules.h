// Pattern cells as the player reads them, and the predicates that the row triggers and the anti-click
// look-ahead share (what counts as a note, a note delay, a tone portamento), so both always agree.
//
// A native cell is 7 bytes (note, instrument, volume column, panning column, effect, 16-bit parameter), an
// XM-mode cell 5 bytes (note, instrument, volume column, effect, 8-bit parameter). A live note is read as the
// first five bytes of a cell, so it never carries an effect.
#pragma once

#include <optional>

#include "core/song_types.h"

namespace qv2 {

struct CellView {
    u8 note = 0;
    u8 instrument = 0;
    u8 volume = 0;
    u8 panning = 0; // native only
    u8 effect = 0;
    u16 param = 0; // native: 16 bits; XM: 8 bits
};

inline CellView ReadCell(const u8* cell, bool xm) {
    if (xm) return {cell[0], cell[1], cell[2], 0, cell[3], cell[4]};
    return {cell[0], cell[1], cell[2], cell[3], cell[4], static_cast<u16>(cell[5] | (cell[6] << 8))};
}

// Effect bytes of the native commands that carry a foreign command in their parameter.
inline constexpr u8 NativeFTCommand =
    0x00; // parameter high byte: FastTracker effect, low byte: its parameter
inline constexpr u8 NativeITCommand = 0x10; // parameter high byte: Impulse Tracker letter (A = 1), low byte
inline constexpr u8 NativeTonePorta = 0x03;
inline constexpr u8 FTTonePorta = 3;
inline constexpr u8 FTTonePortaVolSlide = 5;
inline constexpr u8 FTExtended = 14; // E
inline constexpr u8 ITLetterG = 7;
inline constexpr u8 ITLetterS = 19;

inline bool HasNote(const CellView& c) {
    const u8 n = c.note & 0x7F;
    return n != 0 && n != 97;
}

// The tick of a note delay (FastTracker EDx, Impulse Tracker SDx), or 0 when the cell has none.
inline u8 NoteDelayTick(const CellView& c, bool xm) {
    u8 sub = 0;
    if (xm) {
        if (c.effect == FTExtended) sub = static_cast<u8>(c.param);
    } else {
        const u8 hi = static_cast<u8>(c.param >> 8);
        if ((c.effect == NativeFTCommand && hi == FTExtended) ||
            (c.effect == NativeITCommand && hi == ITLetterS))
            sub = static_cast<u8>(c.param);
    }
    return (sub & 0xF0) == 0xD0 ? static_cast<u8>(sub & 0x0F) : u8{0};
}

inline bool IsTonePortamento(const CellView& c, bool xm) {
    if (xm) return c.effect == FTTonePorta || c.effect == FTTonePortaVolSlide || c.volume >= 0xF0;
    const u8 hi = static_cast<u8>(c.param >> 8);
    return c.effect == NativeTonePorta ||
           (c.effect == NativeFTCommand && (hi == FTTonePorta || hi == FTTonePortaVolSlide)) ||
           (c.effect == NativeITCommand && hi == ITLetterG);
}

// XM mode: E5x sets the fine tune of the note it starts.
inline std::optional<int> XMFineTuneOverride(const CellView& c) {
    if (c.effect == FTExtended && (c.param & 0xF0) == 0x50) return 16 * (c.param & 0x0F) - 128;
    return std::nullopt;
}

// A row's next note starts at the next row without sliding into it: the anti-click look-ahead fades the
// playing note over the last tick before it.
inline bool StartsNewNote(const CellView& c, bool xm) {
    return HasNote(c) && NoteDelayTick(c, xm) == 0 && !IsTonePortamento(c, xm);
}

} // namespace qv2
