// The sound-output device layer: what the output routines and their render contexts stand on.
//
// Two kinds of output device and two kinds of render context, with one contract for every back-end
// (AlsaAudio in the program, VirtualAudio in tests):
//   RingDevice      a ring of bytes the program writes ahead of a play cursor while the device plays it
//                   in a loop (the looping wave ring, and the ring the "DirectSound" setting selects);
//   QueueDevice     buffers queued one after another and handed back, one bufferDone each, once played;
//   PeriodicTimer   calls a function every period on its own thread until killed;
//   CallbackThread  a thread that receives the bufferDone messages of a QueueDevice and calls a handler.
// And one kind of input device:
//   CaptureDevice   buffers queued one after another, filled in order from the input and handed back,
//                   one bufferFilled each, once full (see capture_device.h).
//
// How an output uses them:
//   looping ring       openRing with the caller's ring memory, start, and a PeriodicTimer (half a buffer)
//                      that reads position() and renders ahead of it into the memory; closing kills the
//                      timer, then destroys the ring.
//   ring with cursors  openRing({.primary = true}), on PrimaryRefused openRing with the ring size; lock,
//                      fill with silence, unlock; a PeriodicTimer that reads cursors() and renders from
//                      the write cursor on through lock and unlock; start. Closing as above.
//   buffer queue       startCallbackThread(handler) first, then openQueue with the thread as its sink,
//                      and write every buffer; the handler renders each buffer handed back and writes it
//                      again. Closing stops the thread, then resets and destroys the queue.
//
// Errors are 0 for success or a negative errno value (as libasound reports them); deviceErrorText
// gives the text for a message box. Every call of a device is safe from the render context while the
// user-interface thread holds the device; only open, close (destruction) and kill are UI-thread calls.
// Nothing here allocates, locks more than a device's own short mutex, or waits, on the calls a render
// context makes (positions, cursors, lock, unlock, write).
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/opened.h"

namespace qv2::audio {

// Interleaved PCM as the output plays it.
struct PcmFormat {
    std::uint32_t rate = 44100;      // frames per second, 5000..384000
    std::uint8_t channels = 2;       // 1 or 2
    std::uint8_t bytesPerSample = 2; // 1: unsigned 8-bit, 2: signed 16-bit LE, 4: signed 32-bit LE container
    std::uint32_t blockAlign() const { return std::uint32_t{channels} * bytesPerSample; }
    std::uint32_t bytesPerSecond() const { return rate * blockAlign(); }
};

bool isValidFormat(const PcmFormat& format);

// The byte that plays as silence in the format (0x80 for unsigned 8-bit, else 0).
inline std::uint8_t silenceByte(const PcmFormat& format) {
    return format.bytesPerSample == 1 ? 0x80 : 0x00;
}

// A playback or capture device as the back-end lists it.
struct DeviceInfo {
    std::string name;        // at most 31 bytes, stable: stored in the configuration, given back to open
    std::string description; // for display only
    bool emulated = false;   // nothing audible behind it ("null"); the ring kind's list skips it
};

// The longest device name, so that it fits a 32-byte zero-terminated setting.
inline constexpr std::size_t MaxDeviceName = 31;

// The devices the ring kind lists: the output devices without the emulated ones, in order, at most
// `limit` of them. Its first entry ("default" where the back-end has it) is the one a first start
// chooses for the ring kind; outputDevices().front() is the one it chooses otherwise.
std::vector<DeviceInfo> ringDeviceList(const std::vector<DeviceInfo>& outputs, std::size_t limit);

// An open asked for the device's own fixed-size buffer (`RingRequest::primary`) and the back-end has
// none; nothing was opened, and a ring of the program's own size may be asked for instead.
inline constexpr int PrimaryRefused = -ENOTSUP;

// The text for an error of this layer (a negative errno or libasound code).
std::string deviceErrorText(int error);

// The timer periods a PeriodicTimer accepts, in milliseconds.
inline constexpr std::uint32_t MinTimerPeriodMs = 1;
inline constexpr std::uint32_t MaxTimerPeriodMs = 1000000;

// A region of the ring, in one piece or in two when it wraps past the end (second null then).
struct RingPieces {
    std::uint8_t* first = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint8_t* second = nullptr;
    std::uint32_t secondBytes = 0;
};

// Byte offsets in the ring: the device reads at `play`; everything from `play` up to `write` is already
// committed to the hardware, so the program writes at or after `write`.
struct RingCursors {
    std::uint32_t play = 0;
    std::uint32_t write = 0;
};

class RingDevice {
public:
    virtual ~RingDevice() = default; // stops playing and waits for the device's thread

    virtual const PcmFormat& format() const = 0;
    // The ring's size in bytes: what was asked for, or the device's own buffer for a primary ring.
    // Always a whole number of frames.
    virtual std::uint32_t ringBytes() const = 0;
    // The ring itself (the memory given at open, or the device's own, filled with silence at open).
    virtual std::uint8_t* memory() = 0;

