// The effects of the row, at every tick of it, on voice 0 of every song track (audible or not): the native
// volume and panning columns and the effect command's handler, or the FastTracker set; and the volume
// automation of the tracks and the master.
#include <algorithm>

#include "core/play_state.h"
#include "core/rounding.h"
#include "core/song_state.h"
#include "engine/automation_points.h"
#include "engine/cell_rules.h"
#include "engine/effect_registry.h"
#include "engine/effects/effect_call.h"
#include "engine/effects/ft_effects.h"
#include "engine/render_state.h"
#include "engine/render_tick.h"
#include "engine/row_pointers.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr int VolumeAutomationSlot = 8;

void lower(TVoice& v, u32 amount) {
    v.Volume = LowerVolume(v.Volume, amount);
}
void raise(TVoice& v, u32 amount) {
    v.Volume = RaiseVolume(v.Volume, amount, FullVolume);
}

// The high nibble picks the action and the low nibble its size. Columns 0x10 to 0x8F set the
// volume, so 0x50 gives 0x40 * 256 = 16384. Slides move by the low nibble times 512, so 0xA4
// lowers by 2048.
void nativeVolumeColumn(TVoice& v, u8 column, bool firstTick) {
    const u32 step = (column & 0x0F) * 512u;
    switch (column >> 4) {
    case 0x1:
    case 0x2:
    case 0x3:
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7:
    case 0x8:
        if (firstTick) v.Volume = (column - 0x10) * 256u;
        break;
    case 0x9:
        // Only 0x90 sets full volume; 0x91 to 0x9F change nothing.
        if (firstTick && column == 0x90) v.Volume = FullVolume;
        break;
    // 0xA and 0xB slide at every tick, the first included; 0xC and 0xD slide once per row.
    case 0xA: lower(v, step); break;
    case 0xB: raise(v, step); break;
    case 0xC:
        if (firstTick) lower(v, step);
        break;
    case 0xD:
        if (firstTick) raise(v, step);
        break;
    default: break;
    }
}

// The volume column and the panning go first, so the effect handler works on a voice they have
// already changed. A panning of 0 counts as an empty column.
void nativeEffects(TVoice& v0, u8* cell, u16 tick) {
    const CellView c = ReadCell(cell, false);
    nativeVolumeColumn(v0, c.volume, tick == 0);
    if (tick == 0 && c.panning != 0) v0.Panning = c.panning;
    if (c.effect != 0) {
        if (TEffectHandler handler = EffectCommandHandlers[c.effect])
            handler(c.effect, tick, c.param, &v0, cell);
    } else if (c.param != 0 || HasFlag(v0, VoicePitchEffect)) {
        // Without an effect command the parameter word carries an FT effect: 0x0C20 runs effect
        // 0x0C with parameter 0x20. The volume argument is 0 because the native column has already
        // been applied.
        ProcessFTEffect(v0, static_cast<u8>(c.param >> 8), 0, static_cast<u8>(c.param), cell, tick);
    }
}

void xmEffects(TVoice& v0, u8* cell, u16 tick) {
    const CellView c = ReadCell(cell, true);
    // An empty cell still reaches ProcessFTEffect while VoicePitchEffect is set on the voice.
    if ((c.effect | c.param | c.volume) == 0 && !HasFlag(v0, VoicePitchEffect)) return;
    ProcessFTEffect(v0, c.effect, c.volume, static_cast<u8>(c.param), cell, tick);
}

void automateVolume(int track, u16 pattern, u16 row, u16 tick, u16 speed) {
    const TAutomationBlock* block = AutomationData[pattern][track];
    // Needs both a block for the track and the slot's bit in the mask, here 1 << 8.
    if (block == nullptr || (AutomationMask[pattern][track] & (1u << VolumeAutomationSlot)) == 0) return;
    // Before the first point and after the last one the volume stays as it is.
    const AutomationSpot spot = ReadAutomation(block->Slots[VolumeAutomationSlot], row, tick, speed);
    if (spot.kind == AutomationSpot::AtLast || spot.kind == AutomationSpot::Between)
        TrackSettings[track].Volume = static_cast<u16>(std::clamp<s64>(RoundHalfEven(spot.value), 0, 0xFFFF));
}

} // namespace

void RunRowEffects(int songTracks) {
    if (CurrentRowPtr == nullptr) return;
    const bool xm = ModuleMode == 1;
    const int cellSize = xm ? XMCellSize : NativeCellSize;
    // Read once, so all tracks of this pass get the same tick number.
    const u16 tick = PlayTick.load(relaxed);
    for (int t = 0; t < songTracks; ++t) {
        RenderTrack = static_cast<u16>(t);
        TVoice& v0 = TrackVoices[t].Voices[0];
        u8* cell = CurrentRowPtr + t * cellSize;
        if (xm)
            xmEffects(v0, cell, tick);
        else
            nativeEffects(v0, cell, tick);
    }
}

void RunVolumeAutomation(int songTracks) {
    const PlayedRow played = NotedRow();
    // The remainder keeps the pattern below MaxPatterns before it indexes the automation tables.
    // CurrentRowPtr is not consulted, so automation also runs where the pattern has no block.
    const u16 pattern = played.pattern % MaxPatterns;
    const u16 row = played.row;
    const u16 tick = PlayTick.load(relaxed);
    const u16 speed = std::max<u16>(Speed.load(relaxed), 1);
    for (int t = 0; t < songTracks; ++t) automateVolume(t, pattern, row, tick, speed);
    if (DrumsEnabled)
        for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t)
            automateVolume(t, pattern, row, tick, speed);
    automateVolume(MasterTrack, pattern, row, tick, speed);
}

} // namespace qv2
