// The registry: the seven built-in effects, the extensions' effects, and the saved parameters' defaults.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "core/services.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

namespace {

// Fills the effect tables that the rest of the engine looks up by slot number. Constant
// descriptions of the built-ins are expanded into TrackEffects, while their routines and
// recalculation kinds go into parallel arrays under the same index. FxInitRegistry has to run
// first, because it empties those arrays; RegisterExtensionEffect then replaces an entry or takes
// a free one. Both end by copying parameter defaults into SavedEffectParams, which are read from
// TrackEffects and so need the entry in place.
struct BuiltinParam {
    int index;
    const char* name;
    u16 value, min, max;
};

// `tick` is null for effects without a per-tick routine, and `recalc` tells RecalcEffectSlot what
// to derive from the parameters.
struct Builtin {
    const char* name;
    const char* shortName;
    u32 flags;
    std::span<const BuiltinParam> params;
    TTrackEffectProc block;
    TTrackEffectTickProc tick;
    EffectRecalc recalc;
};

// The parameters of each effect; the delays, the flanger and the analog filter share some. Parameters not
// listed have Min = Max = 0 and do not exist; so have the LFO waveforms (one, "Sine").
constexpr BuiltinParam DelayTime{0, "Delay", 36, 0, 128};
constexpr BuiltinParam Depth{1, "Depth", 64, 0, 127};
constexpr BuiltinParam Feedback{2, "Feedback", 64, 0, 127};
// Shared by Filter and Analog Filter, so a change here alters both.
constexpr BuiltinParam Resonance{2, "Resonance", 32, 0, 128};
constexpr BuiltinParam LfoWaveform{3, "LFO Waveform", 0, 0, 0};
constexpr BuiltinParam LfoPeriod{4, "LFO Period", 96, 16, 1024};
constexpr BuiltinParam LfoAmplitude{5, "LFO Amplitude", 32, 0, 127};

constexpr BuiltinParam DelayParams[] = {DelayTime, Depth, Feedback};
constexpr BuiltinParam StereoDelayParams[] = {DelayTime,   Depth,     Feedback,
                                              LfoWaveform, LfoPeriod, LfoAmplitude};
// The Type range 0..7 matches the kinds ComputeFilterKernel accepts; a higher type makes it return
// false.
constexpr BuiltinParam FilterParams[] = {
    {0, "Type", 0, 0, 7}, {1, "Cutoff", 4000, 0, 22050}, Resonance, {3, "Width", 4000, 0, 11025}};
constexpr BuiltinParam FlangeParams[] = {{0, "Delay", 0, 0, 1024}, LfoWaveform, LfoPeriod, LfoAmplitude};
constexpr BuiltinParam AnalogFilterParams[] = {{1, "Cutoff", 4000, 100, 11000},
                                               Resonance,
                                               LfoWaveform,
                                               {4, "LFO Period", 96, 2, 1024},
                                               {5, "LFO Amplitude", 0, 0, 127}};
// The last two defaults are what RecalcDistortion derives from the first two: Level 63 is +3 dB,
// giving 361, and Thresold 48 is -12 dB, giving 8230. Change them together.
constexpr BuiltinParam DistortionParams[] = {{0, "Level", 63, 0, 84},
                                             {1, "Thresold", 48, 0, 60},
                                             {2, "Curvature", 16, 0, 128},
                                             {3, "", 361, 0, 0},
                                             {4, "", 8230, 0, 0}};

// Id = slot.
constexpr Builtin Builtins[] = {
    {"No effect", "No effect", QV2_FX_DRY, {}, nullptr, nullptr, EffectRecalc::None},
    {"Delay", "Delay", QV2_FX_DRY, DelayParams, FxDelay, nullptr, EffectRecalc::None},
    {"Stereo Delay", "St. Delay", QV2_FX_DRY | QV2_FX_TICK, StereoDelayParams, FxStereoDelay,
     FxStereoDelayLfo, EffectRecalc::None},
    {"Filter", "Filter", 0, FilterParams, FxFilter, nullptr, EffectRecalc::Filter},
    {"Flange", "Flange", QV2_FX_DRY | QV2_FX_TICK, FlangeParams, FxFlange, FxFlangeLfo, EffectRecalc::None},
    {"Analog Filter", "Anlog Flt", QV2_FX_TICK, AnalogFilterParams, FxAnalogFilter, FxAnalogFilterTick,
     EffectRecalc::None},
    {"Distortion", "Distortion", 0, DistortionParams, FxDistortion, nullptr, EffectRecalc::Distortion},
};
constexpr int BuiltinCount = static_cast<int>(std::size(Builtins));

// Longer text is cut to N - 1 characters; the cleared last byte then ends it.
template <std::size_t N>
void copyText(char (&to)[N], const char* from) {
    std::memset(to, 0, N);
    std::strncpy(to, from, N - 1);
}

TTrackEffect entryOf(u32 id, const Builtin& b) {
    TTrackEffect e{};
    e.Id = id;
    e.Flags = b.flags;
    copyText(e.Name, b.name);
    copyText(e.ShortName, b.shortName);
    e.Edit = FxBuiltinEdit;
    // Entries are placed by their index, not by their position in the list: Analog Filter starts
    // at P1, so its P0 keeps the zeros from the initialisation.
    for (const BuiltinParam& p : b.params) {
        TTrackEffectParam& q = e.Params[p.index];
        q.Default = p.value;
        q.Min = p.min;
        q.Max = p.max;
        copyText(q.Name, p.name);
    }
    return e;
}

// Resets this slot for every track, but only the saved values; the parameters a track is playing
// with are left alone.
void resetSlotDefaults(int slot) {
    for (auto& track : SavedEffectParams)
        for (int p = 0; p < NumEffectParams; ++p) track[slot][p] = TrackEffects[slot].Params[p].Default;
}

template <std::size_t N>
void terminate(char (&text)[N]) {
    text[N - 1] = 0;
}

// The search starts at 1, so slot 0, "No effect", is never replaced. With only the built-ins
// present, Id 3 finds slot 3, Id 300 takes slot 7 as the first free one, and Id 20 gives -1. An Id
// of 256 or more is not compared with existing entries, so registering it twice uses two slots.
int slotFor(u32 id) {
    constexpr u32 FirstNewId = 256;
    for (int s = 1; s < NumEffectSlots; ++s)
        if (id < FirstNewId ? TrackEffects[s].Id == id : TrackEffects[s].Id == 0) return s;
    return -1;
}

} // namespace

