/*
 * Counts frames by keeping one song walk between calls, so a forward step costs only the rows
 * newly passed.
 */
#include "ui/main/displays/time_logic.h"

#include <algorithm>

#include "core/song_state.h"
#include "core/song_walk.h"

namespace qv2 {

u32 ElapsedTime::Update(u16 pos, u16 row, u32 mixFreq) {
    const bool behind =
        walk_ && (pos < walk_->position() || (pos == walk_->position() && row < walk_->row()));
    // A new rate also needs a fresh walk, which is built for one mixFreq.
    if (!walk_ || behind || mixFreq != rate_) {
        rate_ = mixFreq;
        walk_.emplace(StartTempo, mixFreq, 0, static_cast<u16>(std::max<u16>(SongLength, 1) - 1));
    }
    walk_->walkTo(pos, row);
    elapsed_ = static_cast<u32>(std::min<u64>(walk_->frames(), 0xFFFFFFFFu));
    return elapsed_;
}

MinutesSeconds ShownTime(u32 frames, u32 mixFreq) {
    const u32 s = mixFreq != 0 ? frames / mixFreq : 0;
    // 3700 seconds show as 1:40.
    return {static_cast<int>((s / 60) % 60), static_cast<int>(s % 60)};
}

} // namespace qv2
