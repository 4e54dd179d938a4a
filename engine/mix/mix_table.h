// Mix kernels, private: the constant tables of compiled variants, one per kernel set, indexed by the
// VariantBits of a run, and the table in use. Runs use the SSE2 form where the target has it, compiled for
// the set; single checked frames always use the scalar form.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "engine/mix/mix_kernel_set.h"
#include "engine/mix/mix_simd.h"
#include "engine/mix/mix_variants.h"

namespace qv2::mix {

template <unsigned V, MixKernelSet S>
constexpr RunFn variantFor() {
    if constexpr ((V & CheckedBit) != 0) {
        return &runFrames<V & ~RampBit>; // the driver steps the ramp of a checked frame itself
    } else {
#if defined(QV2_MIX_SIMD)
        return &simd::runFrames<V, S>;
#else
        return &runFrames<V>;
#endif
    }
}

template <MixKernelSet S, std::size_t... I>
constexpr std::array<RunFn, sizeof...(I)> makeRunTable(std::index_sequence<I...>) {
    return {variantFor<static_cast<unsigned>(I), S>()...};
}

inline constexpr std::array<RunFn, VariantCount> BaselineRunTable =
    makeRunTable<MixKernelSet::Baseline>(std::make_index_sequence<VariantCount>{});
inline constexpr std::array<RunFn, VariantCount> Avx2RunTable =
    makeRunTable<MixKernelSet::Avx2>(std::make_index_sequence<VariantCount>{});
inline constexpr std::array<RunFn, VariantCount> Avx512RunTable =
    makeRunTable<MixKernelSet::Avx512>(std::make_index_sequence<VariantCount>{});

// The table every mix call uses: set at start-up (SelectMixKernelSet), read-only while renders run.
inline constinit const RunFn* ActiveRunTable = BaselineRunTable.data();

} // namespace qv2::mix
