// The capture device: the sound card's input as buffers the program queues and gets back full.
//
//   add      queues a buffer (whole frames, more than 0) behind those already queued; the device fills
//            them in the order added and hands each back through the sink once it is full. The caller
//            keeps the memory alive and untouched until the buffer comes back.
//   start    starts (or resumes) capture; stop halts it and keeps what is queued.
//   reset    halts capture and hands every queued buffer back in order: the one being filled with the bytes
//            it holds, the others with 0. Afterwards the device touches none of them.
//   status   0, or the error that ended capture (the device went away); nothing comes back after it.
//
// Frames that arrive while no buffer is queued wait in the device's own buffer (at least a quarter of a
// second); beyond that the oldest are dropped and counted in lostFrames, and capture goes on. Destroying the
// device stops it, hands nothing back and waits for its thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/audio/audio_device.h"

namespace qv2::audio {

// Where a capture device hands a full buffer back: on the device's thread (the test's thread with
// VirtualAudio, the caller's for reset). It must not block and must not call back into the device: post the
// index and act on the user-interface thread.
class CaptureSink {
public:
    virtual void bufferFilled(std::uint32_t index, std::uint32_t bytes) = 0;

protected:
    ~CaptureSink() = default;
};

// The formats capture takes: unsigned 8-bit or signed 16-bit, 1 or 2 channels, 5000..384000 Hz.
bool isValidCaptureFormat(const PcmFormat& format);

// The shortest time the device's own buffer holds.
inline constexpr std::uint32_t CaptureHoldMs = 250;

// The frames the device's own buffer holds at `rate`: at least CaptureHoldMs of them.
constexpr std::uint32_t captureHoldFrames(std::uint32_t rate) {
    return (rate * CaptureHoldMs + 999) / 1000;
}

class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;

    virtual const PcmFormat& format() const = 0;
    // -EINVAL for a null buffer or one of no or partial frames; -ENOSPC when 64 are queued already.
    virtual int add(std::uint32_t index, std::uint8_t* data, std::uint32_t bytes) = 0;
    virtual int start() = 0;
    virtual void stop() = 0;
    virtual void reset() = 0;
    virtual bool capturing() const = 0;
    virtual std::uint32_t queued() const = 0;
    virtual int status() = 0;
    // Frames dropped because no buffer was queued for too long.
    virtual std::uint64_t lostFrames() const = 0;
    // Overruns of the hardware recovered (the device's thread ran late).
    virtual std::uint64_t xruns() const = 0;
};

struct CaptureRequest {
    std::string_view device;     // a name from inputDevices()
    PcmFormat format;            // isValidCaptureFormat, else -EINVAL before anything is opened
    CaptureSink* sink = nullptr; // outlives the device
};

} // namespace qv2::audio
