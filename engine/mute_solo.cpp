/*
 * Derives the audibility tables from the On and Solo flags and stops voices that the new tables
 * bar. Each Apply function first looks for a solo, then fills its table, and only then silences
 * voices, because the choice of voices reads the table just written. Muted instruments and samples
 * also make a voice forget what it played, while a muted track only silences its voices.
 * UpdateTrackRouting stands apart and rebuilds the table of tracks that receive another track's
 * output.
 */
#include "engine/mute_solo.h"

#include <algorithm>
#include <cstring>

#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/sample_access.h"
#include "engine/voice_gate.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

template <std::size_t N>
bool anySolo(const TPlayFlags (&flags)[N]) {
    return std::any_of(std::begin(flags), std::end(flags), [](const TPlayFlags& f) { return f.Solo != 0; });
}

// In solo mode On is ignored, so an item that is muted but soloed sounds. The flag is copied
// unchanged, and readers of SampleAudible compare it with 1, so flags are expected to be 0 or 1.
u8 audible(const TPlayFlags& f, bool soloMode) {
    return soloMode ? f.Solo : f.On;
}

// With Instrument at 0, a later cell that names no instrument has nothing to fall back on, and
// TriggerNote returns before it starts anything.
void loseSample(TVoice& v) {
    SilenceVoice(v);
    v.Instrument = 0;
    v.Sample = 0;
}

// Voices with data that `silent` says may not sound lose their sample.
template <typename Pred>
void silenceVoices(bool drumsToo, Pred silent) {
    // The gate is held until the function returns, across both loops. Preview voices on song
    // tracks are spared, since they play outside the instrument and sample tables.
    VoiceGate gate;
    for (TTrackVoices& t : TrackVoices)
        for (TVoice& v : t.Voices)
            if (v.Data != nullptr && v.IsPreview == 0 && silent(v, false)) loseSample(v);
    if (!drumsToo) return;
    for (TDrumVoices& d : DrumVoices)
        for (TVoice& v : d.Voices)
            if (v.Data != nullptr && silent(v, true)) loseSample(v);
}

} // namespace

void ApplyInstrumentMuteSolo() {
    const bool soloMode = anySolo(InstrumentPlayFlags);
    for (int i = 0; i < 256; ++i) InstrumentAudible[i] = audible(InstrumentPlayFlags[i], soloMode);
    // Drum hits count as instrument 0.
    silenceVoices(true,
                  [](const TVoice& v, bool drum) { return InstrumentAudible[drum ? 0 : v.Instrument] == 0; });
    SyncTrackChecks();
}

void ApplySampleMuteSolo() {
    if (ModuleMode == 1) {
        // One soloed sample switches solo on for the whole module, so samples of other instruments
        // fall silent too. Slot 3 of instrument 2 lands at index 2 * XMSamplesPerInstrument + 3.
        bool soloMode = false;
        for (const auto& ins : XMSamplePlayFlags) soloMode = soloMode || anySolo(ins);
        for (int i = 0; i < MaxXMInstruments; ++i)
            for (int s = 0; s < XMSamplesPerInstrument; ++s)
                XMSampleAudible[i * XMSamplesPerInstrument + s] = audible(XMSamplePlayFlags[i][s], soloMode);
        // Drum voices are passed over because they play bank samples, which this table does not
        // cover.
        silenceVoices(false,
                      [](const TVoice& v, bool) { return !XMSampleIsAudible(v.Instrument, v.Sample); });
        return;
    }
    const bool soloMode = anySolo(SamplePlayFlags);
    for (int s = 0; s < NumBankSamples; ++s) SampleAudible[s] = audible(SamplePlayFlags[s], soloMode);
    silenceVoices(DrumsEnabled != 0, [](const TVoice& v, bool) { return SampleAudible[v.Sample] != 1; });
}

void ApplyTrackMuteSolo() {
    const int last = DrumsEnabled ? FirstDrumTrack + NumDrumTracks : MaxSongTracks;
    bool anyTrackSolo = false;
    for (int t = 0; t < last; ++t) anyTrackSolo = anyTrackSolo || TrackSettings[t].Solo != 0;
    // Track solo needs both the master's Solo flag and at least one soloed track; otherwise the On
    // flags decide. This keeps the master flag alone from silencing everything.
    const bool soloMode = TrackSettings[MasterTrack].Solo != 0 && anyTrackSolo;
    for (int t = 0; t < last; ++t) TrackAudible[t] = soloMode ? TrackSettings[t].Solo : TrackSettings[t].On;
    {
        // The inner block releases the gate before the user interface is called. Preview voices on
        // a muted track are silenced as well.
        VoiceGate gate;
        for (int t = 0; t < last; ++t) {
            if (TrackAudible[t]) continue;
            if (t < MaxSongTracks)
                for (TVoice& v : TrackVoices[t].Voices) SilenceVoice(v);
            else
                for (TVoice& v : DrumVoices[t - FirstDrumTrack].Voices) SilenceVoice(v);
        }
    }
    ui().trackHeadersChanged();
}

void UpdateTrackRouting() {
    std::memset(TrackReceivesInput, 0, sizeof TrackReceivesInput);
    const int tracks = std::clamp<int>(NumTracks, 1, MaxSongTracks);
    for (int t = 0; t < tracks; ++t) {
        const int out = TrackSettings[t].Output;
        // Only a higher track of the group counts, so routes cannot form a circle. With 4 tracks,
        // track 1 naming 3 marks 3, while track 1 naming 4 or track 3 naming 1 marks nothing.
        if (out > t && out < tracks) TrackReceivesInput[out] = 1;
    }
    for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t) {
        const int out = TrackSettings[t].Output;
        if (out > t && out < FirstDrumTrack + NumDrumTracks) TrackReceivesInput[out] = 1;
    }
}

} // namespace qv2
