// Heap blocks owned by the song: pattern, drum-pattern and automation blocks, and sample data.
// A sample's data lives in a block of Size + 64 bytes; the stored pointer addresses byte 32, so the
// mix loops may read 32 bytes past either end. Those guard bytes are zero after every rewrite.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "core/song_state.h"
#include "core/song_types.h"

namespace qv2 {

// Zero-filled blocks; nullptr when memory is short.
u8* AllocPatternBlock(); // room for 256 native rows, whatever the mode
TDrumCell* AllocDrumPatternBlock();
TAutomationBlock* AllocAutomationBlock();
// Any of the three; ignores nil. Inline: a clear passes every slot of the song's tables, most of them empty.
inline void FreeSongBlock(void* block) {
    if (block) std::free(block);
}

// Sample data: returns the data pointer (block + 32) of a zero-filled block, or nullptr.
s8* AllocSampleData(std::size_t size);
// Frees the block behind a data pointer; ignores nil.
inline void FreeSampleData(s8* data) {
    if (data) std::free(data - SampleGuardBytes);
}
// Frees the data of a sample slot and empties it. An empty slot (most of the song's) costs a plain load
// instead of an atomic exchange.
inline void FreeSampleSlot(std::atomic<s8*>& slot) {
    if (slot.load(std::memory_order_relaxed)) FreeSampleData(slot.exchange(nullptr));
}
// Moves the data into a block for newSize bytes (the common prefix kept, the rest and the guards zero).
// Returns the new data pointer, or nullptr (and the old data untouched) when memory is short.
s8* ResizeSampleData(s8* data, std::size_t oldSize, std::size_t newSize);
// Zeroes Before bytes before Data and After bytes after Data + Size.
void ClearBufferGuards(void* data, s32 size, s32 before, s32 after);

// Largest sample data a block may hold: the file size fields are 32-bit.
inline constexpr std::size_t MaxSampleBytes = 0xFFFFFFFFu - 64u;

} // namespace qv2
