// Switching a track's effect, setting one parameter, and what depends on the parameters.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/audio_settings.h"
#include "core/services.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"
#include "engine/voice_gate.h"

namespace qv2 {

namespace {

// Stores parameter changes and refreshes whatever is derived from them. SetEffectParam writes the
// current and the saved value, then RecalcTrackEffect passes the track's slot to RecalcEffectSlot,
// where SlotRecalc decides between a new filter kernel, distortion values or an extension's
// handler. Filter kernels are computed aside and copied in under the VoiceGate.
constexpr u32 AllParams = 0xFFFFFFFF;

} // namespace

void UpdateFilterKernel(u8 track) {
    if (track >= NumMixTracks) return;
    s32 taps[MaxFilterLength + 1];
    const int n = CurrentFilterLength();
    const u32 rate = MixFreq;
    // Computing into a local array keeps the gate short and leaves the old kernel whole when the
    // type is rejected.
    if (!ComputeFilterKernel(EffectValuesOf(TrackSettings[track]), rate, n, taps)) return;
    VoiceGate gate;
    // Taps, length and rate change under one gate, since FxFilter uses them together. `rate` was
    // read once, so the stored rate is the one the taps were computed for.
    std::copy(taps, taps + n + 1, FIRKernels[track]);
    FIRKernelLength[track] = static_cast<u8>(n);
    FIRKernelRate[track] = rate;
}

void SetTrackEffect(u8 track, u8 slot) {
    if (SwitchTrackEffect(track, slot)) ui().effectViewsChanged(track);
}

void SetEffectParam(u8 track, u8 param, u32 value) {
    if (FXControlsUpdating || track >= NumMixTracks || param >= NumEffectParams) return;
    TTrackSettings& t = TrackSettings[track];
    // Capped before narrowing: 65536 would otherwise become 0.
    const u16 v = static_cast<u16>(std::min<u32>(value, 0xFFFF));
    t.EffectParams[param] = v;
    // The fallback to slot 0 keeps the index in bounds.
    SavedEffectParams[track][t.EffectSlot < NumEffectSlots ? t.EffectSlot : 0][param] = v;
    RecalcTrackEffect(track, param);
}

void RecalcTrackEffect(u32 track, s32 param) {
    if (track >= NumMixTracks) return;
    RecalcEffectSlot(static_cast<u8>(track), TrackSettings[track].EffectSlot, param);
}

void RecalcEffectSlot(u8 track, u8 slot, s32 param) {
    if (track >= NumMixTracks || slot >= NumEffectSlots) return;
    TTrackSettings& t = TrackSettings[track];
    switch (SlotRecalc[slot]) {
    case EffectRecalc::Filter: UpdateFilterKernel(track); break;
    case EffectRecalc::Distortion: {
        EffectValues v = EffectValuesOf(t);
        RecalcDistortion(v);
        std::memcpy(t.EffectParams, v.data(), sizeof t.EffectParams);
        break;
    }
    // A single parameter arrives as one bit: param 3 gives the mask 8.
    case EffectRecalc::Extension:
        // The extension's tick routine is its parameter-change handler; a change of all parameters (-1)
        // reaches it through its per-tick call instead.
        if (param != -1 && TrackEffectTickProcs[slot] != nullptr)
            TrackEffectTickProcs[slot](track, &t,
                                       param >= 0 && param < NumEffectParams ? 1u << param : AllParams);
        break;
    case EffectRecalc::None: break;
    }
}

// ComputeFilterKernel multiplies by these entries, so this must run again if the half length grows
// from 12 to 48; otherwise taps 12..47 come out zero.
void FxInitFirWindow() {
    std::fill(std::begin(FIRWindow), std::end(FIRWindow), 0.0);
    std::fill(FIRWindow, FIRWindow + CurrentFilterLength(), 1.0);
}

void ClearTrackEffectLfos() {
    std::memset(LFOPhase, 0, sizeof LFOPhase);
    std::memset(LFOOffset, 0, sizeof LFOOffset);
}

} // namespace qv2
