// The FastTracker effects 0..35, one small routine each, dispatched by a table; the volume column runs first.
#include "engine/effects/ft_effects.h"

#include "engine/effects/flow_commands.h"
#include "engine/effects/note_commands.h"
#include "engine/effects/pitch_commands.h"
#include "engine/effects/volume_commands.h"
#include "engine/render_state.h"

namespace qv2 {

namespace {

using FTRoutine = void (*)(const EffectCall&);
constexpr int FTEffectCount = 36; // 0..9, A..Z

// x, or the EffectMemory when x is 0 (x is remembered otherwise).
u8 withEffectMemory(const EffectCall& c) {
    if (c.x != 0) c.v.EffectMemory = c.x;
    return c.v.EffectMemory;
}

void arpeggio(const EffectCall& c) {
    Arpeggio(c.v, c.tick, c.x);
}
void portaUp(const EffectCall& c) {
    const u8 x = withEffectMemory(c);
    if (c.tick != 0 && x != 0) SlidePitch(c.v, x / 192.0);
}
void portaDown(const EffectCall& c) {
    const u8 x = withEffectMemory(c);
    if (c.tick != 0 && x != 0) SlidePitch(c.v, -x / 192.0);
}
void tonePorta(const EffectCall& c) {
    TrackerTonePortamento(c.v, c.tick, c.x);
}
void vibrato(const EffectCall& c) {
    Vibrato(c.v, TrackerWave, TrackerVibratoDivisor, c.hi(), c.lo());
}
// A: every tick but 0, up by the high nibble or else down by the low one.
void volumeSlide(const EffectCall& c) {
    const u8 x = withEffectMemory(c);
    if (c.tick == 0) return;
    c.v.Volume = (x >> 4) != 0 ? RaiseVolume(c.v.Volume, (x >> 4) * VolumeUnit, FullVolume)
                               : LowerVolume(c.v.Volume, (x & 0x0F) * VolumeUnit);
}
void tonePortaVolumeSlide(const EffectCall& c) {
    TrackerTonePortamento(c.v, c.tick, 0);
    volumeSlide(c);
}
void vibratoVolumeSlide(const EffectCall& c) {
    Vibrato(c.v, TrackerWave, TrackerVibratoDivisor, 0, 0);
    volumeSlide(c);
}
void tremolo(const EffectCall& c) {
    Tremolo(c.v, TrackerTremoloShape, c.hi(), c.lo());
}
void setPanning(const EffectCall& c) {
    if (c.tick == 0) c.v.Panning = c.x;
}
void positionJump(const EffectCall& c) {
    RunFlowCommand(FastTrackerFlow(FTJump, c.x), c.tick);
}
void setVolume(const EffectCall& c) {
    if (c.tick == 0) c.v.Volume = c.v.NoteVolume = ScaledVolume(c.x, VolumeUnit, FullVolume);
}
void patternBreak(const EffectCall& c) {
    RunFlowCommand(FastTrackerFlow(FTBreak, c.x), c.tick);
}
// F: 32 and above the tempo, below the speed; F00 changes nothing but is announced like the others.
void tempo(const EffectCall& c) {
    RunFlowCommand(FastTrackerFlow(FTSpeedTempo, c.x), c.tick);
}
void masterVolumeSet(const EffectCall& c) {
    if (c.tick == 0) SetMasterVolume(ScaledVolume(c.x, VolumeUnit, FullVolume));
}
// H: every tick, the master volume up by the high nibble or else down by the low one.
void masterVolumeSlide(const EffectCall& c) {
    const u8 x = withEffectMemory(c);
    SetMasterVolume((x >> 4) != 0 ? RaiseVolume(MasterVolume(), (x >> 4) * VolumeUnit, FullVolume)
                                  : LowerVolume(MasterVolume(), (x & 0x0F) * VolumeUnit));
}
void keyOff(const EffectCall& c) {
    ReleaseNoteKey(c.v);
}
void envelopePosition(const EffectCall& c) {
    if (c.tick == 0) SetEnvelopePositions(c.v, c.x);
}
void panningSlide(const EffectCall& c) {
    const u8 x = withEffectMemory(c);
    c.v.Panning = (x >> 4) != 0 ? PanBy(c.v.Panning, x >> 4) : PanBy(c.v.Panning, -(x & 0x0F));
}
void multiRetrigger(const EffectCall& c) {
    MultiRetrigger(c);
}
void tremor(const EffectCall& c) {
    Tremor(c.v, c.x);
}
// X1l and X2l: extra-fine portamento by l/64 semitone at tick 0; the memory holds l.
void extraFinePorta(const EffectCall& c) {
    const u8 sub = c.hi();
    if (c.tick != 0 || (sub != 1 && sub != 2)) return;
    if (c.lo() != 0) c.v.EffectMemory = c.lo();
    const u8 l = c.v.EffectMemory;
    if (l != 0) SlidePitch(c.v, (sub == 1 ? l : -l) / 768.0);
}

constexpr FTRoutine FTRoutines[FTEffectCount] = {
    arpeggio,             // 0
    portaUp,              // 1
    portaDown,            // 2
    tonePorta,            // 3
    vibrato,              // 4
    tonePortaVolumeSlide, // 5
    vibratoVolumeSlide,   // 6
    tremolo,              // 7
    setPanning,           // 8
    TrackerSampleOffset,  // 9
    volumeSlide,          // A
    positionJump,         // B
    setVolume,            // C
    patternBreak,         // D
    FTExtendedEffect,     // E
    tempo,                // F
    masterVolumeSet,      // G
    masterVolumeSlide,    // H
    nullptr,              // I
    nullptr,              // J
    keyOff,               // K
    envelopePosition,     // L
    nullptr,              // M
    nullptr,              // N
    nullptr,              // O
    panningSlide,         // P
    nullptr,              // Q
    multiRetrigger,       // R
    nullptr,              // S
    tremor,               // T
    nullptr,              // U
    nullptr,              // V
    nullptr,              // W
    extraFinePorta,       // X
    nullptr,              // Y
    nullptr,              // Z
};

} // namespace

void ProcessFTEffect(TVoice& voice, u8 effect, u8 volumeColumn, u8 param, u8* cell, u32 tick) {
    const EffectCall c{voice, cell, tick, param, FastTrackerQuirks, RenderTrack};
    if (volumeColumn != 0) FTVolumeColumn(c, volumeColumn);
    if (effect < FTEffectCount && FTRoutines[effect] != nullptr) FTRoutines[effect](c);
}

} // namespace qv2
