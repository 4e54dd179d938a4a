// Mix kernels, private: the set-up of a call (bounds, start position, direction) and the loop rules that run
// after each frame. The driver applies these rules only at event frames; between them it proves they do not
// act.
#pragma once

#include <algorithm>

#include "engine/mix/mix_format.h"
#include "qv2/extension.h"

namespace qv2::mix {

enum LoopMode : u32 { NoLoop = 0, ForwardLoop = 1, PingPongLoop = 2 };

// The bounds of one call, in frames.
struct LoopBounds {
    u32 mode;
    s64 loopStart;
    s64 loopEnd; // the forward bound: the loop end, or the length without loop
    s64 length;
    // Playing backwards and already below the loop start (ping-pong) when the call began: the voice runs down
    // to frame 0 and stops instead of turning.
    bool backBelowStart;
};

// Bounds from the call: a loop that is empty or starts at or beyond the end after clamping, or an unknown
// mode, plays without loop.
inline LoopBounds makeBounds(const TMixCall& call) {
    LoopBounds b{};
    b.length = std::min(u32{call.Length}, MaxFrames); // a copy: the packed call may sit at any address
    b.mode = call.LoopMode;
    b.loopEnd = std::min<s64>(call.LoopEnd, b.length);
    b.loopStart = std::min<s64>(call.LoopStart, b.loopEnd);
    if ((b.mode != ForwardLoop && b.mode != PingPongLoop) || b.loopStart >= b.loopEnd) {
        b.mode = NoLoop;
        b.loopStart = 0;
        b.loopEnd = b.length;
    }
    return b;
}

// A ping-pong turn does not reflect the overshoot: after the turn at the loop end a voice playing backwards
// may rest up to a step (at most MaxStepInt frames) beyond the sample's end, and after the turn at the loop
// start a voice playing forwards up to a step before frame 0. Such positions are kept, so that where a chunk
// ends does not change the sound. Any other position that is negative or beyond the sample (the sample was
// shortened) restarts at frame 0. The fraction is kept.
inline Fix32 startPosition(const TVoice& voice, const LoopBounds& b) {
    const s64 p = static_cast<s32>(voice.PositionInt);
    const bool backwards = (voice.Flags & QV2_VOICE_BACKWARDS) != 0;
    constexpr s64 reach = MaxStepInt + 1;
    const bool inside = p >= 0 && p <= b.length;
    const bool overshoot =
        b.mode == PingPongLoop && (backwards ? p > b.length && p < b.length + reach : p < 0 && p >= -reach);
    return toFix(inside || overshoot ? p : 0, voice.PositionFrac);
}

inline Fix32 voiceStep(const TVoice& voice) {
    if (voice.StepInt > MaxStepInt) return toFix(MaxStepInt);
    return toFix(voice.StepInt, voice.StepFrac);
}

// The lowest integer position at which a backward run still continues is (floor + 1): it stops (or turns)
// once the integer position is at or below `floor`.
inline s64 backwardFloor(const LoopBounds& b) {
    return b.mode == PingPongLoop && !b.backBelowStart ? b.loopStart : 0;
}

enum class LoopEvent { None, Stop, Turn };

// The end and loop test after a frame's advance. Forward loops wrap with a modulo, so that a step longer than
// the loop never runs off it; ping-pong turns are reported (the caller flips the direction).
inline LoopEvent afterAdvance(const LoopBounds& b, bool backwards, Fix32& pos) {
    const s64 p = fixInt(pos);
    if (!backwards) {
        if (p < b.loopEnd) return LoopEvent::None;
        switch (b.mode) {
        case ForwardLoop:
            pos = toFix(b.loopStart) + (pos - toFix(b.loopStart)) % toFix(b.loopEnd - b.loopStart);
            return LoopEvent::None;
        case PingPongLoop: return LoopEvent::Turn;
        default: return LoopEvent::Stop;
        }
    }
    if (p > backwardFloor(b)) return LoopEvent::None;
    return b.mode == PingPongLoop && !b.backBelowStart ? LoopEvent::Turn : LoopEvent::Stop;
}

} // namespace qv2::mix
