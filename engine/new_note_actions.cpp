// New-note actions: what becomes of the note that is playing when the next one starts (polyphony on).
#include "core/song_state.h"
#include "engine/note_trigger.h"
#include "engine/sample_access.h"
#include "engine/voices.h"

namespace qv2 {

void ApplyNewNoteAction(TVoice& voice, u32 action) {
    if (voice.Instrument == 0) return;
    switch (action) {
    case 0: SetFlag(voice, VoiceCut); break;
    case 1: break;
    case 2:
        SetFlag(voice, VoiceKeyReleased);
        if (!VolumeEnvelopeOn(voice.Instrument)) SetFlag(voice, VoiceCut);
        break;
    default: SetFlag(voice, VoiceFading); break;
    }
}

void ShiftTrackVoices(int track) {
    TVoice* v = TrackVoices[track].Voices;
    if (v[PreviewVoice].IsPreview == 0) v[3] = v[2];
    v[2] = v[1];
    v[1] = v[0];
}

void CopyDrumVoiceToBackground(int drumTrack) {
    DrumVoices[drumTrack].Voices[1] = DrumVoices[drumTrack].Voices[0];
}

namespace {

// The sample a new note of `instrument` will play (native: the bank sample of the slot its note map names;
// XM mode: the sample slot), or -1 when the note map names none.
int sampleOfNote(int instrument, int note, bool xm) {
    const u8 entry = Instruments[instrument].NoteMap[note - 1];
    if (xm) return entry < XMSamplesPerInstrument ? entry : -1;
    return entry < NumSlots ? InstrumentSlots[instrument][entry].Sample : -1;
}

bool duplicateOf(const TVoice& v, u32 checkType, int note, int newSample, int cellInstrument) {
    switch (checkType) {
    case 1: return v.Note == note;
    case 2: return newSample >= 0 && v.Sample == newSample;
    case 3: return v.Instrument == cellInstrument;
    default: return false;
    }
}

} // namespace

void ApplyNewNoteActions(int track, int note, int instrument, int cellInstrument) {
    ShiftTrackVoices(track);
    TVoice* v = TrackVoices[track].Voices;
    // The note that was playing decides, through its copy of its instrument's actions.
    const u32 nna = v[0].NewNoteAction;
    const u32 checkType = (nna >> 8) & 0x0F;
    const u32 checkAction = (nna >> 12) & 0x0F;
    const int newSample = checkType == 2 ? sampleOfNote(instrument, note, ModuleMode == 1) : -1;
    bool checkedVoice1 = false;
    for (int b = 1; b < VoicesPerTrack; ++b) {
        if (!duplicateOf(v[b], checkType, note, newSample, cellInstrument)) continue;
        ApplyNewNoteAction(v[b], checkAction);
        checkedVoice1 = checkedVoice1 || b == 1;
    }
    if (checkedVoice1) return;
    for (int b = 1; b < VoicesPerTrack; ++b)
        if (v[b].IsPreview == 0) ApplyNewNoteAction(v[b], nna & 0xFF);
}

} // namespace qv2
