// Mix kernels, private: the compiled variants of the per-frame loop (the scalar form).
// A variant is fixed for a run of frames in which nothing happens but mixing: no loop point, no sample end,
// no frame outside the data, no change of ramp state. The driver (mix_driver.h) finds such runs; the table of
// variants is in mix_table.h.
#pragma once

#include "engine/mix/mix_format.h"

namespace qv2::mix {

// Bit layout of a variant index. The direction is not a bit: it is the sign of the step.
enum VariantBits : unsigned {
    FormatBits = 0x3,       // bits 0-1: SampleFormat
    LinearBit = 1u << 2,    // linear interpolation (else the nearest frame below)
    AddTrackBit = 1u << 3,  // add into the track buffer (else store: the chunk's first writer)
    AddOutputBit = 1u << 4, // also add into the output buffer
    RampBit = 1u << 5,      // step the gains after each frame
    CheckedBit = 1u << 6,   // reads check the sample bounds (single frames at events; never ramps)
    VariantCount = 1u << 7
};

// The state a run works on, loaded from and stored back to the voice by the driver.
struct MixRun {
    const void* data;
    s64 length;  // frames in the sample (bound of checked reads)
    Fix32 pos;   // 32.32 frames from the data start
    Fix32 delta; // signed step per frame: negative while playing backwards
    Gain32 gainLeft;
    Gain32 gainRight;
    Gain32 rampLeft; // per-frame gain change, two's complement
    Gain32 rampRight;
    s32* track;  // next track frame (left, right)
    s32* output; // next output frame; only used with AddOutputBit
};

using RunFn = void (*)(MixRun&, u32 frames);

// The bits of a variant index, decoded.
template <unsigned V>
struct Variant {
    static constexpr auto Format = static_cast<SampleFormat>(V & FormatBits);
    static constexpr bool Wide = FormatTraits<Format>::Wide;
    static constexpr bool Linear = (V & LinearBit) != 0;
    static constexpr bool AddTrack = (V & AddTrackBit) != 0;
    static constexpr bool AddOutput = (V & AddOutputBit) != 0;
    static constexpr bool Ramp = (V & RampBit) != 0;
    static constexpr bool Checked = (V & CheckedBit) != 0;
};

template <unsigned V>
void runFrames(MixRun& run, u32 frames) {
    using Var = Variant<V>;
    constexpr auto F = Var::Format;
    static_assert(!(Var::Checked && Var::Ramp),
                  "a checked frame's ramp is stepped by the driver, after the loop rules");

    const auto* data = static_cast<const typename FormatTraits<F>::Elem*>(run.data);
    const s64 length = run.length;
    const Fix32 delta = run.delta;
    Fix32 pos = run.pos;
    Gain32 gainLeft = run.gainLeft;
    Gain32 gainRight = run.gainRight;
    const Gain32 rampLeft = run.rampLeft;
    const Gain32 rampRight = run.rampRight;
    s32* track = run.track;
    s32* output = run.output;

    for (u32 i = 0; i < frames; ++i) {
        const FrameValue v = readFrame<F, Var::Linear, Var::Checked>(data, pos, length);
        const s32 left = scale<F>(v.left, gainInt(gainLeft));
        const s32 right = scale<F>(v.right, gainInt(gainRight));
        if constexpr (Var::AddTrack) {
            track[0] = wrapAdd(track[0], left);
            track[1] = wrapAdd(track[1], right);
        } else {
            track[0] = left;
            track[1] = right;
        }
        track += 2;
        if constexpr (Var::AddOutput) {
            output[0] = wrapAdd(output[0], left);
            output[1] = wrapAdd(output[1], right);
            output += 2;
        }
        pos += delta;
        if constexpr (Var::Ramp) {
            gainLeft += rampLeft;
            gainRight += rampRight;
        }
    }

    run.pos = pos;
    run.gainLeft = gainLeft;
    run.gainRight = gainRight;
    run.track = track;
    run.output = output;
}

} // namespace qv2::mix
