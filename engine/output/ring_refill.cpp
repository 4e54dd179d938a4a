/*
 * Turns cursor positions into a RefillPlan without touching the ring or any shared state. The
 * caller passes in the positions, carries out the silence and render spans, then stores
 * nextWritePos. The wave ring's plan splits a region at the ring's end itself, while a cursor-ring
 * plan may hold one span that runs past the end, which the caller's lock returns as two pieces. A
 * ring of zero bytes gives an empty plan.
 */
#include "engine/output/ring_refill.h"

#include <algorithm>
#include <numeric>

namespace qv2 {

namespace {

constexpr u32 DownTo4(u32 v) {
    return v & ~3u;
}

} // namespace

RefillPlan PlanWaveRefill(u32 writePos, u32 target, s64 lag, u32 ringBytes, u32 bufferBytes) {
    RefillPlan plan;
    plan.nextWritePos = writePos;
    if (lag <= 0 || ringBytes == 0) return plan;
    plan.nextWritePos = target;
    if (lag >= s64{ringBytes}) {
        plan.addSilence({0, ringBytes, 0});
        return plan;
    }
    const u64 limit = u64{bufferBytes} * 2;
    const auto piece = [&](u32 from, u32 to, u8 index) {
        const RingSpan span{from, to - from, index};
        if (span.bytes == 0) return;
        // Each piece is judged alone, so one side of a wrap can be silenced and the other
        // rendered.
        if (span.bytes > limit) {
            plan.addSilence(span);
        } else {
            plan.addRender(span);
        }
    };
    // In a ring of 8192, writePos 7168 and target 1024 give 7168 to 8192, then 0 to 1024. A target
    // of 0 leaves the second piece empty, and it is dropped.
    if (target < writePos) {
        piece(writePos, ringBytes, 1);
        piece(0, target, 0);
    } else {
        piece(writePos, target, 1);
    }
    return plan;
}

RefillPlan PlanWriteCursorRefill(u32 writePos, u32 writeCursor, u32 ringBytes, u32 bufferBytes) {
    RefillPlan plan;
    plan.nextWritePos = writePos;
    if (ringBytes == 0) return plan;
    const u64 target =
        DownTo4(static_cast<u32>(std::min<u64>(u64{writeCursor} + bufferBytes, 0xFFFFFFFFu))) % ringBytes;
    s64 start = std::min(writePos, ringBytes);
    // An unplaced writer was capped to ringBytes, which is above any target, so it becomes 0 here.
    // With a ring of 8192, writePos 7680 and target 256, start is -512 and the gap 768.
    if (start > static_cast<s64>(target)) start -= ringBytes;
    const s64 gap = static_cast<s64>(target) - start;
    plan.nextWritePos = static_cast<u32>(target);
    if (gap <= 0) return plan;
    const u32 from = static_cast<u32>(start < 0 ? start + ringBytes : start);
    const RingSpan span{from, static_cast<u32>(std::min<s64>(gap, ringBytes)), 0};
    if (gap > s64{bufferBytes}) {
        plan.addSilence(span);
    } else {
        plan.addRender(span);
    }
    return plan;
}

RefillPlan PlanPlayCursorRefill(u32 writePos, u32 playCursor, u32 writeCursor, u32 ringBytes,
                                u32 frameBytes) {
    RefillPlan plan;
    if (ringBytes == 0) return plan;
    if (writePos >= ringBytes) writePos = writeCursor;
    plan.nextWritePos = writePos;
    // Equal cursors give 0, which counts as no free space.
    s64 n = s64{playCursor} - s64{writePos};
    if (n < 0) n += ringBytes;
    if (n > s64{ringBytes}) return plan;
    // A multiple of 4 that is also whole frames: half a ring of an odd number of buffers of an odd number
    // of frames is not, and a writer moved by it would split a frame at the ring's end and swap channels.
    const u32 unit = std::lcm(4u, std::max(frameBytes, 1u));
    const u32 half = ringBytes / 2 / unit * unit;
    n = std::min<s64>(static_cast<u32>(n) / unit * unit, half);
    if (n < s64{ringBytes / 8} || n == 0) return plan;
    plan.addRender({writePos, static_cast<u32>(n), 0});
    u64 next = u64{writePos} + static_cast<u64>(n);
    if (next >= ringBytes) next -= ringBytes;
    plan.nextWritePos = static_cast<u32>(next);
    return plan;
}

} // namespace qv2
