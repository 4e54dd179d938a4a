#include "engine/mix_buffers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/render_gate.h"
#include "core/zero_fill.h"
#include "engine/render_state.h"

namespace qv2 {

namespace {

constexpr u32 MixBlockSpareBytes = 32;

struct FreeBlock {
    void operator()(s32* p) const { std::free(p); }
};
using MixBlock = std::unique_ptr<s32[], FreeBlock>;

MixBlock Block;

u32 blockAlign() {
    const u32 align = u32{OutputBytesPerSample} * OutputChannels;
    return align != 0 ? align : 4;
}

void clearPointers() {
    MasterBuffer = nullptr;
    std::fill(std::begin(TrackBuffers), std::end(TrackBuffers), nullptr);
    std::fill(std::begin(TrackEffectRingLength), std::end(TrackEffectRingLength), 0u);
    std::fill(std::begin(TrackRingSilentFrames), std::end(TrackRingSilentFrames), 0u);
    MixBufferLayout = MixLayout{};
    MixBufferBytes = 0;
}

} // namespace

bool AllocMixBuffers() {
    if (ModuleMode == 1) std::fill(std::begin(TrackEffectEnabled), std::end(TrackEffectEnabled), u8{0});
    OutputBlockAlign = blockAlign();
    const u32 bufferBytes = WaveBufferBytes != 0 ? WaveBufferBytes : DefaultWaveBufferBytes;
    const u32 fpb = std::max<u32>(bufferBytes / OutputBlockAlign, 1);
    // A track-effect ring holds one second rounded down to whole buffers, and at least one buffer.
    const u32 effectRing = std::max<u32>(MixFreq / fpb, 1) * fpb;

    MixLayout layout;
    layout.songTracks = std::clamp<int>(NumTracks, 1, MaxSongTracks);
    layout.drums = DrumsEnabled != 0;
    u64 words = u64{MixHistoryFrames + fpb} * 2;
    u32 ringLength[NumMixTracks] = {};
    for (int t = 0; t < NumMixTracks; ++t) {
        const bool present = t < layout.songTracks || (t >= FirstDrumTrack && layout.drums);
        if (!present) continue;
        layout.effectRing[t] = TrackEffectEnabled[t] == 1;
        ringLength[t] = layout.effectRing[t] ? effectRing : fpb;
        words += u64{ringLength[t] + (layout.effectRing[t] ? MixHistoryFrames : 0)} * 2;
    }
    const u64 bytes = words * sizeof(s32) + MixBlockSpareBytes;

    // Zeroed, and every page mapped here: the render thread must not take a page fault in its first buffers.
    MixBlock block(static_cast<s32*>(std::calloc(bytes / sizeof(s32), sizeof(s32))));
    if (!block) return false;
    PrefaultZeroed(block.get(), bytes);

    MixBlock old; // freed after the gate is released
    GateGuard gate;
    clearPointers();
    old = std::move(Block);
    Block = std::move(block);
    s32* p = Block.get();
    MasterBuffer = p + MixHistoryFrames * 2;
    p = MasterBuffer + u64{fpb} * 2;
    for (int t = 0; t < NumMixTracks; ++t) {
        if (ringLength[t] == 0) continue;
        if (layout.effectRing[t]) p += MixHistoryFrames * 2;
        TrackBuffers[t] = p;
        TrackEffectRingLength[t] = ringLength[t];
        TrackRingSilentFrames[t] = ringLength[t]; // the block starts zeroed
        p += u64{ringLength[t]} * 2;
    }
    MixBufferLayout = layout;
    MixBufferBytes = static_cast<u32>(std::min<u64>(words * sizeof(s32), 0xFFFFFFFFu)); // without the spare
    FramesPerBuffer = fpb;
    BufferFrames.store(fpb, std::memory_order_relaxed);
    ResetTrackBuffers();
    ChunkFrames = 0;
    TickFramesLeft.store(0, std::memory_order_relaxed);
    return true;
}

void FreeMixBuffers() {
    MixBlock old;
    {
        GateGuard gate;
        clearPointers();
        FramesPerBuffer = 0;
        old = std::move(Block);
    }
}

void ResetTrackBuffers() {
    std::fill(std::begin(TrackEffectRingPos), std::end(TrackEffectRingPos), 0u);
    // A count short of the ring's length is counted back from the old position: it means nothing at the new.
    for (int t = 0; t < NumMixTracks; ++t)
        if (TrackRingSilentFrames[t] < TrackEffectRingLength[t]) TrackRingSilentFrames[t] = 0;
    for (auto& pos : TrackScopePos) pos.store(0, std::memory_order_relaxed);
}

} // namespace qv2
