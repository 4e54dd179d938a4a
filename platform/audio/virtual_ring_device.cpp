/*
 * Feeds the simulated stream from a ring that repeats until stopped. Calls that report or change
 * the play position sync first, which records the ring's current contents up to the hardware
 * buffer's room. Injected faults are tested before anything else, so a failing call leaves the
 * stream untouched.
 */
#include <algorithm>

#include "platform/audio/ring_region.h"
#include "platform/audio/virtual_devices.h"

namespace qv2::audio {

VirtualRingDevice::VirtualRingDevice(VirtualAudio& audio, const PcmFormat& format, std::uint32_t ringBytes,
                                     std::uint8_t* memory, std::uint32_t periodFrames,
                                     std::uint32_t bufferFrames)
    : audio_(audio), format_(format), ringBytes_(ringBytes), ringFrames_(ringBytes / format.blockAlign()),
      ring_(memory), stream_(format, periodFrames, bufferFrames) {
    if (ring_ == nullptr) {
        own_.assign(ringBytes_, silenceByte(format_));
        ring_ = own_.data();
    }
}

void VirtualRingDevice::sync() {
    stream_.sync(audio_.nowNs(), audio_.deviceStalls(),
                 [this](std::uint64_t from, std::uint64_t frames, std::int64_t) {
                     feed(from, frames);
                     // A ring always has data, old or new, so the whole room is taken and no
                     // silence is added.
                     return frames;
                 });
}

void VirtualRingDevice::feed(std::uint64_t fromFrame, std::uint64_t frames) {
    const std::uint32_t align = format_.blockAlign();
    while (frames > 0) {
        // In a ring of 1000 frames, 300 frames from frame 2900 become 100 at offset 900, then 200
        // at offset 0.
        const auto offset = static_cast<std::uint32_t>(fromFrame % ringFrames_);
        const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, ringFrames_ - offset));
        audio_.record(ring_ + std::size_t{offset} * align, std::size_t{piece} * align);
        fromFrame += piece;
        frames -= piece;
    }
}

int VirtualRingDevice::start() {
    if (VirtualAudio::takeFault(audio_.faults().startFailures)) return audio_.faults().error;
    if (stream_.running()) return 0;
    stream_.start(audio_.nowNs());
    // Fills the hardware buffer at once, so the opening sound should be in the ring before
    // start().
    sync();
    return 0;
}

void VirtualRingDevice::stop() {
    // Brings the heard count up to now before the stream drops what was fed beyond it.
    sync();
    stream_.stop();
}

int VirtualRingDevice::position(std::uint64_t& bytes) {
    if (VirtualAudio::takeFault(audio_.faults().positionFailures)) return audio_.faults().error;
    sync();
    // A running total that does not wrap, unlike the cursors.
    bytes = stream_.heard() * format_.blockAlign();
    return 0;
}

int VirtualRingDevice::cursors(RingCursors& cursors) {
    if (VirtualAudio::takeFault(audio_.faults().positionFailures)) return audio_.faults().error;
    sync();
    cursors.play = static_cast<std::uint32_t>(stream_.heard() % ringFrames_) * format_.blockAlign();
    // The fed count runs ahead of the heard one. With 1000 frames of 4 bytes, 2500 heard and 2756
    // fed give play 2000 and write 3024.
    cursors.write = static_cast<std::uint32_t>(stream_.fed() % ringFrames_) * format_.blockAlign();
    return 0;
}

int VirtualRingDevice::status() {
    if (VirtualAudio::takeFault(audio_.faults().statusFailures)) return audio_.faults().error;
    return 0;
}

int VirtualRingDevice::lock(std::uint32_t offset, std::uint32_t bytes, RingPieces& pieces) {
    if (VirtualAudio::takeFault(audio_.faults().lockFailures)) {
        // Leaves the caller no stale pieces from an earlier lock.
        pieces = {};
        return audio_.faults().error;
    }
    return ringPieces(ring_, ringBytes_, offset, bytes, pieces);
}

} // namespace qv2::audio
