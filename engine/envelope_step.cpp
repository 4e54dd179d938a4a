#include "engine/envelope_step.h"

#include "core/song_state.h"
#include "engine/sample_access.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

struct EnvelopeMarks {
    u16 end, sustain, loopStart, loopEnd;
    bool sustainOn, loopOn;
};

EnvelopeMarks ticksOf(int instrument, EnvelopeKind kind) {
    const u8 flags = InstrumentEnvelopes[instrument][kind].Flags;
    const bool sustain = (flags & EnvSustain) != 0;
    const bool loop = (flags & EnvLoop) != 0;
    if (kind == EnvVolume)
        return {VolumeEnvelopeEnd[instrument],
                VolumeEnvelopeSustain[instrument],
                VolumeEnvelopeLoopStart[instrument],
                VolumeEnvelopeLoopEnd[instrument],
                sustain,
                loop};
    return {PanningEnvelopeEnd[instrument],
            PanningEnvelopeSustain[instrument],
            PanningEnvelopeLoopStart[instrument],
            PanningEnvelopeLoopEnd[instrument],
            sustain,
            loop};
}

// The release past the sustain point and the loop; true when the position rests on its sustain point.
bool sustainAndLoop(u16& p, const EnvelopeMarks& e, bool released) {
    if (p == e.sustain && e.sustainOn && released && p != e.end) ++p;
    if (!(e.sustainOn && released) && e.loopOn && p == e.loopEnd) p = e.loopStart;
    return e.sustainOn && p == e.sustain;
}

// A gain as the end of a volume envelope sees it: silent below one step in magnitude. A ramp from a negative
// gain (an inverted channel) towards 0 ends a fraction below zero, whose integer part is -1.
bool silentGain(s32 whole, u32 frac) {
    return whole == 0 || (whole == -1 && frac != 0);
}

void fadeOut(TVoice& v) {
    if (!HasFlag(v, VoiceFading) || v.FadeOutSpeed == 0) return;
    if (v.FadeVolume < v.FadeOutSpeed) {
        v.FadeVolume = 0;
        v.Data = nullptr;
        return;
    }
    v.FadeVolume = static_cast<u16>(v.FadeVolume - v.FadeOutSpeed);
}

void panningStep(TVoice& v, int ins) {
    const EnvelopeMarks e = ticksOf(ins, EnvPanning);
    u16 p = v.PanningEnvPos;
    if (!sustainAndLoop(p, e, HasFlag(v, VoiceKeyReleased)) && p < e.end) ++p;
    v.PanningEnvPos = p;
}

void volumeStep(TVoice& v, int ins) {
    const EnvelopeMarks e = ticksOf(ins, EnvVolume);
    const bool released = HasFlag(v, VoiceKeyReleased);
    u16 p = v.VolumeEnvPos;
    // At the end of an envelope that ends silent, the voice stops once its gains are silent too.
    if (p >= e.end && !(e.loopOn && p == e.loopEnd && !released)) {
        const u16 value = VolumeEnvelopeTables[ins][p < EnvelopeTicks ? p : EnvelopeTicks - 1];
        if (value == 0 && silentGain(v.GainLeft, v.GainLeftFrac) && silentGain(v.GainRight, v.GainRightFrac))
            v.Data = nullptr;
    }
    const bool onSustain = sustainAndLoop(p, e, released);
    if (onSustain) {
        if (p >= e.end && released) SetFlag(v, VoiceFading);
    } else if (p >= e.end) {
        if (ModuleMode != 1) SetFlag(v, VoiceFading); // native: the fade-out starts at the envelope's end
    } else {
        ++p;
    }
    v.VolumeEnvPos = p;
}

} // namespace

void AdvanceVoiceEnvelopes(TVoice& v) {
    const int ins = v.Instrument;
    if (ins == 0) return;
    fadeOut(v);
    if (PanningEnvelopeOn(ins)) panningStep(v, ins);
    if (VolumeEnvelopeOn(ins)) volumeStep(v, ins);
}

} // namespace qv2
