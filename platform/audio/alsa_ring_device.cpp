/*
 * Loops a block of memory through an ALSA stream, using the stream's running frame counts as the
 * only record of position. Each chunk, cursor and offset is such a count reduced modulo the ring's
 * frames, so nothing here has to be reset at the wrap. Calls that report a position return the
 * stream's failure first.
 */
#include "platform/audio/alsa_ring_device.h"

#include <algorithm>

namespace qv2::audio {

Opened<RingDevice> AlsaRingDevice::open(const RingRequest& request) {
    // Refused before the other checks, because a primary request need not carry a usable ring
    // size.
    if (request.primary) return {nullptr, PrimaryRefused};
    if (int err = checkRingRequest(request); err < 0) return {nullptr, err};
    auto device = std::make_unique<AlsaRingDevice>(request.format, request.ringBytes, request.memory);
    if (int err = device->stream_.open(request.device, request.format); err < 0) return {nullptr, err};
    return {std::move(device), 0};
}

AlsaRingDevice::AlsaRingDevice(const PcmFormat& format, std::uint32_t ringBytes, std::uint8_t* memory)
    : format_(format), ringBytes_(ringBytes), ringFrames_(ringBytes / format.blockAlign()), ring_(memory) {
    // Without caller memory the device owns the ring and fills it with silence, so unwritten parts
    // play quietly.
    if (ring_ == nullptr) {
        own_.assign(ringBytes_, silenceByte(format_));
        ring_ = own_.data();
    }
}

int AlsaRingDevice::start() {
    if (int err = stream_.failure(); err < 0) return err;
    return stream_.start(*this);
}

int AlsaRingDevice::position(std::uint64_t& bytes) {
    if (int err = stream_.failure(); err < 0) return err;
    bytes = stream_.playedFrames() * format_.blockAlign();
    return 0;
}

int AlsaRingDevice::cursors(RingCursors& cursors) {
    if (int err = stream_.failure(); err < 0) return err;
    const std::uint64_t played = stream_.playedFrames();
    // The two counts are read separately, so played may have moved past an older fed; the maximum
    // keeps write from falling behind play.
    const std::uint64_t fed = std::max(stream_.fedFrames(), played);
    // For 4096 frames of 4 bytes, played 5000 gives frame 904, byte 3616.
    cursors.play = static_cast<std::uint32_t>(played % ringFrames_) * format_.blockAlign();
    cursors.write = static_cast<std::uint32_t>(fed % ringFrames_) * format_.blockAlign();
    return 0;
}

int AlsaRingDevice::lock(std::uint32_t offset, std::uint32_t bytes, RingPieces& pieces) {
    return ringPieces(ring_, ringBytes_, offset, bytes, pieces);
}

void AlsaRingDevice::unlock(const RingPieces&) {
    // What was written before this point is seen by the device thread's next chunk.
    published_.fetch_add(1, std::memory_order_release);
}

std::uint32_t AlsaRingDevice::beginChunk(std::uint64_t fedFrames, std::uint32_t maxFrames, std::uint64_t,
                                         const std::uint8_t*& data) {
    (void)published_.load(std::memory_order_acquire);
    const auto offsetFrames = static_cast<std::uint32_t>(fedFrames % ringFrames_);
    data = ring_ + std::size_t{offsetFrames} * format_.blockAlign();
    // Stops at the ring's end so the chunk is contiguous: at frame 3904 of 4096 it offers at most
    // 192, and the next chunk starts at 0.
    return std::min(maxFrames, ringFrames_ - offsetFrames);
}

} // namespace qv2::audio
