/*
 * Keeps the tick length in step with speed, rows per beat and BPM, both at 44100 Hz and at the
 * output rate. Header changes run forward through SongTempoValue and TickFramesAt;
 * BpmFromTickLength and ExactSongBpm run the same formulas backward. The values are separate
 * atomics, so a reader may see one already new and another still old.
 */
#include "core/tempo.h"

#include <algorithm>

#include "core/audio_settings.h"
#include "core/rounding.h"
#include "core/song_state.h"
#include "core/text_routines.h"

namespace qv2 {

u32 RoundedTickLength(long double x) {
    // Tested before the cast, so that the rounded value fits 32 bits.
    if (!(x < 4294967295.0L)) return 0xFFFFFFFFu; // also catches NaN
    return static_cast<u32>(std::max<std::int64_t>(1, RoundHalfEven(x)));
}

void RememberStartTempo() {
    StartTempo = HeaderTempo();
}

SongTempo HeaderTempo() {
    return {Speed.load(), LPB.load(), BPM.load(), SamplesPerTick44k.load()};
}

u32 SongTempoValue(bool xmMode, u16 speed, u16 lpb, u16 bpm) {
    if (bpm == 0) return 0;
    if (xmMode) return RoundedTickLength(110250.0L / bpm);
    if (speed == 0 || lpb == 0) return 0;
    // Speed 6, 4 rows per beat and 125 BPM give 2646000 / 3000 = 882, the length XM mode gets from
    // 110250 / 125.
    return RoundedTickLength(2646000.0L / (static_cast<long double>(speed) * lpb * bpm));
}

u32 TickFramesAt(u32 tempoValue, u32 outRate) {
    return RoundedTickLength(static_cast<long double>(tempoValue) * outRate / 44100.0L);
}

void ApplySongTempo() {
    const u32 value =
        SongTempoValue(ModuleMode == 1, Speed.load(std::memory_order_relaxed),
                       LPB.load(std::memory_order_relaxed), BPM.load(std::memory_order_relaxed));
    if (value == 0) return;
    SamplesPerTick44k.store(value, std::memory_order_relaxed);
    UpdateSamplesPerTick();
    RememberStartTempo();
}

void UpdateSamplesPerTick() {
    const u32 value = SamplesPerTick44k.load(std::memory_order_relaxed);
    if (value == 0) return;
    SamplesPerTick.store(TickFramesAt(value, MixFreq), std::memory_order_relaxed);
}

void ApplyTempoQuotient(long double q) {
    // Written as a negation so that NaN is turned away along with zero and negative quotients.
    if (!(q > 0.0L)) return;
    SamplesPerTick44k.store(RoundedTickLength(q), std::memory_order_relaxed);
    // Scaled from q itself, not from the rounded value, so that only one rounding happens. At
    // 48000 Hz, q = 882.5 gives 960.54 and so 961, while the stored 882 would give 960.
    SamplesPerTick.store(RoundedTickLength(q * MixFreq / 44100.0L), std::memory_order_relaxed);
}

long long BpmFromTickLength(bool xmMode) {
    const u32 tick = SamplesPerTick44k.load(std::memory_order_relaxed);
    if (tick == 0) return -1;
    if (xmMode) return RoundHalfEven(110250.0L / tick);
    const long double bpm = ExactSongBpm();
    return bpm == 0 ? -1 : RoundHalfEven(bpm);
}

void HoldTempoInBpm() {
    const bool xm = ModuleMode == 1;
    long long bpm = BpmFromTickLength(xm);
    if (bpm < 0) return;
    const auto inRange = [](long long b) { return b >= MinSongBpm && b <= MaxSongBpm; };
    if (!xm && !inRange(bpm)) {
        // Natively the rows per beat set the tempo too: rows a minute = BPM x LPB stays.
        const int current = LPB.load(std::memory_order_relaxed);
        const long double rowsPerMinute = ExactSongBpm() * current;
        // More rows per beat lower the BPM and fewer raise it, so the search goes up from a BPM
        // that is too high and down from one that is too low. With speed 1, 4 rows per beat and a
        // tick of 882 the BPM is 750: 3000 rows a minute give 600 at 5 rows per beat, then 500 at
        // 6, which is taken.
        const int direction = bpm > MaxSongBpm ? 1 : -1;
        for (int lpb = current + direction; lpb >= MinSongLpb && lpb <= MaxSongLpb; lpb += direction) {
            if (const long long b = RoundHalfEven(rowsPerMinute / lpb); inRange(b)) {
                LPB.store(static_cast<u16>(lpb), std::memory_order_relaxed);
                bpm = b;
                break;
            }
        }
    }
    BPM.store(static_cast<u16>(std::clamp<long long>(bpm, MinSongBpm, MaxSongBpm)),
              std::memory_order_relaxed);
    // The stored BPM is rounded and perhaps clamped, so the tick length is computed again from it.
    // This also renews StartTempo.
    ApplySongTempo();
}

long double ExactSongBpm() {
    const long double divisor = static_cast<long double>(Speed.load(std::memory_order_relaxed)) *
                                LPB.load(std::memory_order_relaxed) *
                                SamplesPerTick44k.load(std::memory_order_relaxed);
    return divisor == 0 ? 0.0L : 2646000.0L / divisor;
}

std::string BpmHintText(long double bpm) {
    return FormatNumber(bpm, 4) + " BPM";
}

} // namespace qv2
