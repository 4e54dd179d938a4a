// The pattern commands that move the song or change its timing, decoded once for the player and for the
// song-time walk: speed, tempo, break, jump, pattern loop, pattern delay and row extension, from the
// FastTracker set (native command $00 and every XM cell), the native "Set tempo, LPB and ticks" ($0F) and
// the Impulse Tracker letters (native command $10).
#pragma once

#include "core/song_types.h"

namespace qv2 {

enum class FlowKind : u8 {
    None,
    Speed,       // x ticks per row (0 changes nothing), tick 0
    Tempo,       // a tick of 110250 / x frames at 44100 Hz, tick 0
    NativeTempo, // x: ticks per row (low nibble) and rows per beat (high nibble), y: BPM; tick 0
    Break,       // to row x of the next position, tick 0
    Jump,        // to order position x, tick 0
    Loop,        // pattern loop: x 0 marks its start, else x repeats; last tick of the row
    Delay,       // the row repeats x times more; last tick of the row
    ExtendRow,   // the row lasts x ticks longer, tick 0 of its first pass
};

struct FlowCommand {
    FlowKind kind = FlowKind::None;
    u8 x = 0;
    u8 y = 0;
};

// Effect numbers of the FastTracker set (B, D, E, F) and letters of the Impulse Tracker set (A = 1).
inline constexpr u8 FTJump = 0x0B, FTBreak = 0x0D, FTExtendedCommand = 0x0E, FTSpeedTempo = 0x0F;
inline constexpr u8 ITSpeed = 1, ITJump = 2, ITBreak = 3, ITExtendedCommand = 19, ITTempo = 20;
// Native effect bytes that carry timing: the tempo command and the Impulse Tracker command.
inline constexpr u8 NativeTempoCommand = 0x0F, NativeImpulseCommand = 0x10;

// A FastTracker effect with its parameter x.
FlowCommand FastTrackerFlow(u8 effect, u8 x);
// An Impulse Tracker letter (A = 1) with its parameter x.
FlowCommand ImpulseTrackerFlow(u8 letter, u8 x);
// The native tempo command's 16-bit parameter.
FlowCommand NativeTempoFlow(u16 param);
// The flow command of a pattern cell (NativeCellSize or XMCellSize bytes).
FlowCommand CellFlow(const u8* cell, bool xm);

} // namespace qv2
