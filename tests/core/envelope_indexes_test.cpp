// The sustain and loop indexes of an envelope while points are inserted and deleted.
#include <gtest/gtest.h>

#include <array>

#include "core/envelope_indexes.h"

namespace qv2 {
namespace {

// Checks that an envelope's sustain and loop indexes stay on their points through edits. Each
// table row builds a record, hands it to PointInserted or PointDeleted, and compares the count and
// three indexes read back by state. The second test covers the clamping of typed indexes and a
// lowered count.
std::array<int, 4> state(const TEnvelope& e) {
    return {e.PointCount, e.SustainPoint, e.LoopStart, e.LoopEnd};
}

TEnvelope envelope(int count, int sustain, int loopStart, int loopEnd) {
    TEnvelope e{};
    e.PointCount = static_cast<u8>(count);
    e.SustainPoint = static_cast<u8>(sustain);
    e.LoopStart = static_cast<u8>(loopStart);
    e.LoopEnd = static_cast<u8>(loopEnd);
    return e;
}

TEST(EnvelopeIndexes, FollowTheirPointsAndNameExistingOnes) {
    struct Case {
        const char* what;
        TEnvelope before;
        bool insert;
        int index;
        // Point count after the edit, which also caps the indexes: one point left turns the stale
        // 9, 7 and 8 into 0.
        int count;
        std::array<int, 4> after;
    };
    // Deleting point 2 of four moves sustain 2 to 1 and loop end 3 to 2, while loop start 1, below
    // it, stays.
    const Case cases[] = {
        {"insert before the sustain point", envelope(3, 1, 0, 2), true, 1, 4, {4, 2, 0, 3}},
        {"insert after every index", envelope(3, 1, 0, 1), true, 3, 4, {4, 1, 0, 1}},
        {"first point of an empty envelope", envelope(0, 0, 0, 0), true, 0, 1, {1, 0, 0, 0}},
        {"delete below the indexes", envelope(4, 2, 1, 3), false, 0, 3, {3, 1, 0, 2}},
        {"delete the sustain point", envelope(4, 2, 1, 3), false, 2, 3, {3, 1, 1, 2}},
        {"delete the last point", envelope(1, 0, 0, 0), false, 0, 0, {0, 0, 0, 0}},
        {"stale indexes capped", envelope(2, 9, 7, 8), false, 1, 1, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TEnvelope e = c.before;
        if (c.insert)
            PointInserted(e, c.index, c.count);
        else
            PointDeleted(e, c.index, c.count);
        EXPECT_EQ(state(e), c.after) << c.what;
    }
}

TEST(EnvelopeIndexes, TypedIndexesAreClamped) {
    EXPECT_EQ(ClampPointIndex(5, 3), 2);
    EXPECT_EQ(ClampPointIndex(-1, 3), 0);
    EXPECT_EQ(ClampPointIndex(4, 0), 0);
    EXPECT_EQ(ClampPointIndex(1, 3), 1);
    TEnvelope e = envelope(5, 4, 2, 3);
    // Index 2 is now the highest, so sustain 4 and loop end 3 drop to it.
    SetPointCount(e, 3); // two points dropped by a rescale
    EXPECT_EQ(state(e), (std::array<int, 4>{3, 2, 2, 2}));
}

} // namespace
} // namespace qv2
