// The queue device on ALSA: the stream's device thread feeds the queued buffers back to back, straight
// from the caller's memory, and hands each back (bufferDone) once the hardware has taken its last frame.
// With nothing queued it feeds silence, but only when the hardware is about to run dry, so that a buffer
// queued a moment late still follows the last one without a gap.
#pragma once

#include <mutex>
#include <vector>

#include "platform/audio/alsa_pcm_stream.h"
#include "platform/audio/buffer_queue.h"

namespace qv2::audio {

class AlsaQueueDevice final : public QueueDevice, private PcmSource {
public:
    static Opened<QueueDevice> open(const QueueRequest& request);

    AlsaQueueDevice(const PcmFormat& format, BufferDoneSink& sink);
    ~AlsaQueueDevice() override { stream_.stop(); }

    const PcmFormat& format() const override { return format_; }
    int write(std::uint32_t index, const std::uint8_t* data, std::uint32_t bytes) override;
    void reset() override;
    std::uint32_t queued() const override { return queued_.load(std::memory_order_acquire); }
    int position(std::uint64_t& bytes) override;
    std::uint64_t starvedFrames() const override { return starved_.load(std::memory_order_relaxed); }
    std::uint64_t xruns() const override { return stream_.xruns(); }

private:
    std::uint32_t beginChunk(std::uint64_t fedFrames, std::uint32_t maxFrames, std::uint64_t heldFrames,
                             const std::uint8_t*& data) override;
    void endChunk(std::uint32_t frames) override;

    PcmFormat format_;
    BufferDoneSink& sink_;
    std::vector<std::uint8_t> silence_;
    // Guards the queue. The device thread holds it from beginChunk to endChunk, while it reads a
    // buffer, so that reset never returns a buffer still being read; writes wait that long at most.
    std::mutex mutex_;
    std::unique_lock<std::mutex> chunkLock_{mutex_, std::defer_lock};
    BufferQueue queue_;
    bool feedingSilence_ = false;
    bool started_ = false;
    std::atomic<std::uint32_t> queued_{0};
    std::atomic<std::uint64_t> starved_{0};
    AlsaPcmStream stream_;
};

} // namespace qv2::audio
