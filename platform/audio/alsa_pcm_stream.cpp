/*
 * Feeds an ALSA playback stream from a device thread. Each round of run finds how much room there
 * is, publishes the play position, then writes chunks from the source until less than a period of
 * room is left. Real devices report room through libasound, while an emulated one computes it from
 * the monotonic clock. Positions count frames since open; stop turns the fed count back to what
 * was heard, so start resumes there. An error that recover cannot mend ends the thread and stays
 * recorded.
 */
#include "platform/audio/alsa_pcm_stream.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <system_error>

#include "platform/alsa_support.h"
#include "platform/audio/frame_time.h"
#include "platform/audio/render_thread.h"

namespace qv2::audio {

namespace {

// The device thread looks at its run flag at least this often, whatever the hardware does.
constexpr int WaitBoundMs = 50;
// Hardware periods: about 10 ms each, three of them in the hardware buffer.
constexpr std::uint32_t PeriodsPerSecond = 100;
constexpr std::uint32_t MinPeriodFrames = 32;
constexpr std::uint32_t HardwarePeriods = 3;

struct HwParamsFree {
    void operator()(snd_pcm_hw_params_t* p) const { snd_pcm_hw_params_free(p); }
};
struct SwParamsFree {
    void operator()(snd_pcm_sw_params_t* p) const { snd_pcm_sw_params_free(p); }
};

snd_pcm_format_t alsaFormat(std::uint8_t bytesPerSample) {
    switch (bytesPerSample) {
    case 1: return SND_PCM_FORMAT_U8;
    case 2: return SND_PCM_FORMAT_S16_LE;
    default: return SND_PCM_FORMAT_S32_LE;
    }
}

} // namespace

std::uint64_t monotonicNs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

// For example "hw:1,0" opens as "plughw:1,0", while "default" stays as it is.
std::string alsaPcmName(std::string_view device) {
    if (device.starts_with("hw:")) return "plug" + std::string(device);
    return std::string(device);
}

AlsaPcmStream::~AlsaPcmStream() {
    stop();
    if (pcm_ != nullptr) snd_pcm_close(pcm_);
}

int AlsaPcmStream::open(std::string_view device, const PcmFormat& format) {
    if (!isValidFormat(format)) return -EINVAL;
    quietAlsaLibrary();
    format_ = format;
    const std::string name = alsaPcmName(device);
    int err = snd_pcm_open(&pcm_, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) {
        pcm_ = nullptr;
        return err;
    }
    err = configure();
    if (err < 0) {
        snd_pcm_close(pcm_);
        // With pcm_ back at null, start answers -EBADF and the destructor has nothing to close.
        pcm_ = nullptr;
        return err;
    }
    paced_ = snd_pcm_type(pcm_) == SND_PCM_TYPE_NULL;
    return 0;
}

int AlsaPcmStream::configure() {
    snd_pcm_hw_params_t* rawHw = nullptr;
    if (int err = snd_pcm_hw_params_malloc(&rawHw); err < 0) return err;
    const std::unique_ptr<snd_pcm_hw_params_t, HwParamsFree> hw(rawHw);
    snd_pcm_uframes_t period = std::max(format_.rate / PeriodsPerSecond, MinPeriodFrames);
    snd_pcm_uframes_t buffer = period * HardwarePeriods;
    int err = snd_pcm_hw_params_any(pcm_, hw.get());
    if (err >= 0) err = snd_pcm_hw_params_set_rate_resample(pcm_, hw.get(), 1);
    if (err >= 0) err = snd_pcm_hw_params_set_access(pcm_, hw.get(), SND_PCM_ACCESS_RW_INTERLEAVED);
    if (err >= 0) err = snd_pcm_hw_params_set_format(pcm_, hw.get(), alsaFormat(format_.bytesPerSample));
    if (err >= 0) err = snd_pcm_hw_params_set_channels(pcm_, hw.get(), format_.channels);
    if (err >= 0) err = snd_pcm_hw_params_set_rate(pcm_, hw.get(), format_.rate, 0);
    if (err >= 0) err = snd_pcm_hw_params_set_period_size_near(pcm_, hw.get(), &period, nullptr);
    if (err >= 0) err = snd_pcm_hw_params_set_buffer_size_near(pcm_, hw.get(), &buffer);
    if (err >= 0) err = snd_pcm_hw_params(pcm_, hw.get());
    if (err >= 0) err = snd_pcm_hw_params_get_period_size(hw.get(), &period, nullptr);
    if (err >= 0) err = snd_pcm_hw_params_get_buffer_size(hw.get(), &buffer);
    if (err < 0) return err;
    periodFrames_ = static_cast<std::uint32_t>(period);
    bufferFrames_ = static_cast<std::uint32_t>(std::max(buffer, period));

    snd_pcm_sw_params_t* rawSw = nullptr;
    if (err = snd_pcm_sw_params_malloc(&rawSw); err < 0) return err;
    const std::unique_ptr<snd_pcm_sw_params_t, SwParamsFree> sw(rawSw);
    err = snd_pcm_sw_params_current(pcm_, sw.get());
    // Playback starts by itself once a period has been written. Nothing here calls snd_pcm_start,
    // so the first start and the one after an underrun both rely on this.
    if (err >= 0) err = snd_pcm_sw_params_set_start_threshold(pcm_, sw.get(), period);
    if (err >= 0) err = snd_pcm_sw_params_set_avail_min(pcm_, sw.get(), period);
    if (err >= 0) err = snd_pcm_sw_params(pcm_, sw.get());
    return err < 0 ? err : 0;
}

int AlsaPcmStream::start(PcmSource& source) {
    if (pcm_ == nullptr) return -EBADF;
    if (running()) return 0;
    if (int err = failure(); err < 0) return err;
    if (int err = snd_pcm_prepare(pcm_); err < 0) return err;
    // Only the address is kept: the source must live until stop has joined the thread.
    source_ = &source;
    paceOriginNs_ = monotonicNs();
    // Read after any earlier stop has turned fed_ back, so an emulated device starts with nothing
    // held.
    paceBase_ = fedFrames();
    run_.store(true, std::memory_order_release);
    running_.store(true, std::memory_order_release);
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        run_.store(false);
        running_.store(false);
        return threadStartError(e);
    }
    return 0;
}

