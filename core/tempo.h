// The tempo rule: the song's tempo value SamplesPerTick44k is the tick length in frames at 44100 Hz, and
// SamplesPerTick the tick length at the output rate MixFreq. Every rounding goes to the nearest integer,
// halves to even. Values of 0 (files and extensions can write them) never divide: they change nothing.
#pragma once

#include <string>

#include "core/song_types.h"

namespace qv2 {

// The ranges of the header's BPM and rows per beat.
inline constexpr int MinSongBpm = 32, MaxSongBpm = 500;
inline constexpr int MinSongLpb = 1, MaxSongLpb = 32;

// Native: round(2646000 / (speed * lpb * bpm)); XM: round(110250 / bpm). 0 when a divisor is 0.
u32 SongTempoValue(bool xmMode, u16 speed, u16 lpb, u16 bpm);

// The header values the song's timing starts from.
struct SongTempo {
    u16 speed = 6;
    u16 lpb = 4;
    u16 bpm = 125;
    u32 tick44k = 882; // frames per tick at 44100 Hz
};

// The song's tempo at its start: taken where the header is set (a load, a new song, the header controls,
// the host interface), never by the player's commands, which change the header values as they play.
inline SongTempo StartTempo;
// StartTempo := the header values as they are now.
void RememberStartTempo();
// The header values as they are now.
SongTempo HeaderTempo();

// A tick length in frames: round(x), at least 1, saturated to 32 bits.
u32 RoundedTickLength(long double x);

// round(tempoValue * outRate / 44100), at least 1.
u32 TickFramesAt(u32 tempoValue, u32 outRate);

// The song header was set (header controls, a load, the configuration, the host interface): recompute
// SamplesPerTick44k from Speed, LPB and BPM in the current mode, then SamplesPerTick.
void ApplySongTempo();

// The output rate changed, or SamplesPerTick44k was set directly: SamplesPerTick from SamplesPerTick44k.
void UpdateSamplesPerTick();

// The player's tempo commands, from the unrounded quotient q: SamplesPerTick44k = round(q) and
// SamplesPerTick = round(q * MixFreq / 44100), both at least 1. Safe on the audio context.
void ApplyTempoQuotient(long double q);

// Which header values the tick length follows: in native mode speed, rows per beat and BPM; in XM mode only
// the BPM (speed and rows per beat there leave the tick alone).
enum class TempoField : u8 { Speed, Lpb, Bpm };
constexpr bool TickFollows(TempoField field, bool xmMode) {
    return !xmMode || field == TempoField::Bpm;
}

// The BPM that gives the current tick length back: round(2646000 / Speed / LPB / SamplesPerTick44k) in
// native mode, round(110250 / SamplesPerTick44k) in XM mode; -1 when a factor is 0. It may lie outside the
// BPM control's range.
long long BpmFromTickLength(bool xmMode);

// After a mode conversion (ModuleMode already the new mode): BPM := the BPM that gives the current tick
// length back in the new mode, and the tick length follows it, so that the header shows what the song holds
// and what every writer writes. A native BPM outside the header's range first takes other rows per beat (the
// nearest that bring it inside); what still lies outside is clamped. Nothing changes while a factor is 0.
void HoldTempoInBpm();

// The exact tempo the song plays at: 2646000 / Speed / LPB / SamplesPerTick44k (in both modes); 0 when a
// factor is 0.
long double ExactSongBpm();

// The BPM control's hint: "125.0000 BPM" (7 significant digits, 4 decimals, thousands separators, a point).
std::string BpmHintText(long double bpm);

} // namespace qv2
