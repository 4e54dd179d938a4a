// The ring device on ALSA: the ring is ordinary memory, and the stream's device thread copies it to the
// hardware a period at a time from the ring's read point, so that the ring plays like device memory.
// Play cursor = frames heard (fed minus what the hardware still holds); write cursor = frames fed.
#pragma once

#include <vector>

#include "platform/audio/alsa_pcm_stream.h"
#include "platform/audio/ring_region.h"

namespace qv2::audio {

class AlsaRingDevice final : public RingDevice, private PcmSource {
public:
    static Opened<RingDevice> open(const RingRequest& request);

    ~AlsaRingDevice() override { stream_.stop(); }

    const PcmFormat& format() const override { return format_; }
    std::uint32_t ringBytes() const override { return ringBytes_; }
    std::uint8_t* memory() override { return ring_; }
    int start() override;
    void stop() override { stream_.stop(); }
    bool playing() const override { return stream_.running() && stream_.failure() == 0; }
    int position(std::uint64_t& bytes) override;
    int cursors(RingCursors& cursors) override;
    int status() override { return stream_.failure(); }
    int lock(std::uint32_t offset, std::uint32_t bytes, RingPieces& pieces) override;
    void unlock(const RingPieces& pieces) override;
    std::uint64_t xruns() const override { return stream_.xruns(); }

    AlsaRingDevice(const PcmFormat& format, std::uint32_t ringBytes, std::uint8_t* memory);

private:
    std::uint32_t beginChunk(std::uint64_t fedFrames, std::uint32_t maxFrames, std::uint64_t heldFrames,
                             const std::uint8_t*& data) override;
    void endChunk(std::uint32_t) override {}

    PcmFormat format_;
    std::uint32_t ringBytes_;
    std::uint32_t ringFrames_;
    std::vector<std::uint8_t> own_;
    std::uint8_t* ring_;
    std::atomic<std::uint32_t> published_{0};
    AlsaPcmStream stream_;
};

} // namespace qv2::audio
