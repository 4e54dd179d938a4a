// Drum hits: a drum cell starts the drum track's sample at note C-4 with the cell's fine pitch and volume.
#include "core/audio_settings.h"
#include "core/play_state.h"
#include "engine/note_trigger.h"
#include "engine/pitch.h"
#include "engine/render_state.h"
#include "engine/sample_access.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr int DrumNote = 49; // C-4

} // namespace

void TriggerDrumStep(TVoice& v0, const TDrumCell& cell) {
    if ((cell.Trigger & 0x80) == 0 || (cell.Trigger & 0x1F) != PlayTick.load(std::memory_order_relaxed))
        return;
    const int d = RenderTrack % NumDrumTracks;
    if (Polyphony && v0.Data != nullptr) {
        CopyDrumVoiceToBackground(d);
        SetFlag(DrumVoices[d].Voices[1], VoiceCut); // the previous hit fades out over 64 samples
    }
    ClearFlag(v0, VoiceCut | VoiceKeyReleased | VoiceFading | VoiceBackwards);
    v0.RampLength = 0;
    if (InstrumentAudible[0] == 0) return; // drum hits count as instrument 0 for mute and solo

    v0.Note = static_cast<u8>(cell.Trigger & 0x1F);
    SilenceVoice(v0);
    v0.VibratoPos = 0;
    v0.TremoloPos = 0;
    v0.TremorCount = 0;
    v0.TremorState = 0;
    SetFlag(v0, VoiceNewNote);

    const u16 s = DrumSamples[d];
    if (s >= NumBankSamples || SampleAudible[s] != 1) return;
    v0.SlotVolume = cell.Volume;
    v0.Sample = static_cast<u8>(s);
    v0.Data = v0.SampleStart = BankSampleData(s);
    const TSampleHeader& h = SampleHeaders[s];
    const double step = (h.Flags & SmpBeatSync) ? BeatSyncStep(h.BeatLength)
                                                : PitchStep(h.Rate, cell.FinePitch, DrumNote, h.BaseNote);
    v0.NoteStep = v0.BaseStep = v0.TargetStep = step;
    SetVoiceStep(v0, step);
    v0.Volume = v0.NoteVolume = h.Volume;
    SetNativePanning(v0, h.Panning);
    v0.VolumeEnvPos = v0.PanningEnvPos = v0.PitchEnvPos = v0.FilterEnvPos = 0;
    v0.AutoVibratoDepth = 0;
    v0.AutoVibratoPos = 0;
    v0.FadeOutSpeed = 0;
    v0.FadeVolume = 0x8000;
}

} // namespace qv2
