// The recorder's work without a window: while its window is active the chosen input is open and the audio
// output closed (as a change of the track count closes it, the play state remembered); each buffer the input
// hands back gets the gain, then either feeds the scope or, while recording, is copied into the recording.
//
//   Open     remembers SoundEnabled and PlayState, stops playback and closes the output (once: a source
//   change
//            keeps what was remembered), opens the input with 4 buffers of 1024 frames queued and starts it.
//   Close    stops a recording as Stop does, closes the input, reopens the output when it was open and plays
//   on
//            in the remembered state.
//   Reopen   a source or format change: a recording stops first; only the input closes and opens again.
//   Start    the target (mode, instrument, sample) is fixed now; the recording fills the recorder's own block
//            of seconds × bytes per second rounded up to a whole buffer and one more.
//   Stop     (also when the length is reached, and at any close) the target takes the format, a cleared loop,
//            unity volume when its volume is 0, and what was recorded; 0 bytes leave it without data. The
//            sample editor's cursor and selection go back to the start.
//
// The input's buffers come back on the device's thread as CaptureBufferFilled notices
// (engine/capture_notices.h) carrying the open's generation; DrainCaptureNotices hands them to the recorder
// on the user-interface thread, which ignores those of an older open or of none.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/recorder_signal.h"
#include "formats/io/block_ptr.h"
#include "formats/samples/sample_target.h"
#include "platform/audio/capture_device.h"

namespace qv2 {

inline constexpr std::uint32_t RecorderBufferCount = 4;
inline constexpr std::uint32_t RecorderBufferFrames = 1024;

class Recorder {
public:
    // The back-end whose inputs it opens (the output's back-end in the program).
    explicit Recorder(audio::AudioBackend& backend);
    ~Recorder(); // closes as Close does
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The inputs, read once.
    const std::vector<audio::DeviceInfo>& Sources() const { return sources_; }

    // False when the input failed to open (onError told why; the output stays closed until Close).
    bool Open(int source, const audio::PcmFormat& format);
    bool Reopen(int source, const audio::PcmFormat& format);
    void Close();
    bool IsOpen() const { return device_ != nullptr; }
    // The output was closed by Open and waits for Close to restore it.
    bool HoldsOutput() const { return holdsOutput_; }

    // False without an open input; without a sample to record into (onError says so); and, after "Out of
    // memory!", when the recording would not fit a sample or memory is short.
    bool Start(std::uint32_t seconds);
    void Stop();
    bool Recording() const { return recording_; }
    std::uint64_t BytesLeft() const { return bytesLeft_; }

    // The gain bar's position, 0..256.
    void SetGainPosition(int position);

    // A buffer came back (the notice drain).
    void BufferFilled(std::uint32_t index, std::uint32_t generation);

    const ScopePixels& Scope() const { return scope_; }
    const audio::PcmFormat& Format() const { return format_; }

    // What the window hears: the text of a box (an input that did not open, a start without a target); the
    // scope redrawn; recording started or ended.
    std::function<void(const std::string&)> onError = [](const std::string&) {};
    std::function<void()> onScope = [] {};
    std::function<void()> onRecordingChanged = [] {};

private:
    class Sink final : public audio::CaptureSink {
    public:
        void bufferFilled(std::uint32_t index, std::uint32_t bytes) override;
        std::atomic<std::uint32_t> generation{0};
    };

    bool openDevice(int source, const audio::PcmFormat& format);
    void closeDevice();
    void finishRecording();
    void fail(int source, int error);

    audio::AudioBackend& backend_;
    std::vector<audio::DeviceInfo> sources_;
    Sink sink_; // outlives the device
    audio::PcmFormat format_;
    std::uint32_t bufferBytes_ = 0;
    std::array<std::vector<std::uint8_t>, RecorderBufferCount> buffers_;
    std::unique_ptr<audio::CaptureDevice> device_;
    std::uint32_t generation_ = 0;
    int gain_ = GainBarMax - GainBarDefault;

    bool holdsOutput_ = false;
    bool soundWasOpen_ = false;
    std::uint8_t playStateWas_ = 0;

    bool recording_ = false;
    std::optional<SampleTarget> target_;
    audio::PcmFormat recordFormat_;
    SampleBlock block_;
    std::uint64_t blockBytes_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t bytesLeft_ = 0;

    ScopePixels scope_{};
};

// Hands every waiting capture notice to the recorders that exist (none: they are dropped); returns how many.
std::uint32_t DrainCaptureNotices();

} // namespace qv2
