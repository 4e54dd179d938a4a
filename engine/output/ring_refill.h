// How much of the ring a refill period renders, and where: the rules of the two ring strategies as pure
// functions of the cursors, so that the timer only carries out the plan. Offsets and sizes are bytes.
//
// A region the writer has fallen too far behind on is skipped rather than rendered late, and filled with
// silence instead, so that what it held from an earlier lap is never heard again.
#pragma once

#include <array>

#include "core/song_types.h"

namespace qv2 {

struct RingSpan {
    u32 offset = 0;
    u32 bytes = 0;
    u8 bufferIndex = 0; // WaveBufferPtrs entry a rendered piece goes through (wave ring)
    bool operator==(const RingSpan&) const = default;
};

struct RefillPlan {
    std::array<RingSpan, 2> render{}; // rendered in this order
    int renders = 0;
    std::array<RingSpan, 2> silence{}; // skipped: silenced
    int silences = 0;
    u32 nextWritePos = 0;

    void addRender(RingSpan s) { render[static_cast<std::size_t>(renders++)] = s; }
    void addSilence(RingSpan s) { silence[static_cast<std::size_t>(silences++)] = s; }
};

// The wave ring: render from writePos up to target. `lag` is how far target lies ahead of writePos in the
// played stream: nothing happens at 0 or below (the writer is ahead), a lag of a whole ring or more
// silences the whole ring (everything in it is stale). Otherwise a wrapping region is two pieces, from
// writePos to the ring's end through buffer 1 and from the start to target through buffer 0; a single
// region goes through buffer 1; a piece longer than two buffers is skipped. The write position moves to
// target whether or not a piece was skipped.
RefillPlan PlanWaveRefill(u32 writePos, u32 target, s64 lag, u32 ringBytes, u32 bufferBytes);

// The cursor ring in write-cursor mode: target is one buffer past the write cursor (rounded down to a
// multiple of 4); the region from writePos (a lap lower when it lies beyond target; the ring's start
// when not placed) to target is rendered, or skipped when longer than a buffer.
RefillPlan PlanWriteCursorRefill(u32 writePos, u32 writeCursor, u32 ringBytes, u32 bufferBytes);

// The cursor ring in play-cursor mode: an unplaced writer starts at the write cursor; the free space up to
// the play cursor is rendered, rounded down to a multiple of 4 and of `frameBytes` and at most half the
// ring (rounded the same way), and nothing while it is below an eighth of the ring.
RefillPlan PlanPlayCursorRefill(u32 writePos, u32 playCursor, u32 writeCursor, u32 ringBytes, u32 frameBytes);

} // namespace qv2
