// The automation of effect parameters: at a pattern's first tick a track whose envelopes belong to another
// effect switches to it; every tick the envelopes of the playing row set the track's current parameters.
#include <algorithm>
#include <optional>

#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/notices.h"
#include "engine/render_entries.h"
#include "engine/render_tick.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr u32 EffectEnvelopes = 0xFF;

// The envelope's value at the row and tick: nothing before the first point or after the last; on the last
// point its value; between two points the truncated interpolation, its row-and-tick terms in 16 bits (a zero
// span counts as 1).
std::optional<u16> envelopeValue(const TAutomationEnvelope& env, u16 row, u16 tick, u16 speed) {
    const int n = static_cast<int>(std::min<u32>(env.PointCount, MaxAutomationPoints));
    if (n == 0) return std::nullopt;
    const TAutomationPoint& last = env.Points[n - 1];
    if (row > last.Line) return std::nullopt;
    if (row == last.Line) return last.Value;
    int k = -1;
    for (int i = 0; i + 1 < n; ++i)
        if (env.Points[i].Line <= row) k = i;
    if (k < 0) return std::nullopt;
    const TAutomationPoint& a = env.Points[k];
    const TAutomationPoint& b = env.Points[k + 1];
    const auto done = static_cast<u16>((row - a.Line) * speed + tick);
    auto span = static_cast<u16>((b.Line - a.Line) * speed);
    if (span == 0) span = 1;
    const s64 value = a.Value + (s64{b.Value} - a.Value) * done / span;
    return static_cast<u16>(std::clamp<s64>(value, 0, 0xFFFF));
}

void automateTrack(int t, u16 pattern, u16 row, u16 tick, u16 speed) {
    const u32 mask = AutomationMask[pattern][t];
    if (row == 0 && tick == 0 && (mask & EffectEnvelopes) != 0) {
        const u32 effect = AutomationEffect[pattern][t];
        if (effect < NumEffectSlots && SwitchTrackEffect(static_cast<u8>(t), static_cast<u8>(effect)))
            PostCoalescedNotice(NoticeKind::EffectChanged, static_cast<u32>(t));
    }
    const TAutomationBlock* block = AutomationData[pattern][t];
    if (block == nullptr) return;
    u32 changed = 0;
    for (int p = 0; p < NumEffectParams; ++p) {
        if ((mask & (1u << p)) == 0) continue;
        if (const std::optional<u16> v = envelopeValue(block->Slots[p], row, tick, speed)) {
            TrackSettings[t].EffectParams[p] = *v;
            changed |= 1u << p;
        }
    }
    TrackParamsChanged[t] = changed;
    if (changed == 0) return;
    RecalcTrackEffect(static_cast<u32>(t), -1);
    if (static_cast<u32>(t) == FXTrack) FXChangedParams.fetch_or(changed, relaxed);
}

} // namespace

void FxApplyAutomationTick() {
    std::fill(std::begin(TrackParamsChanged), std::end(TrackParamsChanged), 0u);
    const u16 pattern = PlayPattern.load(relaxed);
    if (pattern >= MaxPatterns) return;
    const auto row = static_cast<u16>(PlayRow.load(relaxed));
    const auto tick = static_cast<u16>(PlayTick.load(relaxed));
    const auto speed = static_cast<u16>(Speed.load(relaxed));
    const int songTracks = SequencedTracks();
    for (int t = 0; t < songTracks; ++t) automateTrack(t, pattern, row, tick, speed);
    if (DrumsEnabled)
        for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t)
            automateTrack(t, pattern, row, tick, speed);
}

} // namespace qv2
