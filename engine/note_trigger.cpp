// Note starts from pattern cells and live notes: the pitch, volume, panning and envelope state of voice 0 of
// the track, and the preview voice.
#include "engine/note_trigger.h"
#include "core/audio_settings.h"
#include "engine/cell_rules.h"
#include "engine/pitch.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/sample_access.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

inline bool xmMode() {
    return ModuleMode == 1;
}

u8 loadingInstrument() {
    return LoadingInstrument.load(std::memory_order_relaxed);
}

// A cell's volume column as a native set-volume value ($10..$90), or -1.
int nativeSetVolume(u8 v) {
    return v >= 0x10 && v <= 0x90 ? (v - 0x10) * 256 : -1;
}

void setSteps(TVoice& v, double step) {
    v.NoteStep = v.BaseStep = v.TargetStep = step;
    SetVoiceStep(v, step);
}

double nativeStep(const TSampleHeader& h, int fine, int note) {
    if (h.Flags & SmpBeatSync) return BeatSyncStep(h.BeatLength);
    return PitchStep(h.Rate, fine, note, h.BaseNote);
}

// Note 1..96 of a native instrument: the slot its note map names and that slot's sample.
bool startNative(TVoice& v0, int note, int instrument) {
    const TInstrument& ins = Instruments[instrument];
    v0.NewNoteAction = ins.NewNoteAction;
    v0.SynthFlags = ins.SynthFlags;
    v0.Generator = ins.Generator;
    v0.FilterType = ins.FilterType;
    const u8 slot = ins.NoteMap[note - 1];
    if (slot >= NumSlots) return false;
    v0.Slot = slot;
    const TInstrumentSlot& s = InstrumentSlots[instrument][slot];
    if (SampleAudible[s.Sample] != 1) return false;
    v0.SlotVolume = s.Volume;
    v0.Sample = s.Sample;
    v0.Data = v0.SampleStart = BankSampleData(s.Sample);
    setSteps(v0, nativeStep(SampleHeaders[s.Sample], s.FinePitch, note));
    return true;
}

// Note 1..96 of an XM instrument: the sample slot its note map names.
bool startXM(TVoice& v0, int note, int instrument, const CellView& c) {
    v0.NewNoteAction = 0;
    v0.SynthFlags = 0;
    v0.Generator = 0;
    v0.FilterType = 0;
    const u8 k = Instruments[instrument].NoteMap[note - 1];
    if (!XMSampleIsAudible(instrument, k)) {
        v0.SampleStart = nullptr; // a restart must not play the previous instrument's data under this one
        return false;
    }
    v0.Sample = k;
    v0.Data = v0.SampleStart = XMSampleDataOf(instrument, k);
    const TXMSampleHeader& h = XMSampleHeaders[instrument][k];
    const int fine = XMFineTuneOverride(c).value_or(h.FineTune);
    setSteps(v0, PitchStep(h.Rate, fine, note, 49 - h.RelativeNote));
    return true;
}

// Volume and panning of a note or instrument-only row that names an instrument.
void takeNoteVolume(TVoice& v0, int instrument, const CellView& c) {
    v0.Instrument = static_cast<u8>(instrument);
    if (!xmMode()) {
        const TSampleHeader& h = SampleHeaders[v0.Sample];
        const int set = nativeSetVolume(c.volume);
        v0.Volume = v0.NoteVolume = set >= 0 ? static_cast<u32>(set) : h.Volume;
        SetNativePanning(v0, h.Panning);
        return;
    }
    const int k = v0.Sample & (XMSamplesPerInstrument - 1);
    // The voice now plays the named instrument's sample slot, whose header the mixer reads: its data and the
    // data restarts take follow it, without restarting. An ended note stays silent, and so does a muted
    // sample, which nothing may restart either.
    const bool audible = InstrumentAudible[instrument] == 1 && XMSampleIsAudible(instrument, k);
    v0.SampleStart = audible ? XMSampleDataOf(instrument, k) : nullptr;
    if (v0.Data != nullptr) v0.Data = v0.SampleStart;
    const TXMSampleHeader& h = XMSampleHeaders[instrument][k];
    const bool set = c.volume >= 0x10 && c.volume < 0x50;
    v0.Volume = v0.NoteVolume = set ? (c.volume - 0x10) * 512u : h.Volume * 512u;
    v0.Panning = h.Panning;
    v0.Polarity = 0;
}

