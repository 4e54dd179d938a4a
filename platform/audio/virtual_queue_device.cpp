/*
 * Feeds the simulated stream from a queue of caller buffers. Each sync lets the stream ask feed()
 * for whole periods of room; feed() records buffer data, reports each finished buffer to the sink,
 * and fills in silence if the queue is empty and the hardware is nearly dry. A buffer is therefore
 * done when fed, before it is heard.
 */
#include <algorithm>

#include "platform/audio/virtual_devices.h"

namespace qv2::audio {

VirtualQueueDevice::VirtualQueueDevice(VirtualAudio& audio, const PcmFormat& format, BufferDoneSink& sink,
                                       std::uint32_t periodFrames, std::uint32_t bufferFrames)
    : audio_(audio), format_(format), sink_(sink), stream_(format, periodFrames, bufferFrames) {}

void VirtualQueueDevice::sync() {
    stream_.sync(audio_.nowNs(), audio_.deviceStalls(),
                 [this](std::uint64_t, std::uint64_t room, std::int64_t held) { return feed(room, held); });
}

std::uint64_t VirtualQueueDevice::feed(std::uint64_t room, std::int64_t held) {
    const std::uint32_t align = format_.blockAlign();
    const std::uint32_t period = stream_.periodFrames();
    std::uint64_t fed = 0;
    while (fed < room) {
        const BufferQueue::Entry* entry = queue_.current();
        if (entry == nullptr) {
            // Silence only when the hardware would otherwise run dry, so that a buffer queued a moment
            // later still follows the last one without a gap.
            if (held + static_cast<std::int64_t>(fed) >= std::int64_t{period}) break;
            // With a period of 256, 100 frames held and room for 1024, one period of silence lifts
            // the total to 356 and the loop ends.
            const std::uint64_t frames = std::min<std::uint64_t>(room - fed, period);
            audio_.recordSilence(frames * align, silenceByte(format_));
            starved_ += frames;
            fed += frames;
            continue;
        }
        const std::uint32_t left = (entry->bytes - queue_.currentOffset()) / align;
        const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(room - fed, left));
        audio_.record(entry->data + queue_.currentOffset(), std::size_t{piece} * align);
        fed += piece;
        if (BufferQueue::Entry done; queue_.advance(piece * align, done)) sink_.bufferDone(done.index);
    }
    return fed;
}

int VirtualQueueDevice::write(std::uint32_t index, const std::uint8_t* data, std::uint32_t bytes) {
    if (int err = checkQueuedBuffer(format_, data, bytes); err < 0) return err;
    if (VirtualAudio::takeFault(audio_.faults().writeFailures)) return audio_.faults().error;
    // Time already past must be played from the old queue, or the new buffer would fill a gap that
    // came before it.
    sync();
    if (!queue_.push({index, data, bytes})) return -ENOSPC;
    // The second sync feeds the new buffer at once; on a running stream it waits for the next
    // sync.
    if (!stream_.running()) {
        stream_.start(audio_.nowNs());
        sync();
    }
    return 0;
}

void VirtualQueueDevice::reset() {
    sync();
    // Only the queue is emptied. The stream runs on, so position() keeps rising, over silence if
    // nothing is queued.
    queue_.drain([this](const BufferQueue::Entry& e) { sink_.bufferDone(e.index); });
}

int VirtualQueueDevice::position(std::uint64_t& bytes) {
    if (VirtualAudio::takeFault(audio_.faults().positionFailures)) return audio_.faults().error;
    sync();
    bytes = stream_.heard() * format_.blockAlign();
    return 0;
}

} // namespace qv2::audio
