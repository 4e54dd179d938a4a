#include <algorithm>

#include "platform/audio/virtual_devices.h"

namespace qv2::audio {

VirtualQueueDevice::VirtualQueueDevice(VirtualAudio& audio, const PcmFormat& format, BufferDoneSink& sink,
                                       std::uint32_t periodFrames, std::uint32_t bufferFrames)
    : audio_(audio), format_(format), sink_(sink), stream_(format, periodFrames, bufferFrames) {}

void VirtualQueueDevice::sync() {
    stream_.sync(audio_.nowNs(), audio_.deviceStalls(),
                 [this](std::uint64_t, std::uint64_t frames) { feed(frames); });
}

void VirtualQueueDevice::feed(std::uint64_t frames) {
    const std::uint32_t align = format_.blockAlign();
    while (frames > 0) {
        const BufferQueue::Entry* entry = queue_.current();
        if (entry == nullptr) {
            audio_.recordSilence(frames * align, silenceByte(format_));
            starved_ += frames;
            return;
        }
        const std::uint32_t left = (entry->bytes - queue_.currentOffset()) / align;
        const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, left));
        audio_.record(entry->data + queue_.currentOffset(), std::size_t{piece} * align);
        frames -= piece;
        if (BufferQueue::Entry done; queue_.advance(piece * align, done)) sink_.bufferDone(done.index);
    }
}

int VirtualQueueDevice::write(std::uint32_t index, const std::uint8_t* data, std::uint32_t bytes) {
    if (int err = checkQueuedBuffer(format_, data, bytes); err < 0) return err;
    if (VirtualAudio::takeFault(audio_.faults().writeFailures)) return audio_.faults().error;
    sync();
    if (!queue_.push({index, data, bytes})) return -ENOSPC;
    if (!stream_.running()) {
        stream_.start(audio_.nowNs());
        sync();
    }
    return 0;
}

void VirtualQueueDevice::reset() {
    sync();
    queue_.drain([this](const BufferQueue::Entry& e) { sink_.bufferDone(e.index); });
}

int VirtualQueueDevice::position(std::uint64_t& bytes) {
    if (VirtualAudio::takeFault(audio_.faults().positionFailures)) return audio_.faults().error;
    sync();
    bytes = stream_.heard() * format_.blockAlign();
    return 0;
}

} // namespace qv2::audio
