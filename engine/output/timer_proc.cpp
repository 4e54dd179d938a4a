#include "engine/output/timer_proc.h"

#include <algorithm>
#include <cstring>

#include "core/audio_settings.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_state.h"
#include "engine/output/ring_refill.h"
#include "engine/render_audio.h"
#include "engine/render_state.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// Renders `bytes` at `at` through buffer entry `index`.
void renderPiece(u8* at, u32 bytes, u8 index) {
    WaveBufferPtrs[index] = at;
    OutputBufferIndex = index;
    const u32 frames = OutputBlockAlign != 0 ? bytes / OutputBlockAlign : 0;
    BufferFrames.store(frames, relaxed);
    if (frames > 0) RenderAudio();
}

void silence(u8* at, u32 bytes, const audio::RingDevice& ring) {
    std::memset(at, audio::silenceByte(ring.format()), bytes);
}

// The ring offset of a stream position, and the stream position of that offset rounded down to 4.
struct Placed {
    u32 offset;
    u64 total;
};
Placed placeAt(u64 position, u32 ringBytes) {
    const auto within = static_cast<u32>(position % ringBytes);
    const u32 offset = within & ~3u;
    return {offset, position - (within - offset)};
}

// A placement of the writer asked for while the timer runs. The timer owns RingWritePos and RingWriteTotal
// then, so it makes the placement itself, from the position it reads for its next period: a placement
// written from another thread could land between its reads and writes of the two and leave them
// disagreeing.
std::atomic<bool> PlacementAsked{false};

void refillWaveRing(audio::RingDevice& ring) {
    const u32 ringBytes = RingBytes;
    if (ringBytes == 0) return;
    const bool placementAsked = PlacementAsked.exchange(false, std::memory_order_acquire);
    u32 writePos = RingWritePos.load(relaxed);
    u32 target = 0;
    s64 lag = 0;
    u64 targetTotal = 0;
    u64 position = 0;
    if (SharedRead(EstimateWavePosition) == 0 && ring.position(position) == 0) {
        if (writePos >= ringBytes || placementAsked) {
            const Placed p = placeAt(position, ringBytes);
            writePos = p.offset;
            RingWriteTotal.store(p.total, relaxed);
        }
        const Placed t = placeAt(position + u64{WaveBufferBytes} * 2, ringBytes);
        target = t.offset;
        targetTotal = t.total;
        lag = static_cast<s64>(targetTotal - RingWriteTotal.load(relaxed));
    } else {
        // A placed writer is not moved here: estimating, it keeps whatever distance it has from the
        // device's read point (a period behind the play position since the open, a lap of latency; two
        // buffers ahead after periods that followed the position). Placed at the play position mid-play,
        // each later period would straddle the read point and mix this lap's audio with the last one.
        if (writePos >= ringBytes) return;
        // Half a buffer in whole frames: an odd number of frames per buffer must not split a frame.
        const u32 align = std::max<u32>(OutputBlockAlign, 1);
        const u32 half = WaveBufferBytes / 2 / align * align;
        target = static_cast<u32>((u64{writePos} + half) % ringBytes);
        lag = (s64{target} - s64{writePos} + ringBytes) % ringBytes;
        targetTotal = RingWriteTotal.load(relaxed) + static_cast<u64>(lag);
    }

    const RefillPlan plan = PlanWaveRefill(writePos, target, lag, ringBytes, WaveBufferBytes);
    u8* memory = ring.memory();
    for (int i = 0; i < plan.silences; ++i)
        silence(memory + plan.silence[i].offset, plan.silence[i].bytes, ring);
    for (int i = 0; i < plan.renders; ++i) {
        const RingSpan& s = plan.render[i];
        renderPiece(memory + s.offset, s.bytes, s.bufferIndex);
    }
    if (plan.renders + plan.silences > 0) ring.unlock(audio::RingPieces{}); // publishes this period's writes
    RingWritePos.store(plan.nextWritePos, relaxed);
    if (lag > 0) RingWriteTotal.store(targetTotal, relaxed);
}

void refillCursorRing(audio::RingDevice& ring) {
    const u32 ringBytes = RingBytes;
    if (ringBytes == 0 || ring.status() < 0) return;
    audio::RingCursors cursors;
    if (ring.cursors(cursors) < 0) return;
    const u32 writePos = RingWritePos.load(relaxed);
    const RefillPlan plan =
        SharedRead(DSWriteCursorMode) != 0
            ? PlanWriteCursorRefill(writePos, cursors.write, ringBytes, WaveBufferBytes)
            : PlanPlayCursorRefill(writePos, cursors.play, cursors.write, ringBytes, OutputBlockAlign);
    for (int i = 0; i < plan.silences; ++i) {
        audio::RingPieces p;
        if (ring.lock(plan.silence[i].offset, plan.silence[i].bytes, p) < 0) continue;
        silence(p.first, p.firstBytes, ring);
        if (p.second != nullptr) silence(p.second, p.secondBytes, ring);
        ring.unlock(p);
    }
    for (int i = 0; i < plan.renders; ++i) {
        audio::RingPieces p;
        if (ring.lock(plan.render[i].offset, plan.render[i].bytes, p) < 0) continue;
        renderPiece(p.first, p.firstBytes, 0);
        if (p.second != nullptr) renderPiece(p.second, p.secondBytes, 1);
        ring.unlock(p);
    }
    RingWritePos.store(plan.nextWritePos, relaxed);
}

} // namespace

void TimerProc() {
    const OutputMode mode = OutputOpenMode.load(std::memory_order_acquire);
    if (mode == OutputMode::Closed || SoundEnabled.load(std::memory_order_acquire) == 0) return;
    audio::RingDevice* ring = Output().ring.get();
    if (ring == nullptr) return;
    if (mode == OutputMode::DirectSound) {
        refillCursorRing(*ring);
    } else if (mode == OutputMode::WaveRing) {
        refillWaveRing(*ring);
    }
}

void SyncWavePosition() {
    if (OutputOpenMode.load(std::memory_order_acquire) != OutputMode::WaveRing || RingBytes == 0) return;
    OutputObjects& out = Output();
    if (out.timer) {
        PlacementAsked.store(true, std::memory_order_release);
        return;
    }
    PlacementAsked.store(false, relaxed); // one asked of an output closed since is void
    u64 position = 0;
    if (!out.ring || out.ring->position(position) < 0) return;
    const Placed p = placeAt(position, RingBytes);
    RingWriteTotal.store(p.total, relaxed);
    RingWritePos.store(p.offset, relaxed);
}

} // namespace qv2
