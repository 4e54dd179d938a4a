// Native commands on pitch, volume and the sample position. p is the 16-bit parameter, h and l its bytes.
#include "engine/effects/native_commands.h"

#include <algorithm>

#include "engine/effects/effect_call.h"
#include "engine/effects/flow_commands.h"
#include "engine/effects/pitch_commands.h"
#include "engine/effects/volume_commands.h"
#include "engine/mix_voice.h"
#include "engine/pitch.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

// Native slides are in 1/256 semitone: 3072 to the octave.
constexpr double NativeSlideDivisor = 3072.0;

u8 high(u32 p) {
    return static_cast<u8>(p >> 8);
}
u8 low(u32 p) {
    return static_cast<u8>(p);
}

// p, or the ParamMemory when p is 0 (p is remembered otherwise).
u16 withParamMemory(TVoice& v, u32 param) {
    if (param != 0) v.ParamMemory = static_cast<u16>(param);
    return v.ParamMemory;
}

// Frames of the voice's sample, bounded by its data (0 when it has none that plays).
u32 sampleFrames(const TVoice& v) {
    VoiceSampleShape shape{};
    return GetVoiceSampleShape(v, false, shape) ? shape.length : 0;
}

} // namespace

void NativePortaUp(u32, u32, u32 param, TVoice* voice, u8*) {
    if (const u16 p = withParamMemory(*voice, param); p != 0) SlidePitch(*voice, p / NativeSlideDivisor);
}

void NativePortaDown(u32, u32, u32 param, TVoice* voice, u8*) {
    if (const u16 p = withParamMemory(*voice, param); p != 0) SlidePitch(*voice, -p / NativeSlideDivisor);
}

// Glissando: BaseStep moves towards the row's note at every tick, the row's note only setting the target.
void NativeGlissando(u32, u32, u32 param, TVoice* voice, u8*) {
    if (const u16 p = withParamMemory(*voice, param); p != 0)
        SlideTowardsTarget(*voice, voice->BaseStep, p / NativeSlideDivisor);
}

void NativeVibrato(u32, u32, u32 param, TVoice* voice, u8*) {
    Vibrato(*voice, NativeWave, NativeVibratoDivisor, high(param), low(param));
}

void NativeTremolo(u32, u32, u32 param, TVoice* voice, u8*) {
    Tremolo(*voice, NativeTremoloShape, high(param), low(param));
}

void NativePanningPolarity(u32, u32 tick, u32 param, TVoice* voice, u8*) {
    if (tick != 0) return;
    voice->Polarity = high(param);
    if (low(param) != 0) voice->Panning = low(param);
}

void NativeSetOffset(u32, u32 tick, u32 param, TVoice* voice, u8* cell) {
    if (tick != 0) return;
    const u16 p = withParamMemory(*voice, param);
    if (p != 0 && RowHasNote(cell)) voice->PositionInt = p * 256u;
}

void NativeSetVolume(u32, u32 tick, u32 param, TVoice* voice, u8*) {
    if (tick == 0) voice->Volume = param;
}

void NativeTempo(u32, u32 tick, u32 param, TVoice*, u8*) {
    RunFlowCommand(NativeTempoFlow(static_cast<u16>(param)), tick);
}

// A tremor that also stops the pitch while the sound is off. The pitch counts as modulated, so the next row
// without a command gives the note its pitch back.
void NativeWeird(u32, u32, u32 param, TVoice* voice, u8*) {
    TVoice& v = *voice;
    if (Tremor(v, low(param)))
        SetVoiceStep(v, v.NoteStep);
    else
        SetVoiceStepFixed(v, 0);
    SetFlag(v, VoicePitchEffect);
}

// With a note the sample plays backwards from its last frame; without, the direction turns.
void NativeReverse(u32, u32 tick, u32, TVoice* voice, u8* cell) {
    if (tick != 0) return;
    TVoice& v = *voice;
    if (!RowHasNote(cell)) {
        v.Flags = static_cast<u8>(v.Flags ^ VoiceBackwards);
        return;
    }
    const u32 frames = sampleFrames(v);
    v.PositionInt = frames != 0 ? frames - 1 : 0;
    v.PositionFrac = 0;
    SetFlag(v, VoiceBackwards);
}

// A position within the sample: of a beat-synced sample in 1/256 beats, of others the fraction l / h.
void NativeSyncOffset(u32, u32 tick, u32 param, TVoice* voice, u8* cell) {
    if (tick != 0 || RowHasKeyOff(cell)) return;
    TVoice& v = *voice;
    const u16 p = withParamMemory(v, param);
    const u32 frames = sampleFrames(v);
    if (frames == 0) return;
    const u32 last = frames - 1;
    const TSampleHeader& h = SampleHeaders[v.IsPreview != 0 ? PreviewSample : v.Sample];
    if (h.Flags & SmpBeatSync) {
        v.PositionInt = static_cast<u32>(std::min<u64>(u64{p & 0x7FFFu} * h.BeatLength / 256, last));
        return;
    }
    v.PositionInt = high(p) == 0 ? 0 : static_cast<u32>(std::min<u64>(u64{last} * low(p) / high(p), last));
}

} // namespace qv2
