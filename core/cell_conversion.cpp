/*
 * Translates single pattern cells between the 7-byte native and the 5-byte XM layout. Both
 * converters start from a zeroed cell and fill in only what the target can express, so a round
 * trip can lose data.
 */
#include "core/cell_conversion.h"

#include <cstring>

namespace qv2 {

namespace {

// Highest FastTracker effect number an XM cell can carry (Z).
constexpr u8 LastXMEffect = 0x23;

} // namespace

TXMPatternCell NativeCellToXM(const TPatternCell& cell) {
    TXMPatternCell x{};
    x.Note = cell.Note;
    x.Instrument = cell.Instrument;
    // Halving drops the lowest bit: $90 becomes $50, while $10 and $11 both become $10.
    if (cell.Volume >= 0x10 && cell.Volume <= 0x90)
        x.Volume = static_cast<u8>((cell.Volume - 0x10) / 2 + 0x10);
    const u8 effect = static_cast<u8>(cell.Param >> 8);
    if (cell.Effect == 0 && effect <= LastXMEffect) {
        x.Effect = effect;
        x.Param = static_cast<u8>(cell.Param & 0xFF);
    }
    return x;
}

TPatternCell XMCellToNative(const TXMPatternCell& cell) {
    TPatternCell n{};
    n.Note = cell.Note;
    n.Instrument = cell.Instrument;
    const u8 v = cell.Volume;
    if (v >= 0x10 && v <= 0x50) {
        n.Volume = static_cast<u8>((v - 0x10) * 2 + 0x10);
    } else if (v >= 0x60 && v <= 0x9F) {
        n.Volume = static_cast<u8>(v + 0x40);
    } else if (v >= 0xC0 && v <= 0xCF) {
        // The added 1 keeps a set panning apart from the 0 of an untouched column: $C0 gives 1,
        // $C8 gives 128, $CF gives 239.
        n.Panning = static_cast<u8>((v - 0xC0) * 254 / 16 + 1);
    }
    n.Param = static_cast<u16>(cell.Effect << 8 | cell.Param);
    return n;
}

void CopyCellBetweenModes(u8* to, u8 toMode, const u8* from, u8 fromMode) {
    if (toMode == fromMode) {
        std::memmove(to, from, CellSizeOf(toMode));
    } else if (toMode == 1) {
        // Going through local cells reads the whole source before anything is written, so
        // overlapping cells convert correctly too.
        TPatternCell n;
        std::memcpy(&n, from, sizeof n);
        const TXMPatternCell x = NativeCellToXM(n);
        std::memcpy(to, &x, sizeof x);
    } else {
        TXMPatternCell x;
        std::memcpy(&x, from, sizeof x);
        const TPatternCell n = XMCellToNative(x);
        std::memcpy(to, &n, sizeof n);
    }
}

} // namespace qv2
