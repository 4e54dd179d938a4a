/*
 * Gathers the PCM devices libasound knows from two sources, its configuration hints and a walk
 * over the sound cards, and passes both to the list assemblers for playback or capture. Opening a
 * device, starting a timer or starting a callback thread is forwarded to the class that does the
 * work. The backend holds no state of its own, so each device list is read afresh. An enumeration
 * step that fails shortens the list instead of raising an error.
 */
#include "platform/audio/alsa_audio.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <memory>

#include "platform/alsa_support.h"
#include "platform/audio/alsa_capture_device.h"
#include "platform/audio/alsa_queue_device.h"
#include "platform/audio/alsa_ring_device.h"
#include "platform/audio/output_list.h"
#include "platform/audio/system_callback_thread.h"
#include "platform/audio/system_timer.h"

namespace qv2::audio {

namespace {

struct FreeHintText {
    void operator()(char* p) const { std::free(p); } // NOLINT(cppcoreguidelines-no-malloc): libasound's
};

// A hint may lack a field: libasound then returns null, as it does for IOID when a device serves
// both directions, and the result is an empty string.
std::string hintText(const void* hint, const char* id) {
    const std::unique_ptr<char, FreeHintText> text(snd_device_name_get_hint(hint, id));
    return text ? std::string(text.get()) : std::string();
}

std::vector<PcmHint> pcmHints() {
    std::vector<PcmHint> hints;
    void** raw = nullptr;
    // Card -1 asks for the hints of every card. On failure the list stays empty, and the callers
    // go on with the card devices alone.
    if (snd_device_name_hint(-1, "pcm", &raw) < 0 || raw == nullptr) return hints;
    for (void** h = raw; *h != nullptr; ++h)
        hints.push_back({hintText(*h, "NAME"), hintText(*h, "DESC"), hintText(*h, "IOID")});
    // Each text was copied into a std::string above, so the array can go.
    snd_device_name_free_hint(raw);
    return hints;
}

struct CtlClose {
    void operator()(snd_ctl_t* c) const { snd_ctl_close(c); }
};
struct CardInfoFree {
    void operator()(snd_ctl_card_info_t* p) const { snd_ctl_card_info_free(p); }
};
struct PcmInfoFree {
    void operator()(snd_pcm_info_t* p) const { snd_pcm_info_free(p); }
};

// Appends the card's devices that support this direction. A card whose control interface cannot be
// opened or described adds nothing, and the other cards are still visited.
void addCardPcms(int card, snd_pcm_stream_t stream, std::vector<CardPcm>& out) {
    snd_ctl_t* rawCtl = nullptr;
    const std::string ctlName = "hw:" + std::to_string(card);
    if (snd_ctl_open(&rawCtl, ctlName.c_str(), 0) < 0) return;
    const std::unique_ptr<snd_ctl_t, CtlClose> ctl(rawCtl);
    snd_ctl_card_info_t* rawCard = nullptr;
    snd_pcm_info_t* rawPcm = nullptr;
    if (snd_ctl_card_info_malloc(&rawCard) < 0) return;
    const std::unique_ptr<snd_ctl_card_info_t, CardInfoFree> cardInfo(rawCard);
    if (snd_pcm_info_malloc(&rawPcm) < 0) return;
    const std::unique_ptr<snd_pcm_info_t, PcmInfoFree> pcmInfo(rawPcm);
    if (snd_ctl_card_info(ctl.get(), cardInfo.get()) < 0) return;
    // Starting from -1 yields the first device; libasound sets -1 again after the last, which ends
    // the loop. Numbers may have gaps, such as 0, 3, 7.
    for (int device = -1; snd_ctl_pcm_next_device(ctl.get(), &device) == 0 && device >= 0;) {
        snd_pcm_info_set_device(pcmInfo.get(), static_cast<unsigned>(device));
        snd_pcm_info_set_subdevice(pcmInfo.get(), 0);
        snd_pcm_info_set_stream(pcmInfo.get(), stream);
        if (snd_ctl_pcm_info(ctl.get(), pcmInfo.get()) < 0) continue; // the other direction only
        out.push_back({snd_ctl_card_info_get_id(cardInfo.get()), snd_ctl_card_info_get_name(cardInfo.get()),
                       device, snd_pcm_info_get_name(pcmInfo.get())});
    }
}

std::vector<CardPcm> cardPcms(snd_pcm_stream_t stream) {
    std::vector<CardPcm> pcms;
    for (int card = -1; snd_card_next(&card) == 0 && card >= 0;) addCardPcms(card, stream, pcms);
    return pcms;
}

} // namespace

AlsaAudio::AlsaAudio() {
    quietAlsaLibrary();
}

std::vector<DeviceInfo> AlsaAudio::outputDevices() {
    return assembleOutputList(pcmHints(), cardPcms(SND_PCM_STREAM_PLAYBACK));
}

std::vector<DeviceInfo> AlsaAudio::inputDevices() {
    return assembleDeviceList(pcmHints(), cardPcms(SND_PCM_STREAM_CAPTURE), StreamDirection::Input);
}

Opened<CaptureDevice> AlsaAudio::openCapture(const CaptureRequest& request) {
    return AlsaCaptureDevice::open(request);
}

Opened<RingDevice> AlsaAudio::openRing(const RingRequest& request) {
    return AlsaRingDevice::open(request);
}

Opened<QueueDevice> AlsaAudio::openQueue(const QueueRequest& request) {
    return AlsaQueueDevice::open(request);
}

Opened<PeriodicTimer> AlsaAudio::startTimer(std::uint32_t periodMs, TimerCallback callback) {
    return SystemTimer::start(periodMs, std::move(callback));
}

Opened<CallbackThread> AlsaAudio::startCallbackThread(BufferHandler handler) {
    return SystemCallbackThread::start(std::move(handler));
}

Clock& AlsaAudio::clock() {
    return realClock();
}

} // namespace qv2::audio
