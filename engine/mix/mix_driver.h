// Mix kernels, private: the driver behind every built-in mix routine. It computes exactly how many frames can
// be mixed before the next event (a loop point or the sample end, a frame whose reads leave the sample, the
// end of the volume ramp, the end of the call), runs the branch-free variant for that many frames, handles
// the event frame with checked reads and the loop rules, and repeats.
#pragma once

#include <algorithm>
#include <limits>

#include "engine/mix/mix_setup.h"
#include "engine/mix/mix_table.h"

namespace qv2::mix {

inline constexpr u64 Unbounded = std::numeric_limits<u64>::max();

// Frames that can run from `pos` with no event: every read inside the sample (the nearest frame, and the next
// one when interpolating), and no end or loop test acting after any of their advances. The tests compare the
// integer position as the per-frame rules do, so the count is exact.
inline u64 framesToEvent(const LoopBounds& b, bool backwards, bool linear, Fix32 pos, Fix32 step) {
    // Positions from which a read of the frame (and its right neighbour) stays inside the sample.
    const Fix32 readLimit = toFix(b.length - (linear ? 1 : 0));
    if (pos >= readLimit) return 0;
    if (!backwards) {
        // Reads need pos >= 0; the advance of frame j must leave pos below the forward bound.
        const Fix32 bound = toFix(b.loopEnd);
        if (pos < 0 || pos >= bound) return 0;
        if (step == 0) return Unbounded;
        const auto toBound = static_cast<u64>((bound - pos - 1) / step);
        const auto toReadLimit = static_cast<u64>((readLimit - pos - 1) / step) + 1;
        return std::min(toBound, toReadLimit);
    }
    // Backwards the advance of frame j must leave the integer position above the floor; reads are then
    // inside.
    const Fix32 lowest = toFix(backwardFloor(b) + 1);
    if (pos < lowest) return 0;
    if (step == 0) return Unbounded;
    return static_cast<u64>((pos - lowest) / step);
}

template <SampleFormat F, bool Linear>
void mixVoice(TVoice* voice, TMixCall* call) {
    const u32 frames = call->Frames;
    if (voice->Data == nullptr) return; // nothing to produce: every frame is left to the caller
    if (frames == 0) return;

    LoopBounds bounds = makeBounds(*call);
    bool backwards = (voice->Flags & QV2_VOICE_BACKWARDS) != 0;
    const Fix32 step = voiceStep(*voice);

    MixRun run{};
    run.data = voice->Data;
    run.length = bounds.length;
    run.pos = startPosition(*voice, bounds);
    bounds.backBelowStart = bounds.mode == PingPongLoop && backwards && fixInt(run.pos) < bounds.loopStart;
    run.delta = backwards ? -step : step;
    run.gainLeft = toGain(voice->GainLeft, voice->GainLeftFrac);
    run.gainRight = toGain(voice->GainRight, voice->GainRightFrac);
    const Gain32 rampLeft = toGain(static_cast<s32>(voice->RampStepLeft), voice->RampStepLeftFrac);
    const Gain32 rampRight = toGain(static_cast<s32>(voice->RampStepRight), voice->RampStepRightFrac);
    run.rampLeft = voice->RampLeftDown != 0 ? Gain32{0} - rampLeft : rampLeft;
    run.rampRight = voice->RampRightDown != 0 ? Gain32{0} - rampRight : rampRight;
    run.track = call->TrackPos;
    run.output = call->OutputPos;

    unsigned variant = static_cast<unsigned>(F) | (Linear ? LinearBit : 0u);
    if (call->TrackHasData != 0) variant |= AddTrackBit;
    if (call->AddToOutput != 0) variant |= AddOutputBit;

    const RunFn* const runs = ActiveRunTable;
    u32 rampLength = voice->RampLength;
    u32 left = frames;
    bool stopped = false;
    while (left > 0) {
        u64 runLength = framesToEvent(bounds, backwards, Linear, run.pos, step);
        runLength = std::min<u64>(runLength, left);
        if (rampLength > 0) runLength = std::min<u64>(runLength, rampLength);
        if (runLength > 0) {
            const auto n = static_cast<u32>(runLength);
            runs[variant | (rampLength > 0 ? RampBit : 0u)](run, n);
            left -= n;
            rampLength -= rampLength > 0 ? n : 0;
            continue;
        }
        // The event frame: checked reads, then the end and loop rules, then the ramp (not after a stop).
        runs[variant | CheckedBit](run, 1);
        --left;
        const LoopEvent event = afterAdvance(bounds, backwards, run.pos);
        if (event == LoopEvent::Stop) {
            stopped = true;
            break;
        }
        if (event == LoopEvent::Turn) {
            backwards = !backwards;
            run.delta = -run.delta;
        }
        if (rampLength > 0) {
            --rampLength;
            run.gainLeft += run.rampLeft;
            run.gainRight += run.rampRight;
        }
    }

    voice->PositionInt = static_cast<u32>(fixInt(run.pos));
    voice->PositionFrac = fixFrac(run.pos);
    voice->Flags =
        static_cast<u8>(backwards ? voice->Flags | QV2_VOICE_BACKWARDS : voice->Flags & ~QV2_VOICE_BACKWARDS);
    voice->GainLeft = gainInt(run.gainLeft);
    voice->GainLeftFrac = static_cast<u32>(run.gainLeft);
    voice->GainRight = gainInt(run.gainRight);
    voice->GainRightFrac = static_cast<u32>(run.gainRight);
    voice->RampLength = rampLength;
    call->TrackPos = run.track;
    call->Frames = stopped ? left : 0;
    if (stopped) voice->Data = nullptr;
}

} // namespace qv2::mix
