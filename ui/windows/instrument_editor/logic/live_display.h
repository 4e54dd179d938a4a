// The instrument editor's live display, without drawing: at each display refresh, the envelope positions of
// the voices that play the current instrument and the notes they hold, collected from the song tracks'
// voices; the keys whose state changed; the distinct positions of one envelope type, each drawn once as a
// play line. Fixed tables only: it runs in every refresh and allocates nothing.
#pragma once

#include <array>

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr u16 NoPlayPosition = 65535;
inline constexpr int LiveTracks = 32;
inline constexpr int LiveVoices = 4;
inline constexpr int MaxPlayLines = LiveTracks * LiveVoices;

class LiveDisplay {
public:
    LiveDisplay() { Clear(); }

    // Ticks per track, voice and envelope type (0 volume .. 3 filter); NoPlayPosition for none.
    u16 EnvelopePlayPositions[LiveTracks][LiveVoices][4];
    // Entry n (1..96): a voice of the instrument holds note n (not released).
    std::array<u8, 97> PlayingNotes;

    // Every position to none, no note playing.
    void Clear();
    // Steps 1 and 2 of a refresh: the positions and notes of the voices of tracks 0..numTracks - 1 that
    // have data and play `instrument`, a position for each envelope that is on; then the notes whose state
    // changed since the last collection are listed in ChangedNotes.
    void Collect(const TTrackVoices* tracks, int numTracks, u8 instrument, const TEnvelope (&envelopes)[4]);
    const std::array<u8, 96>& ChangedNotes() const { return changed_; }
    int ChangedCount() const { return changedCount_; }

    // The distinct positions of envelope type `type`, in track and voice order; the entries that repeat an
    // earlier position are reset to none. The count written to `out`.
    int DistinctPositions(int type, int numTracks, std::array<u16, MaxPlayLines>& out);

private:
    std::array<u8, 96> changed_{};
    int changedCount_ = 0;
};

} // namespace qv2
