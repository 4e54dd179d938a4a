#include "ui/main/displays/time_logic.h"

#include "core/song_state.h"
#include "core/song_time.h"

namespace qv2 {

namespace {

void songTiming(TSongTimeState& s) {
    s.Speed = static_cast<u8>(Speed.load());
    s.RowsPerBeat = static_cast<u8>(LPB.load());
    s.TickLen = SamplesPerTick.load();
}

} // namespace

u32 ElapsedTime::Update(u16 pos, u16 row, u32 mixFreq) {
    if (last_ == None || row < last_ || pos != pos_) {
        state_ = TSongTimeState{};
        songTiming(state_);
        pos_ = pos;
        elapsed_ = 0;
        for (int p = 0; p < pos && p < 256; ++p) elapsed_ += PositionLengths[p];
        last_ = 0;
    }
    if (row != last_) {
        if (state_.TickLen == 0) songTiming(state_);
        state_.Position = pos;
        elapsed_ += AdvanceSongTime(state_, static_cast<s32>(mixFreq), static_cast<u16>(last_), row);
        last_ = row;
    }
    return elapsed_;
}

MinutesSeconds ShownTime(u32 frames, u32 mixFreq) {
    const u32 s = mixFreq != 0 ? frames / mixFreq : 0;
    return {static_cast<int>((s / 60) % 60), static_cast<int>(s % 60)};
}

} // namespace qv2
