// Native commands on the mixer: track and master volume, the track's effect and its parameters, the track's
// output, and the display control. The windows learn of them through coalesced notices.
#include <algorithm>

#include "core/track_effect_link.h"
#include "engine/effects/effect_call.h"
#include "engine/effects/native_commands.h"
#include "engine/mute_solo.h"
#include "engine/notices.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

namespace {

constexpr u8 FirstTrackParameterCommand = 0xF1;

} // namespace

// The track volume is stored as given (0..$FFFF).
void NativeTrackVolume(u32, u32 tick, u32 param, TVoice*, u8*) {
    if (tick == 0) SetTrackVolume(RenderTrack, param);
}

void NativeMasterVolume(u32, u32 tick, u32 param, TVoice*, u8*) {
    if (tick == 0) SetMasterVolume(std::min(param, FullVolume));
}

// $F0: the track takes the effect whose registry Id is p (0: "No effect") with the parameters it last had
// there. The registry's Open and Close routines run here, on the audio context.
void NativeTrackEffect(u32, u32 tick, u32 param, TVoice*, u8*) {
    if (tick != 0) return;
    const u8 track = static_cast<u8>(RenderTrack);
    const int slot = param == 0 ? 0 : TrackEffectSlotOfId(param);
    if (slot < 0 || !SwitchTrackEffect(track, static_cast<u8>(slot))) return;
    PostCoalescedNotice(NoticeKind::EffectChanged, track);
}

// $F1..$F8: parameter n - 1 of the track's effect.
void NativeTrackParameter(u32 command, u32 tick, u32 param, TVoice*, u8*) {
    const u32 n = command - FirstTrackParameterCommand;
    if (tick != 0 || n >= NumEffectParams) return;
    TrackSettings[RenderTrack].EffectParams[n] = static_cast<u16>(param);
    FXChangedParams.fetch_or(1u << n, std::memory_order_relaxed);
    RecalcTrackEffect(RenderTrack, static_cast<s32>(n));
}

// $F9: l is the master (0) or a song track above this one; other values are ignored. The mixer redraws the
// track's column (one notice while one waits, though the command runs at every tick).
void NativeTrackOutput(u32, u32, u32 param, TVoice*, u8*) {
    const u32 out = param & 0xFF;
    const int track = RenderTrack;
    if (out != 0 && (out <= static_cast<u32>(track) || out >= NumTracks)) return;
    if (TrackSettings[track].Output != out) {
        TrackSettings[track].Output = static_cast<u8>(out);
        UpdateTrackRouting();
    }
    PostCoalescedNotice(NoticeKind::RedrawTrack, 1, static_cast<u32>(track));
}

void NativeVisualEffect(u32, u32, u32 param, TVoice*, u8*) {
    PostCoalescedNotice(NoticeKind::DisplayControl, param);
}

} // namespace qv2
