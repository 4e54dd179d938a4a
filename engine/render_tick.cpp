#include "engine/render_tick.h"

#include <algorithm>

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/auto_vibrato.h"
#include "engine/cell_rules.h"
#include "engine/filter/instrument_filter.h"
#include "engine/note_trigger.h"
#include "engine/play_advance.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/row_pointers.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr u8 NothingAhead = 255;
constexpr int LastOrderPosition = 255;

// Checked where a row begins: a break or jump sets the position at the row's first tick, and the row still
// plays to its end.
bool exportEnded(u8 state) {
    return state == PlayExport && PlayTick.load(relaxed) == 0 &&
           PlayPosition.load(relaxed) > std::min<int>(ExportSettings.ToPosition, LastOrderPosition);
}

// Row countdowns count the ticks to a track's next note; 255 (nothing ahead) and 0 stay where they are.
void stepCountdown(u8& countdown) {
    if (countdown != 0 && countdown != NothingAhead) --countdown;
}

void clearRetrigCounters(TVoice& v) {
    v.RetrigCount = 0;
    v.MultiRetrigCount = 0;
}

// Track effects' tick routines, native mode, also while stopped.
void trackEffectTicks(int songTracks) {
    auto tick = [](int t) {
        TTrackSettings& s = TrackSettings[t];
        if ((s.EffectFlags & 0x100) == 0 || s.EffectSlot >= NumEffectSlots) return;
        if (TTrackEffectTickProc proc = TrackEffectTickProcs[s.EffectSlot])
            proc(static_cast<u32>(t), &s, TrackParamsChanged[t]);
    };
    for (int t = 0; t < songTracks; ++t) tick(t);
    if (DrumsEnabled)
        for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t) tick(t);
}

// The instrument filter's per-tick control of every sounding voice with an instrument, also while stopped.
void filterControl(int songTracks) {
    for (int t = 0; t < songTracks; ++t) {
        for (TVoice& v : TrackVoices[t].Voices) {
            if (v.Instrument == 0 || v.Data == nullptr) continue;
            const TEnvelope& env = InstrumentEnvelopes[v.Instrument][EnvFilter];
            if (env.Flags & EnvOn) {
                FilterEnvelopeTick(v, env);
            } else if ((v.SynthFlags & SynthFilter) != 0 && v.FilterType < NumFilterTypes) {
                if (TFilterControlProc proc = FilterControlProcs[v.FilterType]) proc(&v);
            }
        }
    }
}

} // namespace

int SequencedTracks() {
    return std::min<int>(NumTracks, MaxSongTracks);
}

void TakeLiveNotes() {
    // The queue holds the newest entry first: they sound oldest first, so that a note and its key off taken
    // at one tick end released, and the later of two notes on a track is the one that plays.
    for (int i = LiveNoteQueueLength - 1; i >= 0; --i) {
        // An empty entry is skipped with a plain load: the locked exchange costs every tick.
        if (LiveNoteQueue[i].load(std::memory_order_relaxed) == 0) continue;
        const u64 packed = LiveNoteQueue[i].exchange(0, std::memory_order_acq_rel);
        if (LiveNoteEmpty(packed)) continue;
        const TLiveNote n = UnpackLiveNote(packed);
        if (n.Track >= MaxSongTracks) continue;
        RenderTrack = n.Track;
        const u8 cell[NativeCellSize] = {n.Note, n.Instrument, n.Volume, 0, 0, 0, 0};
        TriggerNote(TrackVoices[n.Track].Voices[0], cell);
    }
}

void PrepareTrackVoices(int songTracks) {
    for (int t = 0; t < songTracks; ++t) {
        TrackVoices[t].Voices[0].RampLength = 0;
        stepCountdown(TrackVoices[t].RowCountdown);
    }
    for (TDrumVoices& d : DrumVoices) {
        d.Voices[0].RampLength = 0;
        stepCountdown(d.RowCountdown);
    }
}

void TriggerDrumRow() {
    if (ModuleMode == 1 || !DrumsEnabled || CurrentDrumRowPtr == nullptr) return;
    const u16 tick = PlayTick.load(relaxed);
    for (int d = 0; d < NumDrumTracks; ++d) {
        if (!TrackAudible[FirstDrumTrack + d]) continue;
        RenderTrack = static_cast<u16>(d);
        TDrumVoices& dv = DrumVoices[d];
        clearRetrigCounters(dv.Voices[0]);
        const TDrumCell& cell = CurrentDrumRowPtr[d];
        if (!(cell.Trigger & 0x80)) continue;
        if ((cell.Trigger & 0x1F) == tick) {
            dv.RowCountdown = NothingAhead;
            TriggerDrumStep(dv.Voices[0], cell);
        } else if ((cell.Trigger & 0x1F) == tick + 1 && tick + 1 < RowTicks()) {
            dv.RowCountdown = 1; // a hit at the next tick of this row: fade the previous one over this tick
        }
    }
}

