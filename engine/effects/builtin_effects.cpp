// The built-in native commands by effect byte, with their registered names. Command $00 has no handler: the
// render loop hands its parameter to the FastTracker set.
#include "engine/effects/builtin_effects.h"

#include <string_view>

#include "engine/effects/native_commands.h"

namespace qv2 {

namespace {

// One row of the table below; its fields are passed on to RegisterEffectCommand, with 0 as the
// parameter.
struct BuiltinCommand {
    u8 command;
    TEffectHandler handler;
    std::string_view name;
};

// Each byte appears once, so the order of the rows does not matter. Bytes 0x00, 0x03 and 0x10 must
// match NativeFTCommand, NativeTonePorta and NativeITCommand in engine/cell_rules.h, or the
// look-ahead would judge cells by other commands than the ones that run. Rows 0xF1 to 0xF8 share
// one handler and differ only in byte and name.
constexpr BuiltinCommand BuiltinCommands[] = {
    {0x00, nullptr, "FastTracker effect"},
    {0x01, NativePortaUp, "Portamento up"},
    {0x02, NativePortaDown, "Portamento down"},
    {0x03, NativeGlissando, "Glissando"},
    {0x04, NativeVibrato, "Vibrato"},
    {0x07, NativeTremolo, "Tremolo"},
    {0x08, NativePanningPolarity, "Set panning and polarity"},
    {0x09, NativeSetOffset, "Set offset"},
    {0x0C, NativeSetVolume, "Set volume"},
    {0x0F, NativeTempo, "Set tempo, LPB and ticks"},
    {0x10, ImpulseTrackerEffect, "Impulse Tracker effect"},
    {0x1D, NativeWeird, "Weird"},
    {0x20, NativeCutoffResonance, "Set cutoff+resonance"},
    {0x21, NativeAttackDecay, "Set attack+decay"},
    {0x22, NativeFilterAll, "Set cutoff+reso+attack+decay"},
    {0x24, NativeReverse, "Reverse"},
    {0x80, NativeTrackVolume, "Set track volume"},
    {0x81, NativeMasterVolume, "Set master volume"},
    {0x90, NativeSyncOffset, "Set sync. offset"},
    {0xF0, NativeTrackEffect, "Set track effect"},
    {0xF1, NativeTrackParameter, "Set track parameter 1"},
    {0xF2, NativeTrackParameter, "Set track parameter 2"},
    {0xF3, NativeTrackParameter, "Set track parameter 3"},
    {0xF4, NativeTrackParameter, "Set track parameter 4"},
    {0xF5, NativeTrackParameter, "Set track parameter 5"},
    {0xF6, NativeTrackParameter, "Set track parameter 6"},
    {0xF7, NativeTrackParameter, "Set track parameter 7"},
    {0xF8, NativeTrackParameter, "Set track parameter 8"},
    {0xF9, NativeTrackOutput, "Set track output"},
    {0xFF, NativeVisualEffect, "Visual effect"},
};

} // namespace

// Bytes absent from the table are left untouched. Running this after an extension has registered
// would overwrite its entry wherever the bytes coincide, and for 0x00 would set the handler back
// to null.
void RegisterBuiltinEffects() {
    for (const BuiltinCommand& c : BuiltinCommands) RegisterEffectCommand(c.command, c.handler, c.name, 0);
}

} // namespace qv2
