// OpenSound: the three output modes, set up completely before the render context starts.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/short_string.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_errors.h"
#include "engine/output/output_settings.h"
#include "engine/output/output_state.h"
#include "engine/output/player_thread.h"
#include "engine/output/sound_devices.h"
#include "engine/output/sound_output.h"
#include "engine/output/timer_proc.h"
#include "engine/render_state.h"

namespace qv2 {

namespace {

constexpr u32 RingSpareBytes = 32;
constexpr int WaveOpenAttempts = 2;

// The failure of the last open attempt: its box and error, shown or not as OpenSound decides.
struct Failure {
    void (*box)(int) = nullptr;
    int error = 0;
};
Failure LastFailure;

// Every failure ends here: the failure kept, the output closed and its buffers released.
bool fail(void (*box)(int), int error) {
    LastFailure = {box, error};
    CloseSound();
    return false;
}

bool failMemory() {
    ShowOutputMemoryError();
    CloseSound();
    return false;
}

void resetRenderPositions() {
    FramesPlayed.store(0, std::memory_order_relaxed);
    ChunkFrames = 0;
    TickFramesLeft.store(0, std::memory_order_relaxed);
    ResetTrackBuffers();
}

void fillSilence(audio::RingDevice& ring) {
    audio::RingPieces p;
    if (ring.lock(0, ring.ringBytes(), p) < 0) return; // the ring starts silent anyway
    std::memset(p.first, audio::silenceByte(ring.format()), p.firstBytes);
    if (p.second != nullptr) std::memset(p.second, audio::silenceByte(ring.format()), p.secondBytes);
    ring.unlock(p);
}

bool openDirectSound(audio::AudioBackend& backend) {
    OutputObjects& out = Output();
    const std::string device(DirectSoundDeviceFor(FieldView(OutputDeviceName)));
    const audio::PcmFormat format = OutputWaveFormat();

    // The device's own buffer when it has one, else a ring of the configured size.
    Opened<audio::RingDevice> opened = backend.openRing({device, format, 0, true, nullptr});
    if (!opened && opened.error == audio::PrimaryRefused) {
        RingBytes = WaveBufferBytes * WaveBufferCount;
        opened = backend.openRing({device, format, RingBytes, false, nullptr});
    }
    if (!opened) return fail(ShowDirectSoundError, opened.error);
    out.ring = std::move(opened.device);
    audio::RingDevice& ring = *out.ring;
    RingBytes = ring.ringBytes();
    if (const int err = ring.status(); err < 0) return fail(ShowDirectSoundError, err);
    fillSilence(ring);

    // A buffer longer than the device's ring is cut to it (whole frames: the ring is).
    WaveBufferBytes = std::min(WaveBufferBytes, RingBytes);
    RefillTimerPeriod = RefillPeriodFor(WaveBufferBytes);
    if (!AllocMixBuffers()) return failMemory();

    OutputOpenMode.store(OutputMode::DirectSound, std::memory_order_release);
    RingWritePos.store(RingBytes,
                       std::memory_order_relaxed); // not placed: the first period starts at the cursor
    RingWriteTotal.store(0, std::memory_order_relaxed);
    resetRenderPositions();
    OutputBufferIndex = 0;

    Opened<audio::PeriodicTimer> timer = backend.startTimer(RefillTimerPeriod, TimerProc);
    if (!timer) return fail(ShowDirectSoundError, timer.error);
    out.timer = std::move(timer.device);
    if (const int err = ring.start(); err < 0) return fail(ShowDirectSoundError, err);
    SoundEnabled.store(1, std::memory_order_release);
    return true;
}

// The buffers queued (callback-thread mode), or the ring started with its refill timer.
bool startWaveOut(audio::AudioBackend& backend) {
    OutputObjects& out = Output();
    if (out.queue) {
        for (u32 i = 0; i < WaveBufferCount; ++i) {
            if (const int err = out.queue->write(i, WaveBufferPtrs[i], WaveBufferBytes); err < 0)
                return fail(ShowWaveOutError, err);
        }
        return true;
    }
    if (const int err = out.ring->start(); err < 0) return fail(ShowWaveOutError, err);
    SyncWavePosition();
    Opened<audio::PeriodicTimer> timer = backend.startTimer(RefillTimerPeriod, TimerProc);
    if (!timer) return fail(ShowWaveOutError, timer.error);
    out.timer = std::move(timer.device);
    return true;
}

bool openWaveOut(audio::AudioBackend& backend) {
    OutputObjects& out = Output();
    RingBytes = WaveBufferBytes * WaveBufferCount;
    RefillTimerPeriod = RefillPeriodFor(WaveBufferBytes);

    const audio::PcmFormat format = OutputWaveFormat();
    try {
        out.ringMemory = std::make_unique<u8[]>(u64{RingBytes} + RingSpareBytes);
    } catch (const std::bad_alloc&) {
        return fail(nullptr, 0); // no ring: the output stays closed
    }
    std::memset(out.ringMemory.get(), audio::silenceByte(format), u64{RingBytes} + RingSpareBytes);
    for (u32 i = 0; i < MaxWaveBuffers; ++i)
        WaveBufferPtrs[i] = i < WaveBufferCount ? out.ringMemory.get() + u64{i} * WaveBufferBytes : nullptr;
    if (!AllocMixBuffers()) return failMemory();

    const std::string device(FieldView(OutputDeviceName));
    if (!WaveOutDeviceExists(device)) return fail(nullptr, 0); // the configured device is gone

    const bool queued = CallbackThreadMode != 0;
    if (queued) {
        PlayerThreadId.store(0, std::memory_order_release);
        Opened<audio::CallbackThread> player = backend.startCallbackThread(PlayerBufferDone);
        if (!player) return fail(ShowWaveOutError, player.error);
        out.player = std::move(player.device);
        PlayerThreadId.store(out.player->threadId(), std::memory_order_release);
    }
    int error = 0;
    for (int attempt = 0; attempt < WaveOpenAttempts; ++attempt) {
        if (queued) {
            Opened<audio::QueueDevice> q = backend.openQueue({device, format, out.player.get()});
            out.queue = std::move(q.device);
            error = q.error;
        } else {
            Opened<audio::RingDevice> r =
                backend.openRing({device, format, RingBytes, false, out.ringMemory.get()});
            out.ring = std::move(r.device);
            error = r.error;
        }
        if (out.queue || out.ring) break;
    }
    if (!out.queue && !out.ring) return fail(ShowWaveOutError, error);

    resetRenderPositions();
    OutputOpenMode.store(queued ? OutputMode::WaveQueue : OutputMode::WaveRing, std::memory_order_release);
    RingWritePos.store(RingBytes, std::memory_order_relaxed);
    RingWriteTotal.store(0, std::memory_order_relaxed);
    if (!startWaveOut(backend)) return false;
    SoundEnabled.store(1, std::memory_order_release);
    return true;
}

} // namespace

namespace {

// One open as configured; a failure is kept in LastFailure, unshown.
bool openConfigured(audio::AudioBackend* backend) {
    LastFailure = {};
    if (backend != nullptr && DSoundOffered && UseDirectSound == 1 && DSDeviceCount > 0)
        return openDirectSound(*backend);
    if (backend != nullptr && UseDirectSound == 0 && WaveOutDeviceCount > 0) return openWaveOut(*backend);
    return false;
}

constexpr const char* SilentNotice[2] = {"Sans sortie audio : lecture muette",
                                         "No sound device: playing silently"};

// The device the program chose itself could not be opened: the silent device instead, in the looping ring,
// with a notice and no box. It stays the choice of this run and is not stored.
bool openSilently(audio::AudioBackend* backend) {
    const std::string_view silent = SilentOutputDevice();
    if (silent.empty() || FieldView(OutputDeviceName) == silent) return false;
    const std::string chosen(FieldView(OutputDeviceName));
    const u8 directSound = UseDirectSound;
    const u8 callbackThread = CallbackThreadMode;
    FieldAssign(OutputDeviceName, silent);
    UseDirectSound = 0;
    CallbackThreadMode = 0;
    if (!openConfigured(backend)) {
        FieldAssign(OutputDeviceName, chosen);
        UseDirectSound = directSound;
        CallbackThreadMode = callbackThread;
        return false;
    }
    AutomaticOutputDevice = silent;
    ShowOutputNotice(SilentNotice[Language == 0 ? 0 : 1]);
    return true;
}

} // namespace

bool OpenSound() {
    if (OutputOpenMode.load(std::memory_order_acquire) != OutputMode::Closed) CloseSound();
    SoundEnabled.store(0, std::memory_order_release);
    NormaliseOutputSettings();
    SelectMixingMethod();

    audio::AudioBackend* backend = AudioBackendInUse();
    bool open = openConfigured(backend);
    if (!open && LastFailure.box != nullptr) {
        const Failure failure = LastFailure;
        const bool automatic =
            !AutomaticOutputDevice.empty() && FieldView(OutputDeviceName) == AutomaticOutputDevice;
        open = automatic && openSilently(backend);
        if (!open) failure.box(failure.error);
    }
    ui().soundMenuChecked(open);
    return open;
}

} // namespace qv2