void PlayRowTriggers(int songTracks) {
    if (PlayTick.load(relaxed) != 0 || PatternDelayCount.load(relaxed) != 0 || CurrentRowPtr == nullptr)
        return;
    const bool xm = ModuleMode == 1;
    const int cellSize = xm ? XMCellSize : NativeCellSize;
    for (int t = 0; t < songTracks; ++t) {
        if (!TrackAudible[t]) continue;
        RenderTrack = static_cast<u16>(t);
        TTrackVoices& tv = TrackVoices[t];
        TVoice& v0 = tv.Voices[0];
        clearRetrigCounters(v0);
        tv.RowCountdown = NothingAhead;
        const u8* cell = CurrentRowPtr + t * cellSize;
        const CellView c = ReadCell(cell, xm);
        if (const u8 delay = NoteDelayTick(c, xm); delay != 0)
            tv.RowCountdown = delay; // the delay command starts the note at that tick
        else if (IsTonePortamento(c, xm))
            TriggerPortaNote(v0, cell);
        else
            TriggerNote(v0, cell);
    }
}

// On the last tick before the rows really advance, every track whose next row starts a new note (by the same
// rules as the row triggers) fades its note out over this tick. The next row is where the advance will land,
// breaks and jumps included; a pattern-delay pass that repeats the row fades nothing.
void ApplyAntiClickLookAhead(u8 state, int songTracks) {
    if (PlayTick.load(relaxed) + 1 < RowTicks()) return;
    const bool advances = RowAdvancesAfterThisTick();
    PlayCursor next = LoadPlayCursor();
    if (advances) AdvanceRow(next, state);
    if (state == PlayExport && next.position > std::min<int>(ExportSettings.ToPosition, LastOrderPosition))
        return;
    const bool xm = ModuleMode == 1;
    if (advances) {
        if (const u8* row = PatternRowPtr(next.pattern, next.row)) {
            const int cellSize = xm ? XMCellSize : NativeCellSize;
            for (int t = 0; t < songTracks; ++t)
                if (StartsNewNote(ReadCell(row + t * cellSize, xm), xm)) TrackVoices[t].RowCountdown = 1;
        }
    }
    // Drum rows repeat with the pattern delay, so their hits at tick 0 of the next pass are ahead too.
    if (xm || !DrumsEnabled) return;
    if (const TDrumCell* drums = DrumRowPtr(next.drumPattern, next.drumRow)) {
        for (int d = 0; d < NumDrumTracks; ++d)
            if (TrackAudible[FirstDrumTrack + d] && (drums[d].Trigger & 0x80) &&
                (drums[d].Trigger & 0x1F) == 0)
                DrumVoices[d].RowCountdown = 1;
    }
}

bool StartTick() {
    TickStarted = 1;
    RemoveAutoVibrato();
    const u8 state = PlayState.load(std::memory_order_acquire);
    if (exportEnded(state)) return false;
    TickFramesLeft.store(static_cast<s32>(std::clamp<u32>(SamplesPerTick.load(relaxed), 1, 0x7FFFFFFF)),
                         relaxed);
    TakeLiveNotes();
    const int songTracks = SequencedTracks();
    if (state != PlayStopped) {
        // A row really starts at its first tick, not on the repeats of a pattern delay: those play the row
        // as it began, whatever breaks and loops have set for the advance.
        if (PlayTick.load(relaxed) == 0) {
            if (PatternDelayCount.load(relaxed) == 0) {
                NoteCurrentRow();
                CurrentRowFlow = {};
                CurrentRowFlow.position = PlayPosition.load(relaxed);
            } else {
                CurrentRowFlow.repeating = true;
            }
        }
        UpdateRowPointers();
        PrepareTrackVoices(songTracks);
        TriggerDrumRow();
        PlayRowTriggers(songTracks);
        RunRowEffects(songTracks);
        if (ModuleMode != 1) {
            RunVolumeAutomation(songTracks);
            if (TrackEffectsEnabled && TrackEffectAutomationTickEntry != nullptr)
                TrackEffectAutomationTickEntry();
            FilterAutomationTick();
        }
        ApplyAntiClickLookAhead(state, songTracks);
    }
    if (ModuleMode != 1) {
        trackEffectTicks(songTracks);
        filterControl(songTracks);
    }
    AdvanceTick(state);
    return true;
}

} // namespace qv2
