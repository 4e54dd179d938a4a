// Mixing methods: named sets of mix routines, the registry of them, and the routine table the voice mixer
// uses. Two methods are built in ("No interpolation", "Linear interpolation"); extensions may add up to six
// more.
//
// Threads: the method records are written at start-up only (InitMixingMethods, then the extension host),
// before the audio output opens, and are read-only afterwards. SelectMixingMethod runs on the user-interface
// thread while a render may run: it publishes the chosen method's routine table with one atomic store. A
// render loads ActiveMixRoutines once, at its start, and uses that table throughout, so one render never
// mixes with routines of two methods.
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

#include "core/audio_settings.h"
#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

// The registry's size is the one the configuration checks a stored method index against.
inline constexpr int MaxMixingMethods = MixingMethodSlots;
inline constexpr int BuiltInMixingMethods = 2;
// Routines 0..7 of a method are used: (bytes per sample - 1) * 2 + (channels - 1), plus 4 when the step
// exceeds 1.0.
inline constexpr int UsedMixRoutines = 8;

enum MixingMethodUsage : u32 { MixUsagePlayback = 1, MixUsageExport = 2 };

extern "C" {
// The built-in routines, with C linkage like the routines that extensions supply.
void MixMono8(TVoice* voice, TMixCall* call);
void MixStereo8(TVoice* voice, TMixCall* call);
void MixMono16(TVoice* voice, TMixCall* call);
void MixStereo16(TVoice* voice, TMixCall* call);
void MixMono8Linear(TVoice* voice, TMixCall* call);
void MixStereo8Linear(TVoice* voice, TMixCall* call);
void MixMono16Linear(TVoice* voice, TMixCall* call);
void MixStereo16Linear(TVoice* voice, TMixCall* call);
}

// A built-in method: the four format routines, used again for steps above 1.0 (entries 4..7, and 8..15).
constexpr TMixingMethod MakeBuiltInMixingMethod(u32 usage, std::string_view name, TMixRoutine mono8,
                                                TMixRoutine stereo8, TMixRoutine mono16,
                                                TMixRoutine stereo16) {
    TMixingMethod m{};
    m.Usage = usage;
    m.NameLength = static_cast<u8>(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) m.Name[i] = name[i];
    for (int i = 0; i < 16; i += 4) {
        m.Routines[i] = mono8;
        m.Routines[i + 1] = stereo8;
        m.Routines[i + 2] = mono16;
        m.Routines[i + 3] = stereo16;
    }
    return m;
}

inline constexpr TMixingMethod NoInterpolationMethod = MakeBuiltInMixingMethod(
    MixUsagePlayback, "No interpolation", MixMono8, MixStereo8, MixMono16, MixStereo16);
inline constexpr TMixingMethod LinearInterpolationMethod =
    MakeBuiltInMixingMethod(MixUsagePlayback | MixUsageExport, "Linear interpolation", MixMono8Linear,
                            MixStereo8Linear, MixMono16Linear, MixStereo16Linear);

// The registry, holding the built-in methods from the start (constant-initialised, so that no render can find
// an empty table). Aligned so that each record's routine table is pointer-aligned (the records are packed).
alignas(8) inline constinit TMixingMethod MixingMethods[MaxMixingMethods] = {NoInterpolationMethod,
                                                                             LinearInterpolationMethod};
inline s32 MixingMethodCount = BuiltInMixingMethods;

// The routine table of the selected method (16 entries, 0..7 used): a method's own table, published whole.
inline constinit std::atomic<const TMixRoutine*> ActiveMixRoutines{MixingMethods[1].Routines};

// Registers the two built-in methods (dropping any others): MixingMethodCount := 2, the active table :=
// method 1's, MixingMethodIndex := 1.
void InitMixingMethods();

// Prepares the engine code at start-up and registers the built-in methods. The mix loops exist as separately
// compiled variants, so there is no code to make writable: what remains is choosing the kernel set for this
// processor (mix_kernel_set.h) and InitMixingMethods.
void InitPlayerCode();

// Appends a method (the extension host): usage bits, name (its first 35 characters), routines 0..7. Returns
// false, and changes nothing, when the registry is full. A method lacking a routine is kept but never
// selected.
bool RegisterMixingMethod(u32 usage, std::string_view name, const TMixRoutine (&routines)[UsedMixRoutines]);

// Makes MixingMethods[MixingMethodIndex] the active method. An index beyond the registry, or naming a method
// that lacks any of routines 0..7, selects method 0 (MixingMethodIndex := 0).
void SelectMixingMethod();

// The table a render uses for the whole of one render call.
inline const TMixRoutine* LoadActiveMixRoutines() {
    return ActiveMixRoutines.load(std::memory_order_acquire);
}

} // namespace qv2
