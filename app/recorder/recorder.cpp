#include "app/recorder/recorder.h"

#include <algorithm>
#include <cstring>

#include "app/recorder/recorder_texts.h"
#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/capture_notices.h"
#include "formats/samples/sample_current.h"

namespace qv2 {

namespace {

// The longest error text a box shows.
constexpr std::size_t MaxErrorText = 255;

// The recorders that exist (the program's, and one a tool may make beside it): each takes the notices of its
// own opens, told apart by generations unique to the process.
std::vector<Recorder*>& recorders() {
    static std::vector<Recorder*> list;
    return list;
}

std::uint32_t nextGeneration() {
    static std::uint32_t generation = 0;
    return ++generation;
}

class CaptureSinkDrain final : public NoticeSink {
public:
    void notice(const Notice& n) override {
        if (n.kind != NoticeKind::CaptureBufferFilled) return;
        const std::vector<Recorder*> list = recorders(); // a handler may make or end one
        for (Recorder* r : list)
            if (std::find(recorders().begin(), recorders().end(), r) != recorders().end())
                r->BufferFilled(n.wParam, n.lParam);
    }
};

} // namespace

void Recorder::Sink::bufferFilled(std::uint32_t index, std::uint32_t /*bytes*/) {
    CaptureNotices().post(
        {NoticeKind::CaptureBufferFilled, index, generation.load(std::memory_order_acquire)});
}

Recorder::Recorder(audio::AudioBackend& backend) : backend_(backend), sources_(backend.inputDevices()) {
    recorders().push_back(this);
}

Recorder::~Recorder() {
    Close();
    std::erase(recorders(), this);
}

bool Recorder::Open(int source, const audio::PcmFormat& format) {
    if (!holdsOutput_) {
        // As a change of the track count does: the play state is remembered, the output closed.
        soundWasOpen_ = SoundEnabled.load() != 0;
        playStateWas_ = PlayState.load();
        StopPlay();
        PlayState.store(PlayStopped, std::memory_order_release);
        engineLink().closeSound();
        holdsOutput_ = true;
    }
    return openDevice(source, format);
}

bool Recorder::Reopen(int source, const audio::PcmFormat& format) {
    if (recording_) Stop();
    closeDevice();
    return Open(source, format);
}

void Recorder::Close() {
    if (recording_) Stop();
    closeDevice();
    if (!holdsOutput_) return;
    holdsOutput_ = false;
    if (soundWasOpen_) engineLink().openSound();
    // Playing on needs the output: when it failed to reopen, playback stays stopped.
    if (playStateWas_ != PlayStopped && SoundEnabled.load() != 0) {
        PlayState.store(playStateWas_, std::memory_order_release);
        StartPlay(playStateWas_);
    }
}

void Recorder::fail(int source, int error) {
    device_.reset();
    std::string text =
        RecorderOpenFailedText(RecorderSourceName(sources_[static_cast<std::size_t>(source)]), error);
    if (text.size() > MaxErrorText) text.resize(MaxErrorText);
    onError(text);
}

bool Recorder::openDevice(int source, const audio::PcmFormat& format) {
    if (source < 0 || source >= static_cast<int>(sources_.size())) return false;
    format_ = format;
    bufferBytes_ = format.blockAlign() * RecorderBufferFrames;
    generation_ = nextGeneration();
    sink_.generation.store(generation_, std::memory_order_release);
    Opened<audio::CaptureDevice> opened =
        backend_.openCapture({sources_[static_cast<std::size_t>(source)].name, format, &sink_});
    if (!opened) {
        fail(source, opened.error);
        return false;
    }
    device_ = std::move(opened.device);
    for (std::uint32_t i = 0; i < RecorderBufferCount; ++i) {
        buffers_[i].assign(bufferBytes_, audio::silenceByte(format));
        if (const int err = device_->add(i, buffers_[i].data(), bufferBytes_); err < 0) {
            fail(source, err);
            return false;
        }
    }
    if (const int err = device_->start(); err < 0) {
        fail(source, err);
        return false;
    }
    return true;
}

void Recorder::closeDevice() {
    device_.reset();
    // Buffers the device posted before it closed belong to no open any more.
    generation_ = nextGeneration();
    sink_.generation.store(generation_, std::memory_order_release);
}

bool Recorder::Start(std::uint32_t seconds) {
    if (!device_ || recording_) return false;
    const std::optional<SampleTarget> target = CurrentSampleTarget();
    if (!target) {
        onError(std::string(RecorderNoTargetText()));
        return false;
    }
    // Whole buffers, and one more (an exact multiple too; 0 seconds records one buffer).
    const std::uint64_t bytes =
        (std::uint64_t{seconds} * format_.bytesPerSecond() / bufferBytes_ + 1) * bufferBytes_;
    SampleBlock block = bytes <= MaxSampleBytes ? NewSampleBlock(static_cast<std::size_t>(bytes)) : nullptr;
    if (!block) {
        prompter().warning(Msg[MsgOutOfMemory]);
        return false;
    }
    block_ = std::move(block);
    blockBytes_ = bytes;
    written_ = 0;
    bytesLeft_ = bytes;
    recordFormat_ = format_;
    target_ = target;
    recording_ = true;
    ui().busy(true);
    onRecordingChanged();
    return true;
}

void Recorder::Stop() {
    if (recording_) finishRecording();
}

void Recorder::finishRecording() {
    recording_ = false;
    ui().busy(false);
    SampleBlock data;
    if (written_ == blockBytes_) {
        data = std::move(block_);
    } else if (written_ != 0) {
        // Trimmed; without memory for a smaller block the recording keeps its own (zero past what was
        // written).
        data = NewSampleBlock(static_cast<std::size_t>(written_));
        if (data)
            std::memcpy(data.get(), block_.get(), static_cast<std::size_t>(written_));
        else
            data = std::move(block_);
    }
    block_.reset();
    PendingSample pending(*target_);
    pending.setFormat(recordFormat_.bytesPerSample, recordFormat_.channels);
    pending.setRate(recordFormat_.rate);
    pending.setData(std::move(data), static_cast<u32>(written_));
    pending.clearLoop();
    pending.defaultVolume();
    pending.commit();
    CountXMSampleSlot(*target_);
    target_.reset();
    bytesLeft_ = 0;
    // The new sample is shown whole, without the old one's cursor and selection.
    SmpCursor = SmpSelStart = SmpSelEnd = 0;
    ShowCurrentSample();
    ui().sampleEditorReset();
    onRecordingChanged();
}

void Recorder::SetGainPosition(int position) {
    gain_ = GainBarMax - std::clamp(position, 0, GainBarMax);
}

void Recorder::BufferFilled(std::uint32_t index, std::uint32_t generation) {
    if (!device_ || generation != generation_ || index >= RecorderBufferCount) return;
    std::uint8_t* data = buffers_[index].data();
    ApplyGain(data, bufferBytes_, format_, gain_);
    if (recording_) {
        const auto bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(bufferBytes_, bytesLeft_));
        CopyRecorded(block_.get() + written_, data, bytes, recordFormat_.bytesPerSample);
        written_ += bytes;
        bytesLeft_ -= bytes;
        if (bytesLeft_ == 0) finishRecording();
    } else {
        ComposeScope(scope_, data, bufferBytes_, format_);
        onScope();
    }
    if (device_ && generation == generation_) device_->add(index, data, bufferBytes_);
}

std::uint32_t DrainCaptureNotices() {
    CaptureSinkDrain sink;
    return CaptureNotices().drain(sink);
}

} // namespace qv2
