/*
 * Plays queued caller buffers through an ALSA stream. Writers push entries under the mutex and
 * wake the stream, whose thread fetches data in beginChunk and reports what it took in endChunk;
 * the queue keeps its place inside a buffer between chunks. Finished and reset buffers go to the
 * sink with the mutex held, so a sink that calls write or reset from bufferDone would deadlock.
 */
#include "platform/audio/alsa_queue_device.h"

#include <algorithm>

namespace qv2::audio {

Opened<QueueDevice> AlsaQueueDevice::open(const QueueRequest& request) {
    if (!isValidFormat(request.format) || request.sink == nullptr) return {nullptr, -EINVAL};
    auto device = std::make_unique<AlsaQueueDevice>(request.format, *request.sink);
    if (int err = device->stream_.open(request.device, request.format); err < 0) return {nullptr, err};
    // Sized after the stream is open because it spans one period: 1024 frames of 4 bytes need 4096
    // bytes.
    device->silence_.assign(std::size_t{device->stream_.periodFrames()} * request.format.blockAlign(),
                            silenceByte(request.format));
    return {std::move(device), 0};
}

AlsaQueueDevice::AlsaQueueDevice(const PcmFormat& format, BufferDoneSink& sink)
    : format_(format), sink_(sink) {}

int AlsaQueueDevice::write(std::uint32_t index, const std::uint8_t* data, std::uint32_t bytes) {
    if (int err = checkQueuedBuffer(format_, data, bytes); err < 0) return err;
    if (int err = stream_.failure(); err < 0) return err;
    std::lock_guard lock(mutex_);
    if (!queue_.push({index, data, bytes})) return -ENOSPC;
    queued_.fetch_add(1, std::memory_order_release);
    if (!started_) {
        // Playback begins with the first buffer; the device thread waits for this lock to be released.
        if (int err = stream_.start(*this); err < 0) {
            // The buffer is dropped without bufferDone, since the error already tells the caller
            // it was not taken; started_ stays false, so the next write tries to start again.
            queue_.drain([](const BufferQueue::Entry&) {});
            queued_.store(0, std::memory_order_release);
            return err;
        }
        started_ = true;
    }
    stream_.wake();
    return 0;
}

void AlsaQueueDevice::reset() {
    std::lock_guard lock(mutex_);
    queue_.drain([this](const BufferQueue::Entry& e) {
        queued_.fetch_sub(1, std::memory_order_release);
        sink_.bufferDone(e.index);
    });
}

int AlsaQueueDevice::position(std::uint64_t& bytes) {
    if (int err = stream_.failure(); err < 0) return err;
    bytes = stream_.playedFrames() * format_.blockAlign();
    return 0;
}

std::uint32_t AlsaQueueDevice::beginChunk(std::uint64_t, std::uint32_t maxFrames, std::uint64_t heldFrames,
                                          const std::uint8_t*& data) {
    // The lock outlives this call: endChunk must follow on the same thread, even after a return of
    // 0, or write and reset block forever.
    chunkLock_.lock();
    if (const BufferQueue::Entry* entry = queue_.current()) {
        feedingSilence_ = false;
        data = entry->data + queue_.currentOffset();
        // A chunk never crosses into the next buffer: with 4096 bytes, offset 4000 and 4-byte
        // frames, at most 24 frames are offered.
        return std::min(maxFrames, (entry->bytes - queue_.currentOffset()) / format_.blockAlign());
    }
    feedingSilence_ = true;
    if (heldFrames >= stream_.periodFrames()) return 0;
    data = silence_.data();
    return std::min<std::uint32_t>(maxFrames,
                                   static_cast<std::uint32_t>(silence_.size() / format_.blockAlign()));
}

void AlsaQueueDevice::endChunk(std::uint32_t frames) {
    if (feedingSilence_) {
        starved_.fetch_add(frames, std::memory_order_relaxed);
    } else if (BufferQueue::Entry done; queue_.advance(frames * format_.blockAlign(), done)) {
        queued_.fetch_sub(1, std::memory_order_release);
        sink_.bufferDone(done.index);
    }
    chunkLock_.unlock();
}

} // namespace qv2::audio
