/*
 * Takes a key press or release through to a live note and, in edit mode, a pattern cell. EnterNote
 * first sends key offs for a released note, then settles on a track, queues the sound, and last
 * decides whether and where to write. The track choice depends on the armed tracks, keyjazz and
 * whether the pattern is being followed. MultiTrackLast carries the last pressed track from one
 * call to the next and drives the rotation.
 */
#include "engine/note_entry.h"

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/voice_control.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

bool following() {
    return PlayState.load() != PlayStopped && FollowLine != 0;
}

int trackCount() {
    return NumTracks < 1 ? 1 : (NumTracks > MaxSongTracks ? MaxSongTracks : NumTracks);
}

// From `start` on, at most one round of the tracks, the first that `match` accepts; else `start`.
template <typename Pred>
int findTrack(int start, Pred match) {
    // With 4 tracks and start 2 the order is 2, 3, 0, 1. A miss also returns start, so the caller
    // cannot tell it from a match there; start must already be below the track count.
    const int n = trackCount();
    for (int i = 0, t = start; i < n; ++i, t = (t + 1) % n)
        if (match(t)) return t;
    return start;
}

// One key off per track that holds the released note of `instrument` on any of its voices.
void keyOffReleasedNote(u8 note, u8 instrument) {
    for (int t = 0; t < trackCount(); ++t) {
        // Background voices are searched too, since new-note actions may have moved the held note
        // off voice 0. The break keeps it to one key off per track.
        for (const TVoice& v : TrackVoices[t].Voices) {
            if (v.Data == nullptr || v.Note != note || v.Instrument != instrument) continue;
            PushLiveNote({static_cast<u8>(t), NoteKeyOff, 0, 0, {}});
            break;
        }
    }
}

u8 velocityVolume(u8 velocity) {
    // Velocity 127 gives 127 / 2 + 16 = 79 in XM mode and 143 in native mode, both inside the
    // set-volume ranges that note_trigger.cpp reads, which start at 16.
    return static_cast<u8>(ModuleMode == 1 ? velocity / 2 + 16 : velocity + 16);
}

} // namespace

NoteEntryResult EnterNote(const NoteEntry& e) {
    const bool release = (e.note & NoteReleaseBit) != 0;
    const u8 n = e.note & 0x7F;
    const bool follow = following();
    const bool keyjazz = Options[OptKeyjazz] != 0;
    const bool multi = Options[OptMultichannelEdit] != 0;
    const int tracks = trackCount();
    const NoteEntryResult done{true, -1};
    int t = e.track % tracks;

    // Done before any early return or track choice, so a held note is released whatever the edit
    // state or the armed tracks are now.
    if (release && n != NoteKeyOff) keyOffReleasedNote(n, e.instrument);
    if (e.editOnly && (EditActive == 0 || follow)) return done;

    // Multi-track entry starts after the track that received the last note, at an armed track.
    const bool rotate = release ? multi : (multi || (keyjazz && (follow || EditActive == 0)));
    if (rotate && AnyTrackArmed != 0) {
        // A negative value means no track has been used yet. Storing t - 1 makes the next line
        // start at t itself: cursor track 5 gives 4, then 5.
        if (MultiTrackLast < 0 && multi) MultiTrackLast = t - 1;
        t = static_cast<int>((MultiTrackLast + 1) % tracks);
        t = findTrack(t, [](int k) { return TrackArmed[k] != 0; });
    }

    const auto holdsNote = [n](int k) {
        const TVoice& v = TrackVoices[k].Voices[0];
        return v.Note == n && (v.Flags & VoiceKeyReleased) == 0;
    };
    // The pending test matters because a queued note may not have given its voice data yet;
    // without it two quick presses could land on the same track.
    const auto idle = [](int k) {
        return TrackVoices[k].Voices[0].Data == nullptr && !IsLiveNotePending(static_cast<u8>(k));
    };
    if (AnyTrackArmed != 0 && (EditActive == 0 || follow)) {
        const auto armedAudible = [](int k) { return TrackArmed[k] != 0 && TrackAudible[k] != 0; };
        if (release)
            t = findTrack(t, [&](int k) { return armedAudible(k) && holdsNote(k); });
        else if (keyjazz)
            t = findTrack(t, [&](int k) { return armedAudible(k) && idle(k); });
        // Only presses move the rotation on; a release leaves it where the last press put it.
        if (!release) MultiTrackLast = t;
    } else {
        if (EditActive == 0 && keyjazz) {
            const auto audible = [](int k) { return TrackAudible[k] != 0; };
            if (release)
                t = findTrack(t, [&](int k) { return audible(k) && holdsNote(k); });
            else
                t = findTrack(t, [&](int k) { return audible(k) && idle(k); });
        }
        if (!release)
            MultiTrackLast = t;
        else if (TrackVoices[t].Voices[0].Note != n)
            return done;
    }

    // A plain release is not queued here, as its key offs went out above. An explicit key off is
    // queued even when sound is false.
    if ((!release && e.sound) || n == NoteKeyOff) {
        TLiveNote live{static_cast<u8>(t), n, 0, 0, {}};
        if (n != NoteKeyOff) {
            live.Instrument = e.instrument;
            if (e.velocity > 0) live.Volume = velocityVolume(e.velocity);
        }
        PushLiveNote(live);
    }

    if (EditActive == 0) return done;
    u8* block = PatternData[e.pattern];
    // A release is recorded only while following; with the pattern standing still it would write a
    // key off at the cursor.
    if (block == nullptr || (release && !follow)) return done;
    // The sound is already queued here, so these refusals stop only the cell write and the cursor
    // move. The armed test uses the entered track, not the chosen t.
    if (multi && TrackArmed[e.track % 32] == 0) return {false, -1};
    if (release && MidiOptions[MidiRecordKeyReleases] == 0) return {false, -1};

    const int rows = PatternRows[e.pattern];
    int row = e.row;
    if (row >= rows) return done;
    const auto cellAt = [&](int r) { return block + r * PattRowSize + t * PattCellSize; };
    if (release && follow) {
        const u8* c = cellAt(row);
        // If the row still holds the note's own press, the key off goes one row down instead of
        // replacing it: row 10 becomes 11. The last row has no next one, so row stays.
        if (c[0] == n && c[1] == e.instrument && row < rows - 1) ++row;
    }
    u8* cell = cellAt(row);
    cell[0] = release ? NoteKeyOff : n;
    cell[1] = cell[0] == NoteKeyOff ? 0 : e.instrument;
    // Without a recorded velocity the cell's existing volume byte is kept.
    if (!release && n != NoteKeyOff && MidiOptions[MidiRecordVelocity] != 0 && e.velocity > 0)
        cell[2] = velocityVolume(e.velocity);
    return {true, row};
}

} // namespace qv2
