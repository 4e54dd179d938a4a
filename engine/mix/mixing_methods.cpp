// The mixing-method registry and the selection of the active routine table.
#include "engine/mix/mixing_methods.h"

#include <algorithm>
#include <cstring>

#include "engine/mix/mix_kernel_set.h"

namespace qv2 {

namespace {

// Looks at routines 0..7 only; entries 8..15 may stay null without making a method incomplete.
bool isComplete(const TMixingMethod& method) {
    return std::all_of(method.Routines, method.Routines + UsedMixRoutines,
                       [](TMixRoutine r) { return r != nullptr; });
}

} // namespace

void InitMixingMethods() {
    // Wipes the records in place, and the published table points into them, so no render may be
    // running here.
    std::fill(std::begin(MixingMethods), std::end(MixingMethods), TMixingMethod{});
    MixingMethods[0] = NoInterpolationMethod;
    MixingMethods[1] = LinearInterpolationMethod;
    MixingMethodCount = BuiltInMixingMethods;
    ActiveMixRoutines.store(MixingMethods[1].Routines, std::memory_order_release);
    MixingMethodIndex = 1;
}

void InitPlayerCode() {
    SelectMixKernelSet(MixKernelSet::Avx512); // the best set the processor has
    InitMixingMethods();
}

bool RegisterMixingMethod(u32 usage, std::string_view name, const TMixRoutine (&routines)[UsedMixRoutines]) {
    if (MixingMethodCount < 0 || MixingMethodCount >= MaxMixingMethods) return false;
    TMixingMethod& m = MixingMethods[MixingMethodCount];
    // Clears what a previous record left, since only routines 0..7 and the name's own bytes are
    // written below.
    m = TMixingMethod{};
    m.Usage = usage;
    // A longer name is cut, not refused; NameLength marks its end, as no terminator is added.
    const std::size_t length = std::min(name.size(), sizeof m.Name);
    m.NameLength = static_cast<u8>(length);
    std::memcpy(m.Name, name.data(), length);
    std::copy(std::begin(routines), std::end(routines), m.Routines);
    ++MixingMethodCount;
    return true;
}

void SelectMixingMethod() {
    // The bounds tests come first so that isComplete never indexes past the registered records.
    // With three methods, index 5 falls back to 0.
    const bool known = MixingMethodIndex < MaxMixingMethods && MixingMethodIndex < MixingMethodCount &&
                       isComplete(MixingMethods[MixingMethodIndex]);
    if (!known) MixingMethodIndex = 0;
    ActiveMixRoutines.store(MixingMethods[MixingMethodIndex].Routines, std::memory_order_release);
}

} // namespace qv2
