/*
 * Changes how and when the note on a track's voice sounds. Both retriggers keep their count in the
 * voice, so their rhythm runs on from call to call, and both rewind the sample through
 * RestartNote. A delayed note goes through TriggerNote before its volume column is applied, and a
 * released key sets flags on which the per-tick envelope step acts.
 */
#include "engine/effects/note_commands.h"

#include "engine/effects/volume_commands.h"
#include "engine/note_trigger.h"
#include "engine/sample_access.h"
#include "engine/voices.h"

namespace qv2 {

void RestartNote(TVoice& v, int track, bool full, u32 quirks) {
    if (v.SampleStart == nullptr) return;
    if ((quirks & QuirkRetrigFadesOldNote) != 0 && v.Data != nullptr && track < MaxSongTracks) {
        // The shift must come before the rewind below, so that the background voice goes on from
        // the old position.
        ShiftTrackVoices(track);
        SetFlag(TrackVoices[track].Voices[1], VoiceCut);
    }
    v.Data = v.SampleStart;
    v.PositionInt = 0;
    v.PositionFrac = 0;
    ClearFlag(v, VoiceBackwards);
    if (!full) return;
    v.FadeVolume = 0x8000;
    SetEnvelopePositions(v, 0);
    v.AutoVibratoDepth = 0;
    v.AutoVibratoPos = 0;
}

void Retrigger(const EffectCall& c, u8 interval) {
    if (interval == 0) {
        if (c.tick == 0) RestartNote(c.v, c.track, false, c.quirks);
        return;
    }
    if (c.v.RetrigCount >= interval) {
        RestartNote(c.v, c.track, true, c.quirks);
        c.v.RetrigCount = 0;
    }
    // Counts the present tick as well, even after a restart: with interval 3 and a count of 0 at
    // tick 0, the count is 3 on reaching tick 3, which restarts, and again on reaching tick 6.
    ++c.v.RetrigCount;
}

void MultiRetrigger(const EffectCall& c) {
    TVoice& v = c.v;
    if (c.lo() != 0) v.MultiRetrigInterval = c.lo();
    if (c.hi() != 0) v.MultiRetrigVolume = c.hi();
    const u8 interval = v.MultiRetrigInterval;
    if (interval == 0) return; // no interval given yet
    if (v.MultiRetrigCount >= interval) {
        // Starting from NoteVolume and writing back to it makes the change compound with each
        // retrigger.
        v.NoteVolume = MultiRetrigVolume(v.NoteVolume, v.MultiRetrigVolume);
        v.Volume = v.NoteVolume;
        RestartNote(v, c.track, true, c.quirks);
        v.MultiRetrigCount = 0;
    }
    ++v.MultiRetrigCount;
}

void NoteCut(const EffectCall& c, u8 at) {
    if (c.tick == at) SetFlag(c.v, VoiceCut);
}

void NoteDelay(const EffectCall& c, u8 at) {
    if (at == 0 || c.tick != at) return;
    if (c.track >= MaxSongTracks || !TrackAudible[c.track]) return; // as the row triggers: muted tracks rest
    TriggerNote(c.v, c.cell);
    const CellView cell = ReadCell(c.cell, XMCells());
    if (XMCells()) {
        if (cell.volume >= 0x10 && cell.volume < 0x50)
            c.v.Volume = c.v.NoteVolume = (cell.volume - 0x10) * 512u;
        return;
    }
    if ((c.quirks & QuirkDelayTakesPanning) != 0 && cell.panning != 0) c.v.Panning = cell.panning;
    // Steps are half as large as in the XM branch: 0x30 gives 32 x 256 = 8192 here, 32 x 512 =
    // 16384 there.
    if (cell.volume >= 0x10 && cell.volume < 0x90) c.v.Volume = c.v.NoteVolume = (cell.volume - 0x10) * 256u;
}

void TrackerSampleOffset(const EffectCall& c) {
    if (c.tick != 0) return;
    if (c.x != 0) c.v.EffectMemory = c.x;
    const u8 units = c.v.EffectMemory;
    // A row without a note still updates the memory above, but the playing position stays.
    if (units != 0 && RowHasNote(c.cell)) c.v.PositionInt = units * 256u;
}

void ReleaseNoteKey(TVoice& v) {
    if (v.Instrument == 0) return;
    if (!VolumeEnvelopeOn(v.Instrument)) v.Volume = v.NoteVolume = 0;
    SetFlag(v, VoiceKeyReleased | VoiceFading);
}

void SetEnvelopePositions(TVoice& v, u16 position) {
    v.VolumeEnvPos = position;
    v.PanningEnvPos = position;
    v.PitchEnvPos = position;
    v.FilterEnvPos = position;
}

} // namespace qv2