void AlsaPcmStream::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(waitMutex_);
        run_.store(false, std::memory_order_release);
    }
    waitWake_.notify_all();
    thread_.join();
    const std::uint64_t fed = fedFrames();
    std::uint64_t played = fed;
    if (paced_) {
        played = std::min(fed, paceBase_ + framesIn(monotonicNs() - paceOriginNs_, format_.rate));
    } else if (snd_pcm_sframes_t delay = 0; failure() == 0 && snd_pcm_delay(pcm_, &delay) == 0 && delay > 0) {
        // Frames still queued have not been heard: 4800 fed with a delay of 1000 gives 3800.
        played = fed - std::min<std::uint64_t>(fed, static_cast<std::uint64_t>(delay));
    }
    snd_pcm_drop(pcm_);
    // Never behind a position already reported (the estimate between samples may run a little ahead).
    played = std::min(fed, std::max(played, position_.highest()));
    // Frames fed but not heard are gone from the hardware: feeding resumes where hearing stopped.
    fed_.store(played, std::memory_order_release);
    // Continuing the example, had 3900 been reported already, played and fed_ both become 3900 and
    // the next chunk asked for starts there.
    position_.publish({played, played, monotonicNs(), false});
    // Cleared last, so whoever sees the stream stopped also sees the final position.
    running_.store(false, std::memory_order_release);
}

std::uint64_t AlsaPcmStream::playedFrames() {
    return position_.read(monotonicNs(), format_.rate);
}

// Unlike a failure, a mended underrun needs no restart here: the next writes reach the start
// threshold.
bool AlsaPcmStream::recover(int error) {
    if (error == -EPIPE || error == -ESTRPIPE) xruns_.fetch_add(1, std::memory_order_relaxed);
    const int err = snd_pcm_recover(pcm_, error, 1);
    if (err < 0) {
        failure_.store(err, std::memory_order_release);
        return false;
    }
    return true;
}

// A timeout of snd_pcm_wait is 0, not an error; avail may then be under a period and feed writes
// nothing. After a recovery the result is false, so run measures again from scratch.
bool AlsaPcmStream::waitForRoom(snd_pcm_sframes_t& avail, snd_pcm_sframes_t& delay) {
    int err = snd_pcm_wait(pcm_, WaitBoundMs);
    if (err >= 0) err = snd_pcm_avail_delay(pcm_, &avail, &delay);
    if (err >= 0) return true;
    recover(err);
    return false;
}

