/*
 * Adjusts an envelope's three point indexes after its point count changes. The count is stored
 * first, because the index step then clamps against the new PointCount; the points themselves are
 * not touched.
 */
#include "core/envelope_indexes.h"

#include <algorithm>

#include "core/song_state.h"

namespace qv2 {

namespace {

template <typename F>
void eachIndex(TEnvelope& e, F&& f) {
    for (u8* index : {&e.SustainPoint, &e.LoopStart, &e.LoopEnd}) *index = static_cast<u8>(f(int{*index}));
}

void setCount(TEnvelope& e, int count) {
    e.PointCount = static_cast<u8>(std::clamp(count, 0, MaxEnvelopePoints));
}

} // namespace

int ClampPointIndex(int index, int count) {
    return std::clamp(index, 0, std::max(count - 1, 0));
}

void SetPointCount(TEnvelope& envelope, int count) {
    setCount(envelope, count);
    eachIndex(envelope, [&](int i) { return ClampPointIndex(i, envelope.PointCount); });
}

void PointInserted(TEnvelope& envelope, int index, int count) {
    setCount(envelope, count);
    // Inserting at 2 turns indexes 1, 2, 5 into 1, 3, 6.
    eachIndex(envelope, [&](int i) { return ClampPointIndex(i >= index ? i + 1 : i, envelope.PointCount); });
}

void PointDeleted(TEnvelope& envelope, int index, int count) {
    setCount(envelope, count);
    // An index on the deleted point moves to the one before it; deleting point 0 gives -1, which
    // the clamp returns to 0.
    eachIndex(envelope, [&](int i) { return ClampPointIndex(i >= index ? i - 1 : i, envelope.PointCount); });
}

} // namespace qv2
