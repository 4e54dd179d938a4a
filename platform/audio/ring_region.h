// What every ring device checks and computes the same way: the request, and regions of the ring.
#pragma once

#include "platform/audio/audio_device.h"

namespace qv2::audio {

// Checks a ring request as every back-end does; 0 when it may be opened.
int checkRingRequest(const RingRequest& request);

// The region [offset, offset + bytes) of a ring as one or two pieces.
int ringPieces(std::uint8_t* ring, std::uint32_t ringBytes, std::uint32_t offset, std::uint32_t bytes,
               RingPieces& pieces);

} // namespace qv2::audio
