/*
 * Mixes one voice of a track into the ring for the current chunk. MixVoice turns the voice's
 * sample header into a bounded shape, runs VoiceTickWork when TickStarted is set, picks a routine
 * from the format and the step, and calls it through a TMixCall. The tick work has to precede that
 * pick so that any step change it makes counts. Voices of one track share TrackBufferWritten,
 * which tells a voice whether an earlier one has already put frames in the region.
 */
#include "engine/mix_voice.h"

#include <algorithm>
#include <cstring>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/auto_vibrato.h"
#include "engine/render_state.h"
#include "engine/sample_access.h"
#include "engine/voice_gains.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

u8 rowCountdown(int track) {
    return track < MaxSongTracks ? TrackVoices[track].RowCountdown
                                 : DrumVoices[(track - FirstDrumTrack) % NumDrumTracks].RowCountdown;
}

struct HeaderFields {
    u32 frames, size, loopStart, loopEnd;
    u8 bytesPerSample, channels, loopType;
};

// Preview and drum voices read the bank headers in both modes, and so do the other voices outside
// XM mode. In XM mode the index test comes before the table read, so a bad instrument or slot
// fails with h untouched.
bool headerOf(const TVoice& v, bool drumVoice, HeaderFields& h) {
    if (v.IsPreview != 0 || drumVoice || ModuleMode != 1) {
        const TSampleHeader& s = SampleHeaders[v.IsPreview != 0 ? PreviewSample : v.Sample];
        h = {s.Frames, s.Size, s.LoopStart, s.LoopEnd, s.BytesPerSample, s.Channels, s.LoopType};
        return true;
    }
    if (!XMSampleIndexValid(v.Instrument, v.Sample)) return false;
    const TXMSampleHeader& s = XMSampleHeaders[v.Instrument][v.Sample];
    h = {s.Frames, s.Size, s.LoopStart, s.LoopEnd, s.BytesPerSample, s.Channels, s.LoopType};
    return true;
}

// A step of exactly one does not count: StepInt 1 needs a nonzero StepFrac.
bool stepAboveOne(const TVoice& v) {
    return v.StepInt > 1 || (v.StepInt == 1 && v.StepFrac != 0);
}

} // namespace

bool GetVoiceSampleShape(const TVoice& v, bool drumVoice, VoiceSampleShape& shape) {
    HeaderFields h{};
    if (!headerOf(v, drumVoice, h)) return false;
    if (h.bytesPerSample < 1 || h.bytesPerSample > 2 || h.channels < 1 || h.channels > 2) return false;
    // 16-bit mono gives (2 - 1) * 2 + 0 = 2. MixVoice adds 4 for a step above one, which makes it
    // entry 6 of the routine table.
    shape.routine = (h.bytesPerSample - 1u) * 2u + (h.channels - 1u);
    // Never beyond the data the block holds.
    shape.length = std::min<u32>(h.frames, h.size / (h.bytesPerSample * h.channels));
    // A header of 300 frames with 1000 bytes of 16-bit stereo has length 1000 / 4 = 250, and its
    // loop from 100 to 400 becomes 100 to 250. A loop that starts at or past the length, or whose
    // bounds are equal, is dropped, and the range is then the whole sample.
    if ((h.loopType == 1 || h.loopType == 2) && h.loopStart < shape.length && h.loopStart != h.loopEnd) {
        shape.loopMode = h.loopType;
        shape.loopEnd = std::min(h.loopEnd, shape.length);
        shape.loopStart = std::min(h.loopStart, shape.loopEnd);
    } else {
        shape.loopMode = 0;
        shape.loopStart = 0;
        shape.loopEnd = shape.length;
    }
    return true;
}

void VoiceTickWork(TVoice& v, int voiceIndex, int track) {
    const bool nativeMode = ModuleMode != 1;
    ApplyAutoVibrato(v, track, voiceIndex);

    const int ins = v.Instrument;
    // A position past the table's end stays on the last entry; -1 stands for an envelope that is
    // off, here and for volEnv below.
    const int panEnv = PanningEnvelopeOn(ins)
                           ? PanningEnvelopeTables[ins][std::min<int>(v.PanningEnvPos, EnvelopeTicks - 1)]
                           : -1;
    const int pan = PanValue(v.Panning, panEnv);
    const u32 volume =
        MixVolume(v, nativeMode, TrackSettings[MasterTrack].Volume, TrackSettings[track].Volume);
    const int volEnv = VolumeEnvelopeOn(ins)
                           ? VolumeEnvelopeTables[ins][std::min<int>(v.VolumeEnvPos, EnvelopeTicks - 1)]
                           : -1;
    const GainPair target = TargetGains(volume, pan, volEnv, v.FadeVolume, v.Polarity);

    // The look-ahead means nothing while stopped: a paused song must not fade live notes.
    const bool fadeAhead =
        rowCountdown(track) == 1 && PlayState.load(std::memory_order_relaxed) != PlayStopped;
    const RampContext ctx{SamplesPerTick.load(std::memory_order_relaxed), fadeAhead,
                          v.IsPreview == 0 && (Polyphony == 0 || voiceIndex == PreviewVoice),
                          RampingEnabled != 0};
    SetupVolumeRamp(v, target, ctx);
}

bool MixVoice(TVoice& v, int voiceIndex, const VoiceMixTarget& target, const TMixRoutine* routines) {
    // Generator voices belong to a generator table that nothing fills: they stay silent.
    if ((v.SynthFlags & SynthGenerator) != 0 && v.Generator != 255) return false;
    VoiceSampleShape shape{};
    if (!GetVoiceSampleShape(v, target.track >= FirstDrumTrack, shape)) return false;
    if (TickStarted) VoiceTickWork(v, voiceIndex, target.track);

    const TMixRoutine routine = routines[shape.routine + (stepAboveOne(v) ? 4u : 0u)];
    if (routine == nullptr) return false;
    const bool hadData = TrackBufferWritten[target.track] != 0;
    TMixCall call{};
    call.TrackPos = target.region;
    call.OutputPos = target.output;
    call.Frames = target.frames;
    call.LoopStart = shape.loopStart;
    call.LoopEnd = shape.loopEnd;
    call.LoopMode = shape.loopMode;
    call.Length = shape.length;
    call.AddToOutput = target.addToOutput ? 1 : 0;
    call.TrackHasData = hadData ? 1 : 0;
    routine(&v, &call);

    if (!hadData) {
        // The first writer stored its frames; the ones after the sample's end must not keep old data.
        const u32 rest = std::min(u32{call.Frames}, target.frames);
        // The routine leaves in call.Frames the count it did not produce. With 512 frames asked
        // for and 100 left, clearing starts at frame 412 and covers 100 * 2 * 4 = 800 bytes.
        if (rest != 0) std::memset(target.region + 2 * (target.frames - rest), 0, rest * 2 * sizeof(s32));
        TrackBufferWritten[target.track] = 1;
    }
    // A cut voice keeps its data while a ramp is still running, so that the fade can finish in
    // later chunks.
    if (HasFlag(v, VoiceCut) && v.RampLength == 0) v.Data = nullptr;
    return true;
}

} // namespace qv2
