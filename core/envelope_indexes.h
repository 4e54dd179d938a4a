// An instrument envelope's point indexes (sustain point, loop start, loop end) kept naming the same points
// while the editor inserts and deletes points, and always naming existing points: 0..PointCount - 1, 0 for
// an envelope without points.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// A typed point index held within 0..count - 1 (0 when count is 0).
int ClampPointIndex(int index, int count);

// The envelope holds `count` points (after points were dropped): the indexes are capped.
void SetPointCount(TEnvelope& envelope, int count);
// A point was inserted at `index` and the envelope now holds `count` points: the indexes at or above it
// grow by one.
void PointInserted(TEnvelope& envelope, int index, int count);
// The point at `index` was deleted and the envelope now holds `count` points: the indexes at or above it
// shrink by one, not below 0.
void PointDeleted(TEnvelope& envelope, int index, int count);

} // namespace qv2
