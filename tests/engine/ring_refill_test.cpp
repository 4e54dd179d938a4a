// The refill rules of the two ring strategies, as plans: what is rendered, what is skipped and silenced,
// and where the writer stands afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/output/ring_refill.h"

namespace qv2 {
namespace {

// Runs the three refill planners on tables of ring states and compares the returned plan with the
// expected one. A plan is pure data: spans to render, spans to silence and the writer's next
// position, so no device or timer is needed. Positions and lengths are bytes in a ring of four
// 1000-byte buffers unless a case names another ring. A skipped stretch is silenced so that old
// sound is not heard again, while the writer still moves on to the target.
constexpr u32 Buffer = 1000;
constexpr u32 Ring = 4 * Buffer;

// The plan holds fixed storage with a count, so only the first p.renders entries are meaningful
// and compared.
std::vector<RingSpan> renders(const RefillPlan& p) {
    return {p.render.begin(), p.render.begin() + p.renders};
}
std::vector<RingSpan> silences(const RefillPlan& p) {
    return {p.silence.begin(), p.silence.begin() + p.silences};
}

// lag is the distance from writer to target, given separately because positions alone cannot show
// a full lap or a writer ahead: 1000 to 1200 looks like 200 bytes but may be 4200.
struct WaveCase {
    const char* what;
    u32 writePos, target;
    s64 lag;
    std::vector<RingSpan> render, silence;
    u32 next;
};

// A stretch over the ring's end is split there and each piece is measured against 2000 bytes. From
// 1500 to 500 the end piece is 2500 and is silenced, while the start piece of 500 is still
// rendered.
TEST(RingRefill, WaveRingRendersUpToTwoBuffersAPieceAndSilencesWhatItSkips) {
    const WaveCase cases[] = {
        {"one piece through buffer 1", 1000, 1500, 500, {{1000, 500, 1}}, {}, 1500},
        {"wrapping: the end through buffer 1, then the start through buffer 0",
         3600,
         400,
         800,
         {{3600, 400, 1}, {0, 400, 0}},
         {},
         400},
        {"a piece of exactly two buffers is rendered", 0, 2000, 2000, {{0, 2000, 1}}, {}, 2000},
        {"longer than two buffers: skipped and silenced", 0, 2500, 2500, {}, {{0, 2500, 1}}, 2500},
        {"each wrapping piece is judged alone", 1500, 500, 3000, {{0, 500, 0}}, {{1500, 2500, 1}}, 500},
        {"the writer ahead of the target: nothing, the writer stays", 2000, 1900, -100, {}, {}, 2000},
        {"nothing to do", 2000, 2000, 0, {}, {}, 2000},
        {"a whole ring behind: everything is stale", 1000, 1200, 4200, {}, {{0, Ring, 0}}, 1200},
    };
    for (const WaveCase& c : cases) {
        const RefillPlan p = PlanWaveRefill(c.writePos, c.target, c.lag, Ring, Buffer);
        EXPECT_EQ(renders(p), c.render) << c.what;
        EXPECT_EQ(silences(p), c.silence) << c.what;
        EXPECT_EQ(p.nextWritePos, c.next) << c.what;
    }
}

// Shared by both cursor planners. A writePos equal to the ring size means the writer is not placed
// yet. The last two fields have defaults, so only odd rings and other frame sizes spell them out.
struct CursorCase {
    const char* what;
    u32 writePos, play, write;
    std::vector<RingSpan> render, silence;
    u32 next;
    u32 ring = Ring;
    u32 frameBytes = 4;
};

// The target is the write cursor plus 1000, rounded down to 4 and wrapped. With the writer at 3800
// and the cursor at 3300 it is 300, a gap of 500 kept as one span across the ring's end. A gap of
// exactly 1000 is still rendered.
TEST(RingRefill, WriteCursorModeRendersOneBufferPastTheWriteCursorAndSkipsLargerGaps) {
    const CursorCase cases[] = {
        {"continues from the writer", 1500, 200, 800, {{1500, 300, 0}}, {}, 1800},
        {"target rounded down to 4", 1500, 200, 803, {{1500, 300, 0}}, {}, 1800},
        {"target wraps: the writer a lap lower", 3800, 2500, 3300, {{3800, 500, 0}}, {}, 300},
        {"a gap of more than a buffer is skipped and silenced", 500, 1000, 1200, {}, {{500, 1700, 0}}, 2200},
        {"not placed: from the ring's start", Ring, 0, 400, {}, {{0, 1400, 0}}, 1400},
        {"not placed, close to the start: rendered from 0", Ring, 0, 0, {{0, 1000, 0}}, {}, 1000},
    };
    for (const CursorCase& c : cases) {
        // The play cursor is not passed, so that column has no effect on these cases.
        const RefillPlan p = PlanWriteCursorRefill(c.writePos, c.write, Ring, Buffer);
        EXPECT_EQ(renders(p), c.render) << c.what;
        EXPECT_EQ(silences(p), c.silence) << c.what;
        EXPECT_EQ(p.nextWritePos, c.next) << c.what;
    }
}

// Free space runs from the writer up to the play cursor, modulo the ring: 3000 to 600 is 1600.
// Equal positions count as no space rather than a whole ring. Less than an eighth, 500 bytes here,
// waits for a later period.
TEST(RingRefill, PlayCursorModeFillsUpToThePlayCursorInSteps) {
    const CursorCase cases[] = {
        {"first period starts at the write cursor, at most half the ring",
         Ring,
         100,
         700,
         {{700, 2000, 0}},
         {},
         2700},
        {"the free space, rounded down to 4", 2700, 3703, 0, {{2700, 1000, 0}}, {}, 3700},
        {"wrapping free space", 3000, 600, 1000, {{3000, 1600, 0}}, {}, 600},
        {"below an eighth of the ring: nothing", 1000, 1496, 1700, {}, {}, 1000},
        {"exactly an eighth", 1000, 1500, 1700, {{1000, 500, 0}}, {}, 1500},
        {"the writer at the play cursor: nothing", 1000, 1000, 1500, {}, {}, 1000},
        // Three buffers of 2205 frames: half the ring is 13230 bytes, half a frame too many.
        {"half an odd ring is cut to whole frames", 26460, 0, 1764, {{1764, 13228, 0}}, {}, 14992, 26460},
        {"the free space in whole frames of 8 bytes", 800, 2700, 0, {{800, 1896, 0}}, {}, 2696, Ring, 8},
        {"half an odd ring of 8-byte frames", 52920, 0, 8, {{8, 26456, 0}}, {}, 26464, 52920, 8},
    };
    for (const CursorCase& c : cases) {
        // Lengths are cut to whole frames so that the writer stays on a frame boundary: with
        // 8-byte frames, 1900 free bytes become 1896.
        const RefillPlan p = PlanPlayCursorRefill(c.writePos, c.play, c.write, c.ring, c.frameBytes);
        EXPECT_EQ(renders(p), c.render) << c.what;
        EXPECT_EQ(silences(p), c.silence) << c.what;
        EXPECT_EQ(p.nextWritePos, c.next) << c.what;
    }
}

} // namespace
} // namespace qv2
