// The Impulse Tracker letters A..Z, one small routine each, dispatched by a table. Breaks are decimal
// (h x 10 + l), E and F take $Fx as fine slides and Q retriggers in place: the behaviour this engine's
// songs rely on.
#include "engine/effects/it_effects.h"

#include <optional>

#include "engine/effects/flow_commands.h"
#include "engine/effects/native_commands.h"
#include "engine/effects/note_commands.h"
#include "engine/effects/pitch_commands.h"
#include "engine/effects/volume_commands.h"
#include "engine/filter/instrument_filter.h"
#include "engine/render_state.h"

namespace qv2 {

namespace {

using ITRoutine = void (*)(const EffectCall&);
constexpr int LetterCount = 26;
// Impulse Tracker cutoff codes: 125 Hz x 2^(code / 21.057), about 8.2 kHz at $7F.
constexpr double ITCutoffDivisor = 21.057;

void setSpeed(const EffectCall& c) {
    RunFlowCommand(ImpulseTrackerFlow(ITSpeed, c.x), c.tick);
}
void positionJump(const EffectCall& c) {
    RunFlowCommand(ImpulseTrackerFlow(ITJump, c.x), c.tick);
}
void patternBreak(const EffectCall& c) {
    RunFlowCommand(ImpulseTrackerFlow(ITBreak, c.x), c.tick);
}
void volumeSlide(const EffectCall& c) {
    c.v.Volume = SlidVolume(c.v.Volume, c.tick, VolumeSlideParam(c.v, c.x), VolumeUnit, FullVolume);
}
// E and F: $Fx fine at tick 0 by x sixteenths of a semitone, others every tick but 0 (0: the EffectMemory).
void portamento(const EffectCall& c, int direction) {
    if (c.x != 0) c.v.EffectMemory = c.x;
    const u8 x = c.v.EffectMemory;
    if (x >= 0xF0) {
        if (c.tick == 0) SlidePitch(c.v, direction * (x & 0x0F) / 192.0);
    } else if (c.tick != 0 && x != 0) {
        SlidePitch(c.v, direction * x / 192.0);
    }
}
void portaDown(const EffectCall& c) {
    portamento(c, -1);
}
void portaUp(const EffectCall& c) {
    portamento(c, 1);
}
void tonePorta(const EffectCall& c) {
    TrackerTonePortamento(c.v, c.tick, c.x);
}
void vibrato(const EffectCall& c) {
    Vibrato(c.v, TrackerWave, TrackerVibratoDivisor, c.hi(), c.lo());
}
void tremor(const EffectCall& c) {
    Tremor(c.v, c.x);
}
void arpeggio(const EffectCall& c) {
    Arpeggio(c.v, c.tick, c.x);
}
void vibratoVolumeSlide(const EffectCall& c) {
    Vibrato(c.v, TrackerWave, TrackerVibratoDivisor, 0, 0);
    volumeSlide(c);
}
void tonePortaVolumeSlide(const EffectCall& c) {
    TrackerTonePortamento(c.v, c.tick, 0);
    volumeSlide(c);
}
// M: the track volume, saturating at $FFFF where x x 512 would wrap.
void trackVolume(const EffectCall& c) {
    if (c.tick == 0) SetTrackVolume(c.track, ScaledVolume(c.x, VolumeUnit, MaxTrackVolume));
}
void trackVolumeSlide(const EffectCall& c) {
    SetTrackVolume(c.track, SlidVolume(TrackVolume(c.track), c.tick, VolumeSlideParam(c.v, c.x), VolumeUnit,
                                       FullVolume));
}
// P: every tick, right by the high nibble or else left by the low one (0: the EffectMemory).
void panningSlide(const EffectCall& c) {
    if (c.x != 0) c.v.EffectMemory = c.x;
    const u8 x = c.v.EffectMemory;
    c.v.Panning = (x >> 4) != 0 ? PanBy(c.v.Panning, x >> 4) : PanBy(c.v.Panning, -(x & 0x0F));
}
void retrigger(const EffectCall& c) {
    Retrigger(c, c.x);
}
void tremolo(const EffectCall& c) {
    Tremolo(c.v, TrackerTremoloShape, c.hi(), c.lo());
}
void tempo(const EffectCall& c) {
    RunFlowCommand(ImpulseTrackerFlow(ITTempo, c.x), c.tick);
}
// V: the master volume as given, x x 256.
void masterVolume(const EffectCall& c) {
    if (c.tick == 0) SetMasterVolume(c.x * 256u);
}
void masterVolumeSlide(const EffectCall& c) {
    SetMasterVolume(SlidVolume(MasterVolume(), c.tick, VolumeSlideParam(c.v, c.x), 256, FullVolume));
}
void setPanning(const EffectCall& c) {
    if (c.tick == 0) c.v.Panning = c.x != 0 ? c.x : 1;
}
// Z: $00..$7F a cutoff code, $80..$FF a resonance of 8 x l.
void filter(const EffectCall& c) {
    if (c.tick != 0) return;
    if (c.x < 0x80)
        SetFilterTargets(c.v, CommandCutoff(c.x, ITCutoffDivisor), std::nullopt);
    else
        SetFilterTargets(c.v, std::nullopt, ResonanceCoefficient(8.0 * c.lo()));
}

constexpr ITRoutine ITRoutines[LetterCount + 1] = {
    nullptr,              // (no letter)
    setSpeed,             // A
    positionJump,         // B
    patternBreak,         // C
    volumeSlide,          // D
    portaDown,            // E
    portaUp,              // F
    tonePorta,            // G
    vibrato,              // H
    tremor,               // I
    arpeggio,             // J
    vibratoVolumeSlide,   // K
    tonePortaVolumeSlide, // L
    trackVolume,          // M
    trackVolumeSlide,     // N
    TrackerSampleOffset,  // O
    panningSlide,         // P
    retrigger,            // Q
    tremolo,              // R
    ITExtendedEffect,     // S
    tempo,                // T
    nullptr,              // U
    masterVolume,         // V
    masterVolumeSlide,    // W
    setPanning,           // X
    nullptr,              // Y
    filter,               // Z
};

} // namespace

void ImpulseTrackerEffect(u32, u32 tick, u32 param, TVoice* voice, u8* cell) {
    const u32 letter = param >> 8;
    if (letter > LetterCount || ITRoutines[letter] == nullptr) return;
    ITRoutines[letter]({*voice, cell, tick, static_cast<u8>(param), ImpulseTrackerQuirks, RenderTrack});
}

} // namespace qv2
