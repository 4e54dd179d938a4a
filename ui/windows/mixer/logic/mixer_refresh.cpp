/*
 * Compares the song and the playback state with what the mixer last drew and fills a plan of the
 * parts to draw again. It also changes the state: the peaks go into displayPeaks, and a selected
 * fader whose volume differs loses its selection. The drawn values are only read here; DrawMaster,
 * DrawColumn and DrawFader record them.
 */
#include "ui/windows/mixer/logic/mixer_refresh.h"

#include "core/audio_settings.h"
#include "core/song_state.h"
#include "engine/render_state.h"
#include "ui/windows/mixer/logic/mixer_meters.h"

namespace qv2 {

void PlanMixerRefresh(MixerState& s, int style, MixerRefreshPlan& plan) {
    const ClipLampStep clip = StepClipLamp(s.lampShown);
    plan.gainLowered = clip.gainLowered;
    const ColumnLook masterLook = LookOfTrack(MixerMaster, s.showDrumColumns);
    plan.masterColumn = clip.redrawMaster || !(masterLook == s.lookDrawn[MixerMaster]);
    plan.masterFader = TrackSettings[MixerMaster].Volume != s.faderDrawn[MixerMaster];
    plan.peaksTaken = TakePeaks(PeaksReady, TrackPeaks, s.displayPeaks.data(), NumMixTracks + 2);
    // Amplification 4 gives a shift of 8, so a peak of 25600 becomes 100; from 12 up nothing is
    // shifted.
    const int shift = 12 - (Amplification <= 12 ? Amplification : 12);
    plan.masterMeters = {MeterHeight(s.displayPeaks[MixerMaster] >> shift, style),
                         MeterHeight(s.displayPeaks[MixerMaster + 1] >> shift, style)};
    for (int c = 0; c < s.columnCount; ++c) {
        MixerRefreshPlan::Column& col = plan.columns[static_cast<std::size_t>(c)];
        col = {};
        if (!s.ColumnVisible(c)) continue;
        const int track = s.columnMap[static_cast<std::size_t>(c)];
        col.fader = TrackSettings[track].Volume != s.faderDrawn[static_cast<std::size_t>(track)];
        // SetFaderVolume draws and records at once, so a difference normally comes from outside
        // the mixer's fader.
        if (col.fader && s.selected == c) {
            s.selected = MixerNoFader;
            s.dragging = false;
        }
        col.column = !(LookOfTrack(track, s.showDrumColumns) == s.lookDrawn[static_cast<std::size_t>(track)]);
        col.meter = MeterHeight(s.displayPeaks[static_cast<std::size_t>(track)] >> 7, style);
    }
}

} // namespace qv2
