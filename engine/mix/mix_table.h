// Mix kernels, private: the constant table of compiled variants, indexed by the VariantBits of a run. Runs
// use the SSE2 form where the target has it; single checked frames always use the scalar form.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "engine/mix/mix_simd.h"
#include "engine/mix/mix_variants.h"

namespace qv2::mix {

template <unsigned V>
constexpr RunFn variantFor() {
    if constexpr ((V & CheckedBit) != 0) {
        return &runFrames<V & ~RampBit>; // the driver steps the ramp of a checked frame itself
    } else {
#if defined(QV2_MIX_SIMD)
        return &simd::runFrames<V>;
#else
        return &runFrames<V>;
#endif
    }
}

template <std::size_t... I>
constexpr std::array<RunFn, sizeof...(I)> makeRunTable(std::index_sequence<I...>) {
    return {variantFor<static_cast<unsigned>(I)>()...};
}

inline constexpr std::array<RunFn, VariantCount> RunTable =
    makeRunTable(std::make_index_sequence<VariantCount>{});

} // namespace qv2::mix
