// Bringing the main window in line with the song after a load or a structural change.
#include <algorithm>

#include "core/play_state.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/song_walk.h"
#include "core/tempo.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

void refresh(bool xm) {
    PattRowSize = xm ? XMRowSize : NativeRowSize;
    PattCellSize = xm ? XMCellSize : NativeCellSize;
    BuildEnvelopeTables(0, EnvTablesBoth);
    // A load or a structural change sets the song's header: the song starts from it from now on.
    RememberStartTempo();
    SongTimeTo(0, SongLength);

    CurPosition = 0;
    CurPattern = OrderList[0];
    CurDrumPattern = DrumOrderList[0];
    PlayPosition.store(0, relaxed);
    PlayPattern.store(CurPattern, relaxed);
    PlayDrumPattern.store(CurDrumPattern, relaxed);

    // A factor of 0 (from a file or an extension) never divides: the BPM control keeps the song's BPM.
    const long long fromTick = BpmFromTickLength(xm);
    const int bpmControl = fromTick < 0 ? BPM.load(relaxed) : static_cast<int>(std::min(fromTick, 1LL << 30));
    ui().moduleChanged(xm, bpmControl, BpmHintText(ExactSongBpm()));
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
