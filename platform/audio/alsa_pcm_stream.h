// One ALSA playback stream fed by a device thread of its own: the thread waits (with a bound) until the
// hardware has room for a period, takes the next frames from its source and writes them, recovers from
// underruns and counts them. The hardware buffer is kept to about three short periods, so what the
// source hands over is heard a few milliseconds later: the source behaves like device memory read just
// in time. The "null" device consumes at once; its stream is paced by the monotonic clock instead, so
// that it plays in real time like any other device.
#pragma once

#include <alsa/asoundlib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/play_position.h"

namespace qv2::audio {

// Where the device thread takes what it feeds.
class PcmSource {
public:
    // The next frames to feed, at most maxFrames, while the hardware holds heldFrames: sets data and
    // returns how many. 0 means nothing for now: the thread waits until the hardware is about to run
    // dry or the source calls AlsaPcmStream::wake.
    virtual std::uint32_t beginChunk(std::uint64_t fedFrames, std::uint32_t maxFrames,
                                     std::uint64_t heldFrames, const std::uint8_t*& data) = 0;
    // The device took `frames` of them (perhaps fewer than offered, perhaps none).
    virtual void endChunk(std::uint32_t frames) = 0;

protected:
    ~PcmSource() = default;
};

// The name libasound opens for a device name of ours: "hw:..." devices go through the plug layer so
// that every rate and sample format plays.
std::string alsaPcmName(std::string_view device);

class AlsaPcmStream {
public:
    AlsaPcmStream() = default;
    ~AlsaPcmStream();
    AlsaPcmStream(const AlsaPcmStream&) = delete;
    AlsaPcmStream& operator=(const AlsaPcmStream&) = delete;

    int open(std::string_view device, const PcmFormat& format);
    // Starts the device thread; feeding goes on from where the last stop left it.
    int start(PcmSource& source);
    // Ends the device thread; what was fed but not yet heard is dropped and will be fed again.
    void stop();
    bool running() const { return running_.load(std::memory_order_acquire); }
    // Ends a wait of the device thread for its source (something new to feed).
    void wake();

    std::uint64_t playedFrames();
    std::uint64_t fedFrames() const { return fed_.load(std::memory_order_acquire); }
    // The error that ended the device thread, 0 while none did.
    int failure() const { return failure_.load(std::memory_order_acquire); }
    std::uint64_t xruns() const { return xruns_.load(std::memory_order_relaxed); }
    std::uint32_t periodFrames() const { return periodFrames_; }
    std::uint32_t bufferFrames() const { return bufferFrames_; }

private:
    int configure();
    void run();
    bool recover(int error);
    // How many frames the hardware takes now, and how many it holds; false when nothing is to be done.
    bool waitForRoom(snd_pcm_sframes_t& avail, snd_pcm_sframes_t& delay);
    bool paceForRoom(snd_pcm_sframes_t& avail, snd_pcm_sframes_t& delay);
    void feed(snd_pcm_sframes_t avail, snd_pcm_sframes_t delay);
    void waitForSource(std::uint64_t heldFrames);

    snd_pcm_t* pcm_ = nullptr;
    PcmFormat format_;
    std::uint32_t periodFrames_ = 0;
    std::uint32_t bufferFrames_ = 0;
    bool paced_ = false;
    PcmSource* source_ = nullptr;

    std::atomic<bool> run_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::atomic<std::uint64_t> fed_{0};
    std::atomic<int> failure_{0};
    std::atomic<std::uint64_t> xruns_{0};
    PlayPosition position_;

    // Waits of the device thread (pacing, an idle source) end early at stop or wake.
    std::mutex waitMutex_;
    std::condition_variable waitWake_;
    bool woken_ = false;
    // Pacing of an emulated device: frames heard = paceBase_ + frames in the time since paceOriginNs_.
    std::uint64_t paceOriginNs_ = 0;
    std::uint64_t paceBase_ = 0;
};

// The monotonic time the streams stamp their positions with.
std::uint64_t monotonicNs();

} // namespace qv2::audio
