// A note under tone portamento: the playing sample keeps sounding and slides towards the new note's pitch.
#include "engine/cell_rules.h"
#include "engine/note_trigger.h"
#include "engine/pitch.h"
#include "engine/render_entries.h"
#include "engine/sample_access.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

// The target pitch of `note` on the voice's current sample, or false when that sample is not audible.
bool setTarget(TVoice& v0, int note, bool xm) {
    if (xm) {
        const int k = v0.Sample;
        if (!XMSampleIsAudible(v0.Instrument, k)) return false;
        const TXMSampleHeader& h = XMSampleHeaders[v0.Instrument][k];
        v0.TargetStep = PitchStep(h.Rate, h.FineTune, note, 49 - h.RelativeNote);
        return true;
    }
    if (SampleAudible[v0.Sample] != 1) return false;
    const TSampleHeader& h = SampleHeaders[v0.Sample];
    const s8 fine = InstrumentSlots[v0.Instrument][v0.Slot % NumSlots].FinePitch; // signed: 1/128 semitone
    v0.TargetStep = PitchStep(h.Rate, fine, note, h.BaseNote);
    return true;
}

bool currentSampleAudible(const TVoice& v0, bool xm) {
    if (InstrumentAudible[v0.Instrument] != 1) return false;
    return xm ? XMSampleIsAudible(v0.Instrument, v0.Sample) : SampleAudible[v0.Sample] == 1;
}

// An instrument in the cell resets the note's volume, panning and envelopes from the current sample.
void resetFromSample(TVoice& v0, bool xm) {
    if (xm) {
        if (!XMSampleIndexValid(v0.Instrument, v0.Sample)) return;
        const TXMSampleHeader& h = XMSampleHeaders[v0.Instrument][v0.Sample];
        v0.Volume = v0.NoteVolume = h.Volume * 512u;
        v0.Panning = h.Panning;
        v0.Polarity = 0;
    } else {
        const TSampleHeader& h = SampleHeaders[v0.Sample];
        v0.Volume = v0.NoteVolume = h.Volume;
        SetNativePanning(v0, h.Panning, 127);
    }
    ResetVoiceEnvelopes(v0);
    const TInstrument& ins = Instruments[v0.Instrument];
    if (ins.SynthFlags & SynthFilter) {
        v0.FilterFTarget = InstrumentFilterCoefs[v0.Instrument].F;
        v0.FilterQTarget = InstrumentFilterCoefs[v0.Instrument].Q;
    }
    // An ended note restarts, unless its sample was muted meanwhile.
    if (v0.Data == nullptr && currentSampleAudible(v0, xm)) {
        v0.Data = v0.SampleStart;
        v0.PositionInt = 0;
        v0.PositionFrac = 0;
    }
    v0.FilterAttack = ins.Attack;
    v0.FilterDecay = ins.Decay;
    v0.FadeOutSpeed = ins.FadeOut;
}

} // namespace

void TriggerPortaNote(TVoice& v0, const u8* cell) {
    const bool xm = ModuleMode == 1;
    const CellView c = ReadCell(cell, xm);
    const int note = c.note & 0x7F;
    const int cellInstrument = xm && c.instrument > MaxXMInstruments ? 0 : c.instrument;
    if (note == 0 && cellInstrument == 0) return;
    if (v0.Instrument == 0) {
        TriggerNote(v0, cell);
        return;
    }
    const u8 loading = LoadingInstrument.load(std::memory_order_relaxed);
    ClearFlag(v0, VoiceCut);
    if (note == NoteKeyOff) {
        v0.Note = NoteKeyOff;
        ReleaseKey(v0);
    } else if (note >= 1 && note <= 96) {
        if (v0.Instrument == loading) return;
        if (!setTarget(v0, note, xm)) return;
    }
    if (cellInstrument != 0 && v0.Instrument != loading) resetFromSample(v0, xm);
}

} // namespace qv2
