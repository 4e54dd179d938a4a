#include "engine/output/player_thread.h"

#include <cstring>

#include "core/audio_settings.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_state.h"
#include "engine/render_audio.h"
#include "engine/render_state.h"

namespace qv2 {

void PlayerBufferDone(u32 index) {
    if (PlayerThreadId.load(std::memory_order_acquire) == 0) return;
    audio::QueueDevice* queue = Output().queue.get();
    if (queue == nullptr || index >= WaveBufferCount || index >= MaxWaveBuffers) return;
    u8* buffer = WaveBufferPtrs[index];
    if (buffer == nullptr) return;
    if (SoundEnabled.load(std::memory_order_acquire) == 1) {
        OutputBufferIndex = static_cast<u8>(index);
        BufferFrames.store(FramesPerBuffer, std::memory_order_relaxed);
        RenderAudio();
    } else {
        std::memset(buffer, audio::silenceByte(queue->format()), WaveBufferBytes);
    }
    if (PlayerThreadId.load(std::memory_order_acquire) == 0) return; // the output closes: not queued again
    // A device that refuses the buffer has failed; it plays silence from then on, and nothing can be shown
    // from this thread.
    queue->write(index, buffer, WaveBufferBytes);
}

} // namespace qv2
