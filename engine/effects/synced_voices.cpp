// Beat-synced samples after a tempo change: their step follows the new beat length.
#include "core/song_state.h"
#include "engine/effects/flow_commands.h"
#include "engine/pitch.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

void resync(TVoice& v, const TSampleHeader& h) {
    if (v.Data == nullptr || (h.Flags & SmpBeatSync) == 0) return;
    const double step = BeatSyncStep(h.BeatLength);
    v.NoteStep = step;
    v.BaseStep = step;
    SetVoiceStep(v, step);
}

} // namespace

void UpdateSyncedVoices() {
    if (ModuleMode == 1) return;
    for (TTrackVoices& t : TrackVoices)
        for (TVoice& v : t.Voices) resync(v, SampleHeaders[v.IsPreview != 0 ? PreviewSample : v.Sample]);
    if (!DrumsEnabled) return;
    for (TDrumVoices& d : DrumVoices)
        for (TVoice& v : d.Voices) resync(v, SampleHeaders[v.Sample]);
}

} // namespace qv2
