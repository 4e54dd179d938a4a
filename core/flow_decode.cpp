/*
 * Reduces one effect and its parameter to a FlowCommand, reading and changing no song state.
 * CellFlow is the entry for a packed pattern cell: it picks the byte layout, then passes the
 * effect to the FastTracker, native tempo or Impulse Tracker decoder. An effect without a case
 * here comes back as a default FlowCommand, whose kind is None.
 */
#include "core/flow_decode.h"

namespace qv2 {

namespace {

// Reads the two nibbles as decimal digits, so 0x32 gives row 32 and not 50. Nibbles above 9 are
// not rejected: 0xFF gives 165, so the row can exceed a pattern's length.
u8 decimalRow(u8 x) {
    return static_cast<u8>((x >> 4) * 10 + (x & 0x0F));
}

} // namespace

FlowCommand FastTrackerFlow(u8 effect, u8 x) {
    switch (effect) {
    case FTJump: return {FlowKind::Jump, x};
    case FTBreak: return {FlowKind::Break, decimalRow(x)};
    // One effect carries both meanings, split at 32: 0x1F is speed 31, 0x20 is tempo 32.
    case FTSpeedTempo: return x >= 32 ? FlowCommand{FlowKind::Tempo, x} : FlowCommand{FlowKind::Speed, x};
    case FTExtendedCommand:
        switch (x >> 4) {
        case 0x6: return {FlowKind::Loop, static_cast<u8>(x & 0x0F)};
        case 0xE:
        case 0xF: return {FlowKind::Delay, static_cast<u8>(x & 0x0F)};
        default: return {};
        }
    default: return {};
    }
}

FlowCommand ImpulseTrackerFlow(u8 letter, u8 x) {
    switch (letter) {
    case ITSpeed: return x <= 32 ? FlowCommand{FlowKind::Speed, x} : FlowCommand{};
    case ITJump: return {FlowKind::Jump, x};
    case ITBreak: return {FlowKind::Break, decimalRow(x)};
    case ITTempo: return x >= 32 ? FlowCommand{FlowKind::Tempo, x} : FlowCommand{};
    case ITExtendedCommand:
        switch (x >> 4) {
        case 0x6: return {FlowKind::ExtendRow, static_cast<u8>(x & 0x0F)};
        case 0xB: return {FlowKind::Loop, static_cast<u8>(x & 0x0F)};
        case 0xE: return {FlowKind::Delay, static_cast<u8>(x & 0x0F)};
        default: return {};
        }
    default: return {};
    }
}

FlowCommand NativeTempoFlow(u16 param) {
    return {FlowKind::NativeTempo, static_cast<u8>(param & 0xFF), static_cast<u8>(param >> 8)};
}

FlowCommand CellFlow(const u8* cell, bool xm) {
    if (xm) return FastTrackerFlow(cell[3], cell[4]);
    const u8 effect = cell[4];
    const auto param = static_cast<u16>(cell[5] | (cell[6] << 8));
    const auto high = static_cast<u8>(param >> 8);
    const auto low = static_cast<u8>(param & 0xFF);
    switch (effect) {
    // Native effect 0 holds a FastTracker effect in the high byte and its parameter in the low
    // one: 0x0F06 is speed 6. A zero word is an empty cell.
    case 0: return param != 0 ? FastTrackerFlow(high, low) : FlowCommand{};
    case NativeTempoCommand: return NativeTempoFlow(param);
    case NativeImpulseCommand: return ImpulseTrackerFlow(high, low);
    default: return {};
    }
}

} // namespace qv2
