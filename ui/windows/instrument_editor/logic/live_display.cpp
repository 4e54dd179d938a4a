/*
 * Gathers what the voices of one instrument are doing into fixed tables. Collect rebuilds the
 * tables and compares the notes with the previous collection; DistinctPositions then reduces one
 * envelope type to its different positions.
 */
#include "ui/windows/instrument_editor/logic/live_display.h"

#include <algorithm>

#include "core/song_types.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr int LastNote = 96;

u16 positionOf(const TVoice& v, int type) {
    switch (type) {
    case EnvVolume: return v.VolumeEnvPos;
    case EnvPanning: return v.PanningEnvPos;
    case EnvPitch: return v.PitchEnvPos;
    default: return v.FilterEnvPos;
    }
}

} // namespace

void LiveDisplay::Clear() {
    std::fill(&EnvelopePlayPositions[0][0][0], &EnvelopePlayPositions[0][0][0] + LiveTracks * LiveVoices * 4,
              NoPlayPosition);
    // Afterwards the next Collect compares against silence and lists each held note as changed.
    PlayingNotes.fill(0);
    changedCount_ = 0;
}

void LiveDisplay::Collect(const TTrackVoices* tracks, int numTracks, u8 instrument,
                          const TEnvelope (&envelopes)[4]) {
    // Kept before the wipe for the comparison below. After a switch of instrument, the keys held
    // by the former one are therefore listed too.
    const std::array<u8, 97> before = PlayingNotes;
    std::fill(&EnvelopePlayPositions[0][0][0], &EnvelopePlayPositions[0][0][0] + LiveTracks * LiveVoices * 4,
              NoPlayPosition);
    PlayingNotes.fill(0);
    const int count = std::clamp(numTracks, 0, LiveTracks);
    for (int t = 0; t < count; ++t) {
        for (int i = 0; i < LiveVoices; ++i) {
            const TVoice& v = tracks[t].Voices[i];
            if (v.Data == nullptr || v.Instrument != instrument) continue;
            for (int type = 0; type < 4; ++type)
                if ((envelopes[type].Flags & EnvOn) != 0)
                    EnvelopePlayPositions[t][i][type] = positionOf(v, type);
            // A released voice still shows its envelope positions, but its key counts as up.
            if (!HasFlag(v, VoiceKeyReleased) && v.Note >= 1 && v.Note <= LastNote) PlayingNotes[v.Note] = 1;
        }
    }
    // If note 40 was held before and now 43 is, both are listed. The loop covers 96 notes, so the
    // list cannot overflow.
    changedCount_ = 0;
    for (int n = 1; n <= LastNote; ++n)
        if (PlayingNotes[n] != before[n])
            changed_[static_cast<std::size_t>(changedCount_++)] = static_cast<u8>(n);
}

int LiveDisplay::DistinctPositions(int type, int numTracks, std::array<u16, MaxPlayLines>& out) {
    if (type < 0 || type > 3) return 0;
    int n = 0;
    const int count = std::clamp(numTracks, 0, LiveTracks);
    for (int t = 0; t < count; ++t) {
        for (int i = 0; i < LiveVoices; ++i) {
            u16& p = EnvelopePlayPositions[t][i][type];
            if (p == NoPlayPosition) continue;
            // Positions 5, 9, 5 give 5 and 9 with a count of 2, and the second 5 is wiped from the
            // table. A repeated call thus gives the same result.
            if (std::find(out.begin(), out.begin() + n, p) != out.begin() + n) {
                p = NoPlayPosition;
                continue;
            }
            out[static_cast<std::size_t>(n++)] = p;
        }
    }
    return n;
}

} // namespace qv2