// The tail of a note start that names an instrument.
void finishNote(TVoice& v) {
    if (v.Surround & 1) v.Polarity = static_cast<u8>(v.Polarity | 1);
    ResetVoiceEnvelopes(v);
    if (v.Instrument == 0) return;
    const TInstrument& ins = Instruments[v.Instrument];
    if (ins.SynthFlags & SynthFilter) {
        v.FilterFTarget = InstrumentFilterCoefs[v.Instrument].F;
        v.FilterQTarget = InstrumentFilterCoefs[v.Instrument].Q;
        v.FilterAttack = ins.Attack;
        v.FilterDecay = ins.Decay;
    }
    v.FadeOutSpeed = ins.FadeOut;
}

// Note 255: the preview sample (bank entry 256, native header in both modes) on voice 3, at its own rate.
void triggerPreview(const CellView& c) {
    if (RenderTrack >= MaxSongTracks) return;
    TVoice& p = TrackVoices[RenderTrack].Voices[PreviewVoice];
    ClearFlag(p, VoiceCut | VoiceFading);
    p.IsPreview = 1;
    StartVoice(p);
    const TSampleHeader& h = SampleHeaders[PreviewSample];
    p.Note = h.BaseNote;
    p.Data = p.SampleStart = BankSampleData(PreviewSample);
    setSteps(p, nativeStep(h, 0, h.BaseNote));
    p.SlotVolume = 128;
    p.Instrument = 0;
    p.NewNoteAction = 0;
    p.SynthFlags = 0;
    p.Generator = 0;
    p.FilterType = 0;
    const int set = nativeSetVolume(c.volume);
    p.Volume = p.NoteVolume = set >= 0 ? static_cast<u32>(set) : h.Volume;
    SetNativePanning(p, h.Panning);
    finishNote(p);
    p.FadeOutSpeed = 0;
}

} // namespace

void StartVoice(TVoice& v) {
    ClearFlag(v, VoiceShortRamp | VoiceBackwards);
    SetFlag(v, VoiceNewNote);
    SilenceVoice(v);
    v.VibratoPos = static_cast<u16>(v.VibratoPos & 0xFF00);
    v.TremoloPos = static_cast<u16>(v.TremoloPos & 0xFF00);
    v.TremorCount = 0;
    v.TremorState = 0;
}

void ResetVoiceEnvelopes(TVoice& v) {
    v.FadeVolume = 0x8000;
    v.VolumeEnvPos = v.PanningEnvPos = v.PitchEnvPos = v.FilterEnvPos = 0;
    ClearFlag(v, VoiceKeyReleased);
    v.AutoVibratoDepth = 0;
    v.AutoVibratoPos = 0;
}

void ReleaseKey(TVoice& v) {
    if (!VolumeEnvelopeOn(v.Instrument)) SetFlag(v, VoiceCut);
    SetFlag(v, VoiceKeyReleased);
    if (xmMode()) SetFlag(v, VoiceFading);
}

void TriggerNote(TVoice& v0, const u8* cell) {
    const bool xm = xmMode();
    const CellView c = ReadCell(cell, xm);
    v0.IsPreview = 0;
    if (c.note == PreviewNote) {
        triggerPreview(c);
        return;
    }
    const int note = c.note & 0x7F;
    // XM songs hold 128 instruments: a larger number in a cell names none.
    const int cellInstrument = xm && c.instrument > MaxXMInstruments ? 0 : c.instrument;
    if (note == 0 && cellInstrument == 0) return;
    const int instrument = cellInstrument != 0 ? cellInstrument : v0.Instrument;
    if (instrument == 0) return;
    const bool isNote = note >= 1 && note <= 96;

    if (Polyphony && isNote && RenderTrack < MaxSongTracks)
        ApplyNewNoteActions(RenderTrack, note, instrument, cellInstrument);
    if (note != NoteKeyOff) {
        ClearFlag(v0, VoiceCut | VoiceKeyReleased | VoiceFading);
        SetFlag(v0, VoiceShortRamp);
        v0.RampLength = 0;
    }
    if (note == NoteKeyOff) {
        v0.Note = NoteKeyOff;
        ReleaseKey(v0);
        return;
    }
    if (isNote) {
        v0.Note = static_cast<u8>(note);
        if (instrument == loadingInstrument() || InstrumentAudible[instrument] == 0) return;
        if (xm && instrument > MaxXMInstruments) return;
        v0.Instrument = static_cast<u8>(instrument);
        StartVoice(v0);
        if (!(xm ? startXM(v0, note, instrument, c) : startNative(v0, note, instrument))) return;
    }
    // Volume, panning and envelopes restart only when the cell names the instrument.
    if (cellInstrument == 0 || cellInstrument == loadingInstrument()) return;
    takeNoteVolume(v0, cellInstrument, c);
    finishNote(v0);
}

} // namespace qv2
