// Bringing the main window in line with the song after a load or a structural change.
#include <cstdio>
#include <string>

#include "core/play_state.h"
#include "core/rounding.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/song_time.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// The song's tempo as beats per minute: 2646000 / Speed / LPB / SamplesPerTick44k; 0 when a factor is 0.
long double songBpm() {
    const long double divisor =
        static_cast<long double>(Speed.load(relaxed)) * LPB.load(relaxed) * SamplesPerTick44k.load(relaxed);
    return divisor == 0 ? 0.0L : 2646000.0L / divisor;
}

void refresh(bool xm) {
    PattRowSize = xm ? XMRowSize : NativeRowSize;
    PattCellSize = xm ? XMCellSize : NativeCellSize;
    BuildEnvelopeTables(0, EnvTablesBoth);
    SongTimeTo(0, SongLength);

    CurPosition = 0;
    CurPattern = OrderList[0];
    CurDrumPattern = DrumOrderList[0];
    PlayPosition.store(0, relaxed);
    PlayPattern.store(CurPattern, relaxed);
    PlayDrumPattern.store(CurDrumPattern, relaxed);

    // A factor of 0 (from a file or an extension) never divides: the BPM control keeps the song's BPM.
    const u32 tempo = SamplesPerTick44k.load(relaxed);
    const long double bpm = songBpm();
    int bpmControl = BPM.load(relaxed);
    if (xm && tempo != 0) bpmControl = static_cast<int>(RoundHalfEven(110250.0L / tempo));
    if (!xm && bpm != 0) bpmControl = static_cast<int>(RoundHalfEven(bpm));
    char label[48];
    std::snprintf(label, sizeof label, "%.4Lf BPM", bpm);
    ui().moduleChanged(xm, bpmControl, label);
    if (xm) {
        DrumsEnabled = 0;
        ui().drumsChanged();
    }
    FillInstrumentList();
}

} // namespace

void RefreshAfterModuleChange() {
    refresh(false);
}

void RefreshAfterModuleChangeXM() {
    refresh(true);
}

} // namespace qv2