void FxInitRegistry() {
    ClearWhereSet(TrackEffects);
    // Slots past the built-ins must end with null routines and no recalculation, as the loop below
    // does not reach them.
    std::fill(std::begin(TrackEffectProcs), std::end(TrackEffectProcs), nullptr);
    std::fill(std::begin(TrackEffectTickProcs), std::end(TrackEffectTickProcs), nullptr);
    std::fill(std::begin(SlotRecalc), std::end(SlotRecalc), EffectRecalc::None);
    for (int s = 0; s < BuiltinCount; ++s) {
        TrackEffects[s] = entryOf(static_cast<u32>(s), Builtins[s]);
        TrackEffectProcs[s] = Builtins[s].block;
        TrackEffectTickProcs[s] = Builtins[s].tick;
        SlotRecalc[s] = Builtins[s].recalc;
    }
    // Must follow the loop, since the defaults are read from the entries just written.
    ResetSavedEffectParams();
    FxInitFirWindow();
    trackEffectLink().recalcEffectSlot = RecalcEffectSlot;
    TrackEffectAutomationTickEntry = FxApplyAutomationTick;
}

void FxBuiltinEdit(u32) {
    ui().showTrackEffectsWindow();
}

int RegisterExtensionEffect(const TTrackEffect& entry, TTrackEffectProc block, TTrackEffectTickProc tick) {
    if (entry.Id == 0) return -1; // it would look like a free slot
    const int slot = slotFor(entry.Id);
    // Both refusals come before the first write, so a failed registration changes nothing.
    if (slot < 0) return -1;
    TTrackEffect& e = TrackEffects[slot];
    e = entry;
    // The names come from the extension and may fill their arrays without a final zero, so the
    // copy is terminated here.
    terminate(e.Name);
    terminate(e.ShortName);
    for (TTrackEffectParam& p : e.Params) terminate(p.Name);
    // The mixer and the automation window call Edit: an entry without one shows the track-effects window.
    if (e.Edit == nullptr) e.Edit = FxBuiltinEdit;
    TrackEffectProcs[slot] = block;
    TrackEffectTickProcs[slot] = tick;
    // Replaces the built-in kind too: an extension that takes over Filter's slot gets its own tick
    // routine called on a parameter change instead of UpdateFilterKernel.
    SlotRecalc[slot] = EffectRecalc::Extension;
    resetSlotDefaults(slot);
    return slot;
}

void ResetSavedEffectParams() {
    for (int s = 0; s < NumEffectSlots; ++s) resetSlotDefaults(s);
}

} // namespace qv2
