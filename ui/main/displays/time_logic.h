// The elapsed-time display's accounting: output frames from the song start to the shown row, advanced row
// by row while the shown row moves on and restarted when it moves back or to another position.
#pragma once

#include "core/song_types.h"

namespace qv2 {

class ElapsedTime {
public:
    // Frames up to row `row` of order position `pos`; restarts when the row is before the last one counted
    // or the position changed: the positions before pos from PositionLengths, then rows 0..row-1 walked
    // once from the song's speed, rows per beat and tick length.
    u32 Update(u16 pos, u16 row, u32 mixFreq);
    void Restart() { last_ = None; }
    u32 elapsed() const { return elapsed_; }

private:
    static constexpr u32 None = 65535;
    TSongTimeState state_{};
    u32 elapsed_ = 0;
    u32 last_ = None;
    u16 pos_ = 0;
};

// Minutes (hours dropped) and seconds of a frame count, as the box shows them.
struct MinutesSeconds {
    int minutes = 0;
    int seconds = 0;
};
MinutesSeconds ShownTime(u32 frames, u32 mixFreq);

} // namespace qv2
