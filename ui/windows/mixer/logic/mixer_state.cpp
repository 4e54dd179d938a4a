/*
 * Turns the song's track settings into looks that can be compared, and keeps the column map, the
 * visible range and the selection in step. ApplyResize runs RebuildColumns first, because
 * ResizeMixer takes the new column count. ForgetDrawn fills in values that no real fader or look
 * has, so the next comparison finds a difference.
 */
#include "ui/windows/mixer/logic/mixer_state.h"

#include "core/play_state.h"
#include "core/song_state.h"

namespace qv2 {

ColumnLook LookOfTrack(int track, bool showDrumColumns) {
    const TTrackSettings& t = TrackSettings[track];
    ColumnLook look;
    look.soloMode = TrackSettings[MixerMaster].Solo;
    if (track == MixerMaster) {
        look.lamp = ClipLamp.load();
        look.drumSwitch =
            static_cast<u8>((ModuleMode == 0 && DrumsEnabled != 0 ? 1 : 0) | (showDrumColumns ? 2 : 0));
        look.on = t.On;
        return look;
    }
    look.on = t.On;
    look.solo = t.Solo;
    look.effectSlot = t.EffectSlot;
    look.effectEnabled = TrackEffectEnabled[track];
    look.output = t.Output;
    return look;
}

int MixerState::ColumnOfTrack(int track) const {
    if (track == MixerMaster) return MixerMaster;
    for (int c = 0; c < columnCount; ++c)
        if (columnMap[static_cast<std::size_t>(c)] == track) return c;
    return -1;
}

void MixerState::ForgetDrawn() {
    faderDrawn.fill(NotDrawn);
    // LookOfTrack gives a drumSwitch of 0 to 3, so a look of 0xFF throughout never matches.
    lookDrawn.fill(ColumnLook{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    lampShown = 0xFF;
}

void RebuildColumns(MixerState& s) {
    const bool drums = ModuleMode == 0 && DrumsEnabled != 0 && s.showDrumColumns;
    s.columnCount = BuildColumnMap(s.columnMap, NumTracks, drums);
    if (s.visible > s.columnCount) s.visible = s.columnCount;
    s.firstColumn = ClampFirstColumn(s.firstColumn, s.columnCount, s.visible);
    // MixerMaster is not a column index, so the column count must not drop it.
    if (s.selected != MixerMaster && s.selected >= s.columnCount) {
        s.selected = MixerNoFader;
        s.dragging = false;
    }
}

MixerResize ApplyResize(MixerState& s, int clientWidth) {
    RebuildColumns(s);
    const MixerResize r = ResizeMixer(clientWidth, s.columnCount);
    s.visible = r.visible;
    // ResizeMixer may have changed the visible count, and the limit of the first column depends on
    // it.
    s.firstColumn = ClampFirstColumn(s.firstColumn, s.columnCount, s.visible);
    return r;
}

} // namespace qv2
