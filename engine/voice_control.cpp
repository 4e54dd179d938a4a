/*
 * Detaches voices from their sample data and passes live notes to the player. The stop routines
 * pick voices by sample, instrument or track and give each match to one helper, with the gate
 * taken before the first record is read. Live notes travel through an array of packed atomics, so
 * the pending test can read them without the gate.
 */
#include "engine/voice_control.h"

#include "core/song_state.h"
#include "engine/render_audio.h"
#include "engine/voice_gate.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

// The numbers are zeroed along with the data; otherwise a later search for the same sample would
// still match this voice.
void loseSample(TVoice& v) {
    SilenceVoice(v);
    v.Instrument = 0;
    v.Sample = 0;
}

template <typename Pred>
void stopSongVoices(Pred matches) {
    for (TTrackVoices& t : TrackVoices)
        for (TVoice& v : t.Voices)
            if (matches(v)) loseSample(v);
}

} // namespace

void StopVoices(u8 instrument, u16 sample, bool xmMode) {
    VoiceGate gate;
    // Voice 3 doubles as a background voice, so IsPreview decides whether it is stopped here.
    if (sample == PreviewSample) {
        for (TTrackVoices& t : TrackVoices)
            if (t.Voices[PreviewVoice].IsPreview != 0) loseSample(t.Voices[PreviewVoice]);
        return;
    }
    if (xmMode) {
        stopSongVoices([&](const TVoice& v) {
            return v.IsPreview == 0 && v.Instrument == instrument && v.Sample == sample;
        });
        return;
    }
    stopSongVoices([&](const TVoice& v) { return v.IsPreview == 0 && v.Sample == sample; });
    if (!DrumsEnabled) return;
    for (TDrumVoices& d : DrumVoices)
        for (TVoice& v : d.Voices)
            if (v.Sample == sample) loseSample(v);
}

// Only the direction flag changes: data and position stay, so the voice goes on from where it is.
void ClearVoicesBackwards(u8 instrument, u16 sample, bool xmMode) {
    VoiceGate gate;
    for (TTrackVoices& t : TrackVoices)
        for (TVoice& v : t.Voices)
            if (v.IsPreview == 0 && v.Sample == sample && (!xmMode || v.Instrument == instrument))
                ClearFlag(v, VoiceBackwards);
}

void StopInstrumentVoices(u8 instrument) {
    VoiceGate gate;
    // Without an IsPreview test, a preview of this instrument stops too.
    stopSongVoices([&](const TVoice& v) { return v.Instrument == instrument; });
}

void StopTrackVoices(int track) {
    VoiceGate gate;
    if (track >= 0 && track < MaxSongTracks) {
        for (TVoice& v : TrackVoices[track].Voices) loseSample(v);
    } else if (track >= FirstDrumTrack && track < FirstDrumTrack + NumDrumTracks) {
        for (TVoice& v : DrumVoices[track - FirstDrumTrack].Voices) loseSample(v);
    }
}

void ClearVoices() {
    VoiceGate gate;
    ClearVoiceRecords();
}

void PushLiveNote(const TLiveNote& note) {
    VoiceGate gate;
    // Runs from the tail so that each entry is read before it is overwritten.
    for (int i = LiveNoteQueueLength - 1; i > 0; --i)
        LiveNoteQueue[i].store(LiveNoteQueue[i - 1].load(std::memory_order_relaxed),
                               std::memory_order_relaxed);
    // The release store pairs with the acquire load in IsLiveNotePending.
    LiveNoteQueue[0].store(PackLiveNote(note), std::memory_order_release);
}

bool IsLiveNotePending(u8 track) {
    for (const auto& entry : LiveNoteQueue) {
        const u64 v = entry.load(std::memory_order_acquire);
        if (!LiveNoteEmpty(v) && UnpackLiveNote(v).Track == track) return true;
    }
    return false;
}

} // namespace qv2
