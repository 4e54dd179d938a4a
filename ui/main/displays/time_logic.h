// The elapsed-time display's accounting: output frames from the song start to the shown row, from a walk of
// the song that goes on while the shown row moves on and starts again when it moves back.
#pragma once

#include <optional>

#include "core/song_types.h"
#include "core/song_walk.h"

namespace qv2 {

class ElapsedTime {
public:
    // Frames up to row `row` of order position `pos`, as the song plays from its start (saturated); the
    // walk starts again from the song's start when the row lies before the one it reached.
    u32 Update(u16 pos, u16 row, u32 mixFreq);
    void Restart() { walk_.reset(); }
    u32 elapsed() const { return elapsed_; }

private:
    std::optional<SongWalk> walk_;
    u32 rate_ = 0;
    u32 elapsed_ = 0;
};

// Minutes (hours dropped) and seconds of a frame count, as the box shows them.
struct MinutesSeconds {
    int minutes = 0;
    int seconds = 0;
};
MinutesSeconds ShownTime(u32 frames, u32 mixFreq);

} // namespace qv2
