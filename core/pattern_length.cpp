// Doubling and halving a pattern in place.
#include <cstring>

#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

void ChangePatternLength(u8 pattern, bool xmMode, u8 expand) {
    u8* block = PatternData[pattern];
    if (!block) return;
    const std::size_t rowSize = xmMode ? XMRowSize : NativeRowSize;
    auto row = [&](int r) { return block + r * rowSize; };
    u16& rows = PatternRows[pattern];

    if (expand == 1 && rows <= 128) {
        rows = static_cast<u16>(rows * 2);
        // The whole block moves, whatever the row count; from the end, so no row is overwritten early.
        for (int r = 127; r >= 0; --r) {
            std::memmove(row(2 * r), row(r), rowSize);
            std::memset(row(2 * r + 1), 0, rowSize);
        }
    } else if (expand == 0 && rows >= 2) {
        rows = static_cast<u16>(rows / 2);
        for (int r = 0; r < 128; ++r) std::memmove(row(r), row(2 * r), rowSize);
        for (int r = 128; r < MaxRows; ++r) std::memset(row(r), 0, rowSize);
    }
    // Automation is not rescaled.
}

} // namespace qv2