bool AlsaPcmStream::paceForRoom(snd_pcm_sframes_t& avail, snd_pcm_sframes_t& delay) {
    const std::uint64_t fed = fedFrames();
    std::unique_lock lock(waitMutex_);
    std::uint64_t heard = paceBase_ + framesIn(monotonicNs() - paceOriginNs_, format_.rate);
    if (heard > fed) {
        // Fed too late: like hardware after an underrun, the stream restarts from what it was given.
        paceBase_ = fed;
        paceOriginNs_ = monotonicNs();
        heard = fed;
    }
    delay = static_cast<snd_pcm_sframes_t>(fed - heard);
    avail = static_cast<snd_pcm_sframes_t>(bufferFrames_) - delay;
    if (avail >= static_cast<snd_pcm_sframes_t>(periodFrames_)) return true;
    // Finds when a period fits again. With period 480, buffer 1440 and 1440 fed at 48000 Hz from
    // base 0, after 5 ms 240 are heard and 240 fit; roomAt is 480, due 10 ms after the origin, so
    // 5 ms remain. The subtraction cannot wrap, since a lack of room means fed + period - buffer
    // exceeds heard, which is at least paceBase_.
    const std::uint64_t roomAt = fed + periodFrames_ - bufferFrames_ - paceBase_;
    const std::uint64_t dueNs = paceOriginNs_ + nsFor(roomAt, format_.rate);
    const std::uint64_t now = monotonicNs();
    const auto wait = std::chrono::nanoseconds(dueNs > now ? dueNs - now : 0);
    // woken_ is left alone: new data is of no use while there is no room, so only stop or time
    // ends this wait.
    waitWake_.wait_for(lock, std::min<std::chrono::nanoseconds>(wait, std::chrono::milliseconds(WaitBoundMs)),
                       [this] { return !run_.load(std::memory_order_acquire); });
    return false;
}

void AlsaPcmStream::wake() {
    {
        std::lock_guard lock(waitMutex_);
        // The flag outlasts the notify, so a wake between an empty beginChunk and the wait is not
        // lost.
        woken_ = true;
    }
    waitWake_.notify_all();
}

void AlsaPcmStream::waitForSource(std::uint64_t heldFrames) {
    // Until the hardware holds less than a period (it must be fed then, with silence if need be).
    const std::uint64_t spare = heldFrames >= periodFrames_ ? heldFrames - periodFrames_ + 1 : 0;
    // With 1200 held and a period of 480, spare is 721, which leaves 479: about 15 ms at 48000 Hz.
    const auto wait = std::min<std::chrono::nanoseconds>(std::chrono::nanoseconds(nsFor(spare, format_.rate)),
                                                         std::chrono::milliseconds(WaitBoundMs));
    std::unique_lock lock(waitMutex_);
    waitWake_.wait_for(lock, wait, [this] { return woken_ || !run_.load(std::memory_order_acquire); });
    woken_ = false;
}

void AlsaPcmStream::feed(snd_pcm_sframes_t avail, snd_pcm_sframes_t delay) {
    // The delay can be negative after an underrun and must not turn into a huge unsigned count.
    std::uint64_t held = static_cast<std::uint64_t>(std::max<snd_pcm_sframes_t>(delay, 0));
    while (avail >= static_cast<snd_pcm_sframes_t>(periodFrames_) && run_.load(std::memory_order_acquire)) {
        const std::uint64_t fed = fedFrames();
        const std::uint8_t* data = nullptr;
        // Every beginChunk is paired with one endChunk before anything returns, with 0 when
        // nothing was written.
        const std::uint32_t frames = source_->beginChunk(fed, periodFrames_, held, data);
        if (frames == 0) {
            source_->endChunk(0);
            waitForSource(held);
            return;
        }
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, data, frames);
        source_->endChunk(written > 0 ? static_cast<std::uint32_t>(written) : 0);
        if (written == -EAGAIN) return;
        if (written < 0) {
            recover(static_cast<int>(written));
            return;
        }
        // Advances by what was written, not what was offered, so after a short write the next
        // chunk starts at the first frame left over.
        fed_.store(fed + static_cast<std::uint64_t>(written), std::memory_order_release);
        avail -= written;
        held += static_cast<std::uint64_t>(written);
    }
}

void AlsaPcmStream::run() {
    enterRenderThread();
    while (run_.load(std::memory_order_acquire) && failure() == 0) {
        snd_pcm_sframes_t avail = 0;
        snd_pcm_sframes_t delay = 0;
        if (!(paced_ ? paceForRoom(avail, delay) : waitForRoom(avail, delay))) continue;
        const std::uint64_t fed = fedFrames();
        const std::uint64_t held =
            std::min<std::uint64_t>(fed, static_cast<std::uint64_t>(std::max<snd_pcm_sframes_t>(delay, 0)));
        const bool moving = paced_ || snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING;
        position_.publish({fed - held, fed, monotonicNs(), moving});
        feed(avail, delay);
    }
    if (failure() != 0) {
        const std::uint64_t fed = fedFrames();
        // No sample can be taken from a failed device, so the position freezes at the last one
        // published.
        position_.publish({position_.last().played, fed, monotonicNs(), false});
    }
}

} // namespace qv2::audio
