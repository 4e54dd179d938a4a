// The guard that ends a pattern loop repeating the same rows for ever. The song has one pattern loop, which
// the loop commands of every track share: commands of two tracks can re-arm it for each other without end.
// The play of an export and the song-time walk record each loop jump taken at a position as (row of the
// command, loop row, count left); a jump already taken there would repeat everything since, so the loop
// ends instead (the command acts as its last repeat) and the song goes on. A record that is full counts
// as a repeat.
#pragma once

#include <algorithm>

#include "core/song_types.h"

namespace qv2 {

class LoopJumpRecord {
public:
    // True when the jump was taken before at this position (or the record is full); else records it.
    bool repeats(u16 position, u16 row, u16 loopRow, u8 left) {
        if (position != position_) {
            position_ = position;
            count_ = 0;
        }
        const u32 key = u32{static_cast<u8>(row)} << 16 | u32{static_cast<u8>(loopRow)} << 8 | left;
        if (std::find(keys_, keys_ + count_, key) != keys_ + count_ || count_ == MaxJumps) return true;
        keys_[count_++] = key;
        return false;
    }
    void reset() {
        position_ = NoPosition;
        count_ = 0;
    }

private:
    static constexpr int MaxJumps = 1024;
    static constexpr u16 NoPosition = 0xFFFF;
    u16 position_ = NoPosition;
    int count_ = 0;
    u32 keys_[MaxJumps] = {};
};

// The export's record: written by the renderer, reset when playback starts.
inline LoopJumpRecord ExportLoopJumps;

} // namespace qv2
