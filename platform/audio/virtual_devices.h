// The devices, timers and callback threads of VirtualAudio (see virtual_audio.h).
#pragma once

#include <deque>
#include <vector>

#include "platform/audio/buffer_queue.h"
#include "platform/audio/virtual_audio.h"
#include "platform/audio/virtual_stream.h"

namespace qv2::audio {

// Plays a ring of memory that the caller writes directly. The stream keeps running frame counts,
// and the place in the ring is that count modulo ringFrames_. Ring bytes are read when the stream
// is fed, not when they are heard, so a later write to a fed region is not recorded until the ring
// comes round again.
class VirtualRingDevice final : public RingDevice {
public:
    VirtualRingDevice(VirtualAudio& audio, const PcmFormat& format, std::uint32_t ringBytes,
                      std::uint8_t* memory, std::uint32_t periodFrames, std::uint32_t bufferFrames);
    ~VirtualRingDevice() override { audio_.remove(this); }
    VirtualRingDevice(const VirtualRingDevice&) = delete;
    VirtualRingDevice& operator=(const VirtualRingDevice&) = delete;

    const PcmFormat& format() const override { return format_; }
    std::uint32_t ringBytes() const override { return ringBytes_; }
    std::uint8_t* memory() override { return ring_; }
    int start() override;
    void stop() override;
    bool playing() const override { return stream_.running(); }
    int position(std::uint64_t& bytes) override;
    int cursors(RingCursors& cursors) override;
    int status() override;
    int lock(std::uint32_t offset, std::uint32_t bytes, RingPieces& pieces) override;
    // Nothing to do: the device reads the ring memory itself at each sync, so no written data has
    // to be handed over.
    void unlock(const RingPieces&) override {}
    std::uint64_t xruns() const override { return stream_.xruns(); }

    void sync();
    // Counts only while the stream runs.
    void countXrun() { stream_.countXrun(); }

private:
    void feed(std::uint64_t fromFrame, std::uint64_t frames);

    VirtualAudio& audio_;
    PcmFormat format_;
    std::uint32_t ringBytes_;
    std::uint32_t ringFrames_;
    // Backs the ring only when the constructor is given no memory. Otherwise it stays empty and
    // ring_ points at the caller's block, which must outlive the device.
    std::vector<std::uint8_t> own_;
    std::uint8_t* ring_;
    VirtualStream stream_;
};

// Plays queued buffers in order. There is no start call: the first accepted write starts the
// stream. The caller's data is not copied here before it is fed, so it must stay valid until the
// sink gets the buffer's index.
class VirtualQueueDevice final : public QueueDevice {
public:
    VirtualQueueDevice(VirtualAudio& audio, const PcmFormat& format, BufferDoneSink& sink,
                       std::uint32_t periodFrames, std::uint32_t bufferFrames);
    ~VirtualQueueDevice() override { audio_.remove(this); }
    VirtualQueueDevice(const VirtualQueueDevice&) = delete;
    VirtualQueueDevice& operator=(const VirtualQueueDevice&) = delete;

    const PcmFormat& format() const override { return format_; }
    int write(std::uint32_t index, const std::uint8_t* data, std::uint32_t bytes) override;
    void reset() override;
    std::uint32_t queued() const override { return queue_.size(); }
    int position(std::uint64_t& bytes) override;
    std::uint64_t starvedFrames() const override { return starved_; }
    std::uint64_t xruns() const override { return stream_.xruns(); }

    void sync();
    void countXrun() { stream_.countXrun(); }

private:
    // Returns the frames handed over, which may be fewer than `room` when the queue is empty but
    // the hardware still holds enough.
    std::uint64_t feed(std::uint64_t room, std::int64_t held);

    VirtualAudio& audio_;
    PcmFormat format_;
    BufferDoneSink& sink_;
    BufferQueue queue_;
    VirtualStream stream_;
    // Frames of silence fed because no buffer was queued.
    std::uint64_t starved_ = 0;
};

// A timer with no thread of its own: the callback runs inside fire(), on the caller's thread. The
// period must not be zero, since fire() divides by it when it has fallen behind.
class VirtualTimer final : public PeriodicTimer {
public:
    VirtualTimer(VirtualAudio& audio, std::uint32_t periodMs, TimerCallback callback);
    ~VirtualTimer() override { kill(); }
    VirtualTimer(const VirtualTimer&) = delete;
    VirtualTimer& operator=(const VirtualTimer&) = delete;

    void kill() override;
    std::uint32_t periodMs() const override { return periodMs_; }

    std::uint64_t nextDue() const { return nextDue_; }
    // Calls the callback for the period due at or before `now` and moves to the first period after it.
    void fire(std::uint64_t now);

private:
    VirtualAudio& audio_;
    std::uint32_t periodMs_;
    std::uint64_t periodNs_;
    std::uint64_t nextDue_;
    TimerCallback callback_;
    // Lets kill() run twice, by hand and again from the destructor, while leaving VirtualAudio's
    // list only once.
    bool alive_ = true;
};

// Stands in for a thread that handles finished buffers. bufferDone() only notes the index, and the
// handler runs later from deliverOne(), so a device in the middle of feeding is not re-entered by
// the handler through this call.
class VirtualCallbackThread final : public CallbackThread {
public:
    VirtualCallbackThread(VirtualAudio& audio, BufferHandler handler, std::uint32_t id)
        : audio_(audio), handler_(std::move(handler)), id_(id) {}
    ~VirtualCallbackThread() override { audio_.remove(this); }
    VirtualCallbackThread(const VirtualCallbackThread&) = delete;
    VirtualCallbackThread& operator=(const VirtualCallbackThread&) = delete;

    void bufferDone(std::uint32_t index) override {
        if (!stopped_) pending_.push_back(index);
    }
    // Final: nothing sets the flag back, undelivered indexes are dropped and later ones ignored.
    void stop() override {
        stopped_ = true;
        pending_.clear();
    }
    bool running() const override { return !stopped_; }
    std::uint32_t threadId() const override { return id_; }

    std::size_t pending() const { return pending_.size(); }
    bool deliverOne();

private:
    VirtualAudio& audio_;
    BufferHandler handler_;
    std::uint32_t id_;
    std::deque<std::uint32_t> pending_;
    bool stopped_ = false;
};

} // namespace qv2::audio
