/*
 * Validates ring requests and splits a byte range that may wrap into the part up to the ring's end
 * and the rest from its start.
 */
#include "platform/audio/ring_region.h"

#include <algorithm>

namespace qv2::audio {

int checkRingRequest(const RingRequest& request) {
    if (!isValidFormat(request.format)) return -EINVAL;
    // The caller's ringBytes does not count for a primary ring: the virtual back-end, for one,
    // puts its own size in its place.
    if (request.primary) return 0;
    if (request.ringBytes == 0 || request.ringBytes % request.format.blockAlign() != 0) return -EINVAL;
    return 0;
}

int ringPieces(std::uint8_t* ring, std::uint32_t ringBytes, std::uint32_t offset, std::uint32_t bytes,
               RingPieces& pieces) {
    pieces = {};
    if (offset >= ringBytes || bytes > ringBytes) return -EINVAL;
    const std::uint32_t toEnd = ringBytes - offset;
    pieces.first = ring + offset;
    pieces.firstBytes = std::min(bytes, toEnd);
    // In a ring of 1000 bytes, 300 from offset 900 give 100 at the end and 200 at the start.
    if (bytes > toEnd) {
        pieces.second = ring;
        pieces.secondBytes = bytes - toEnd;
    }
    return 0;
}

} // namespace qv2::audio