    // Starts looping from the play cursor; stop halts at once (committed data is dropped) and keeps
    // the cursors where they are, so a later start resumes there.
    virtual int start() = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;

    // Bytes played since open, in 64 bits (never wraps, never goes back). The ring offset being heard
    // is this value mod ringBytes().
    virtual int position(std::uint64_t& bytes) = 0;
    virtual int cursors(RingCursors& cursors) = 0;
    // 0 while the device plays or can play; the error that stopped it otherwise (device gone).
    virtual int status() = 0;

    // The region [offset, offset + bytes) of the ring as one or two pieces; offset < ringBytes(),
    // bytes <= ringBytes(). unlock publishes what was written there to the device's thread.
    virtual int lock(std::uint32_t offset, std::uint32_t bytes, RingPieces& pieces) = 0;
    virtual void unlock(const RingPieces& pieces) = 0;

    // Underruns recovered since open.
    virtual std::uint64_t xruns() const = 0;
};

// Where a QueueDevice hands a buffer back. Called on the device's thread (on the test thread with
// VirtualAudio); it must not block, and it must not call back into the device: post the index to a
// CallbackThread (which is a BufferDoneSink) and act there.
class BufferDoneSink {
public:
    virtual void bufferDone(std::uint32_t index) = 0;

protected:
    ~BufferDoneSink() = default;
};

class QueueDevice {
public:
    // Drops what is queued without bufferDone and waits for the device's thread.
    virtual ~QueueDevice() = default;

    virtual const PcmFormat& format() const = 0;
    // Queues `bytes` (whole frames, > 0) at `data` behind the buffers already queued; the first write
    // starts playback. The device reads `data` until it posts bufferDone(index): keep it alive and
    // unchanged until then. Buffers play back to back; when none is queued the device plays silence
    // (counted in starvedFrames).
    virtual int write(std::uint32_t index, const std::uint8_t* data, std::uint32_t bytes) = 0;
    // Hands every queued buffer back (bufferDone for each, in queue order); when it returns the device
    // reads none of them any more.
    virtual void reset() = 0;
    virtual std::uint32_t queued() const = 0;

    virtual int position(std::uint64_t& bytes) = 0; // bytes played since the first write
    virtual std::uint64_t starvedFrames() const = 0;
    virtual std::uint64_t xruns() const = 0;
};

class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default; // kills
    // No call starts after kill returns, and a call in progress has ended. Never kill from the callback.
    virtual void kill() = 0;
    virtual std::uint32_t periodMs() const = 0;
};

// A render thread fed by a message queue: bufferDone(index) posts a message, the thread calls the
// handler with the index, one message after the other, in the order posted.
class CallbackThread : public BufferDoneSink {
public:
    virtual ~CallbackThread() = default; // stops
    // Ends the thread: messages still pending are dropped, and once stop returns the handler is never
    // called again (a call in progress has ended). Posts after stop are ignored. Never from the handler.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    virtual std::uint32_t threadId() const = 0; // nonzero
};

struct RingRequest {
    std::string_view device;        // a name from outputDevices() (another name may still open)
    PcmFormat format;               //
    std::uint32_t ringBytes = 0;    // whole frames, > 0; ignored for a primary ring
    bool primary = false;           // the device's own fixed buffer, or PrimaryRefused
    std::uint8_t* memory = nullptr; // ringBytes of the caller's, outliving the device; null: the device's
};

struct QueueRequest {
    std::string_view device;
    PcmFormat format;
    BufferDoneSink* sink = nullptr; // receives every bufferDone; outlives the device
};

class CaptureDevice;   // capture_device.h
struct CaptureRequest; // capture_device.h

// Called every period on the timer's thread; runs without allocating.
using TimerCallback = std::function<void()>;
// Called on the callback thread with each posted buffer index.
using BufferHandler = std::function<void(std::uint32_t index)>;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The playback devices: "default" first, the emulated ones last. Allocates; call at start-up.
    virtual std::vector<DeviceInfo> outputDevices() = 0;
    // Whether the ring kind is offered at all (the "DirectSound" setting needs it).
    virtual bool ringDevicesOffered() = 0;

    virtual Opened<RingDevice> openRing(const RingRequest& request) = 0;
    virtual Opened<QueueDevice> openQueue(const QueueRequest& request) = 0;
    // The first call comes one period after the start; missed periods are skipped, not caught up.
    virtual Opened<PeriodicTimer> startTimer(std::uint32_t periodMs, TimerCallback callback) = 0;
    // Returns once the thread runs and has its id.
    virtual Opened<CallbackThread> startCallbackThread(BufferHandler handler) = 0;

    // The clock the output's waits and sleeps go through (simulated with VirtualAudio).
    virtual Clock& clock() = 0;

    // The capture devices: "default" first, the emulated ones last. Allocates; call at start-up. A back-end
    // without capture lists none and opens none.
    virtual std::vector<DeviceInfo> inputDevices();
    virtual Opened<CaptureDevice> openCapture(const CaptureRequest& request);
};

} // namespace qv2::audio
