// CloseSound: the render context goes first, then a render still running is waited for; only then are the
// voices cleared and the device and buffers released, so no render ever sees them half gone.
#include <algorithm>

#include "core/audio_settings.h"
#include "core/play_control.h"
#include "core/services.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_state.h"
#include "engine/output/sound_output.h"
#include "engine/render_state.h"

namespace qv2 {

namespace {

Clock& outputClock() {
    audio::AudioBackend* backend = AudioBackendInUse();
    return backend != nullptr ? backend->clock() : clock();
}

} // namespace

void CloseSound() {
    SoundEnabled.store(0, std::memory_order_release);
    PlayerThreadId.store(0, std::memory_order_release);
    OutputObjects& out = Output();
    if (out.timer) out.timer->kill();
    if (out.player) out.player->stop();
    while (RenderBusy.load(std::memory_order_acquire) != 0) outputClock().sleepMs(1);

    StopPlay();
    ui().soundMenuChecked(false);

    OutputOpenMode.store(OutputMode::Closed, std::memory_order_release);
    if (out.ring) out.ring->stop();
    if (out.queue) out.queue->reset();
    out.queue.reset();
    out.ring.reset();
    out.player.reset();
    out.timer.reset();
    std::fill(std::begin(WaveBufferPtrs), std::end(WaveBufferPtrs), nullptr);
    out.ringMemory.reset();
    FreeMixBuffers();
}

} // namespace qv2
