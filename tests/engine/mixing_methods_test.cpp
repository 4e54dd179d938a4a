// The mixing-method registry: the built-in methods, methods from extensions, and which table becomes active.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/mix/mixing_methods.h"

namespace qv2 {
namespace {

// The tests compare only its address and never call it, so an empty body is enough.
void Extension(TVoice*, TMixCall*) {}

std::string NameOf(const TMixingMethod& m) {
    // Reads the name by its stored length, so the comparison does not depend on a terminating
    // zero.
    return std::string(m.Name, m.NameLength);
}

class MixingMethodsTest : public ::testing::Test {
protected:
    void SetUp() override { InitPlayerCode(); }
    // The registry is global: this drops what a test registered, so that the next one starts with
    // the built-in methods alone.
    void TearDown() override { InitMixingMethods(); }
};

TEST_F(MixingMethodsTest, StartUpRegistersTheTwoBuiltInMethodsAndSelectsLinear) {
    // Set away from 1 first, so that the index expected below must come from this start-up and not
    // from SetUp.
    MixingMethodIndex = 0;
    InitPlayerCode();
    EXPECT_EQ(MixingMethodCount, 2);
    EXPECT_EQ(MixingMethodIndex, 1);
    EXPECT_EQ(NameOf(MixingMethods[0]), "No interpolation");
    EXPECT_EQ(NameOf(MixingMethods[1]), "Linear interpolation");
    EXPECT_EQ(+MixingMethods[0].Usage, 1u);
    EXPECT_EQ(+MixingMethods[1].Usage, 3u);
    const TMixRoutine plain[4] = {MixMono8, MixStereo8, MixMono16, MixStereo16};
    const TMixRoutine linear[4] = {MixMono8Linear, MixStereo8Linear, MixMono16Linear, MixStereo16Linear};
    // The four sample formats repeat through the table: entry 6 must equal entry 2, the mono
    // 16-bit routine.
    for (int i = 0; i < 16; ++i) {
        // The same routine whether or not the step exceeds 1.0 (and again in the unused entries).
        EXPECT_EQ(MixingMethods[0].Routines[i], plain[i % 4]) << i;
        EXPECT_EQ(MixingMethods[1].Routines[i], linear[i % 4]) << i;
    }
    EXPECT_EQ(LoadActiveMixRoutines(), MixingMethods[1].Routines);
    for (int i = 2; i < MaxMixingMethods; ++i) EXPECT_EQ(MixingMethods[i].Routines[0], nullptr);
}

TEST_F(MixingMethodsTest, SelectTakesTheIndexedMethodOrFallsBackToNoInterpolation) {
    TMixRoutine complete[UsedMixRoutines];
    std::fill(std::begin(complete), std::end(complete), &Extension);
    TMixRoutine lacking[UsedMixRoutines];
    std::copy(std::begin(complete), std::end(complete), lacking);
    // One missing routine does not stop registration; it counts only when the method is selected.
    lacking[5] = nullptr;
    // The two methods land in slots 2 and 3, behind the built-in ones, and the cases below rely on
    // that order.
    ASSERT_TRUE(RegisterMixingMethod(1, "Complete", complete));
    ASSERT_TRUE(RegisterMixingMethod(1, "Lacking one", lacking));

    struct Case {
        u8 index;
        u8 selected;
    };
    // Slot 3 has the missing routine, slot 4 is empty, and 8 and 255 lie past the last slot, so
    // all four fall back to 0.
    for (const Case c :
         {Case{1, 1}, Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{4, 0}, Case{8, 0}, Case{255, 0}}) {
        MixingMethodIndex = c.index;
        SelectMixingMethod();
        // The fallback is also written back to the index, which keeps it in step with the active
        // table.
        EXPECT_EQ(MixingMethodIndex, c.selected) << int{c.index};
        const TMixRoutine* active = LoadActiveMixRoutines();
        EXPECT_EQ(active, MixingMethods[c.selected].Routines) << int{c.index};
        for (int i = 0; i < UsedMixRoutines; ++i) EXPECT_NE(active[i], nullptr);
    }
}

TEST_F(MixingMethodsTest, RegistryHoldsEightMethodsAndCutsLongNames) {
    TMixRoutine routines[UsedMixRoutines];
    std::fill(std::begin(routines), std::end(routines), &Extension);
    const std::string longName(40, 'x');
    // Six registrations fill slots 2 to 7, so the next one must be refused and leave the count
    // alone.
    for (int i = 2; i < MaxMixingMethods; ++i) EXPECT_TRUE(RegisterMixingMethod(2, longName, routines));
    EXPECT_EQ(MixingMethodCount, 8);
    EXPECT_FALSE(RegisterMixingMethod(2, "One too many", routines));
    EXPECT_EQ(MixingMethodCount, 8);
    EXPECT_EQ(NameOf(MixingMethods[7]), std::string(35, 'x'));
    EXPECT_EQ(+MixingMethods[7].Usage, 2u);
    // Entry 7 is the last one taken from the array; the one after it stays null.
    EXPECT_EQ(MixingMethods[7].Routines[7], &Extension);
    EXPECT_EQ(MixingMethods[7].Routines[8], nullptr);

    // Start-up again drops them.
    InitMixingMethods();
    EXPECT_EQ(MixingMethodCount, 2);
    EXPECT_EQ(MixingMethods[2].Routines[0], nullptr);
}

} // namespace
} // namespace qv2
