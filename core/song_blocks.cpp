/*
 * Allocates the song's blocks with calloc, so they start zeroed and are released with free. Sample
 * pointers lie past a leading guard and must go back through FreeSampleData.
 */
#include "core/song_blocks.h"

#include <cstdlib>
#include <cstring>

#include "core/song_state.h"
#include "core/zero_fill.h"

namespace qv2 {

namespace {
void* zeroed(std::size_t bytes) {
    return std::calloc(1, bytes);
}
} // namespace

u8* AllocPatternBlock() {
    return static_cast<u8*>(zeroed(PatternBlockBytes));
}

TDrumCell* AllocDrumPatternBlock() {
    return static_cast<TDrumCell*>(zeroed(DrumPatternBytes));
}

TAutomationBlock* AllocAutomationBlock() {
    return static_cast<TAutomationBlock*>(zeroed(sizeof(TAutomationBlock)));
}

s8* AllocSampleData(std::size_t size) {
    // At the limit, data plus both 32-byte guards come to 0xFFFFFFFF bytes, which still fits 32
    // bits.
    if (size > MaxSampleBytes) return nullptr;
    auto* block = static_cast<s8*>(zeroed(size + 2 * SampleGuardBytes));
    // Every caller writes the whole block next (a load, an edit's result): its pages are mapped in one go.
    PrefaultZeroed(block, size + 2 * SampleGuardBytes);
    // A null block is not offset, or callers would take the failure for a valid pointer.
    return block ? block + SampleGuardBytes : nullptr;
}

s8* ResizeSampleData(s8* data, std::size_t oldSize, std::size_t newSize) {
    s8* fresh = AllocSampleData(newSize);
    if (!fresh) return nullptr;
    // Growing 100 bytes to 150 copies 100 and leaves 50 zero; shrinking to 40 copies 40.
    if (data) std::memcpy(fresh, data, oldSize < newSize ? oldSize : newSize);
    FreeSampleData(data);
    return fresh;
}

void ClearBufferGuards(void* data, s32 size, s32 before, s32 after) {
    auto* p = static_cast<u8*>(data);
    if (!p) return;
    if (before > 0) std::memset(p - before, 0, static_cast<std::size_t>(before));
    if (after > 0 && size >= 0) std::memset(p + size, 0, static_cast<std::size_t>(after));
}

} // namespace qv2
