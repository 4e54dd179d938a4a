#include "engine/render_chunk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/envelope_step.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix_buffers.h"
#include "engine/mix_voice.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr u32 PeakStride = 32;

bool mixesDrums() {
    return ModuleMode != 1 && MixBufferLayout.drums;
}

s32* ringRegion(int track) {
    return TrackBuffers[track] + u64{TrackEffectRingPos[track]} * 2;
}

void clearFrames(s32* frames, u32 count) {
    std::memset(frames, 0, u64{count} * 2 * sizeof(s32));
}

// A track's region that stays silent this chunk: cleared, unless nothing was written into it and its whole
// ring already holds zeros (a silent track then costs no memory traffic). Counted toward the silent frames.
void silenceRegion(int track, s32* region, u32 frames) {
    u32& silent = TrackRingSilentFrames[track];
    const u32 length = TrackEffectRingLength[track];
    if (TrackBufferWritten[track] || silent < length) clearFrames(region, frames);
    silent = std::min(silent + frames, length);
}

// Where a track's mix goes: a higher present track of its own group, or else the master.
int outputTrack(int track) {
    if (ModuleMode == 1) return MasterTrack;
    const int out = TrackSettings[track].Output;
    if (out <= track || out >= NumMixTracks || !MixTrackPresent(out)) return MasterTrack;
    // Within its group only: song tracks into song tracks, drum tracks into drum tracks.
    const bool valid = track < FirstDrumTrack ? out < MixBufferLayout.songTracks : MixBufferLayout.drums;
    return valid ? out : MasterTrack;
}

// Everything the chunk of one track needs.
struct TrackChunk {
    int track;
    s32* region;
    int outTrack;
    s32* output;
    u32 frames;

    // The output region of a higher track is cleared by the first one to write into it in this chunk.
    void prepareOutput() const {
        if (outTrack == MasterTrack || TrackBufferWritten[outTrack]) return;
        clearFrames(output, frames);
        TrackBufferWritten[outTrack] = 1;
    }
    void addRegionToOutput() const {
        prepareOutput();
        const u64 n = u64{frames} * 2;
        for (u64 i = 0; i < n; ++i)
            output[i] = static_cast<s32>(static_cast<u32>(output[i]) + static_cast<u32>(region[i]));
    }
};

bool filterRuns(int track, u8& type) {
    if (ModuleMode == 1 || track >= FirstDrumTrack) return false;
    const TVoice& v0 = TrackVoices[track].Voices[0];
    if (v0.Instrument == 0 || (v0.SynthFlags & SynthFilter) == 0 || v0.FilterType >= NumFilterTypes)
        return false;
    type = v0.FilterType;
    return FilterProcs[type] != nullptr;
}

// A state of zeros skips the filter even while a ramp waits; a state at rest only without one; a negligible
// state moves its ramp on without filtering.
bool filterIdle(int track, u8 type, u32 frames) {
    const TVoice& v0 = TrackVoices[track].Voices[0];
    const bool zeros = v0.FilterLowLeft == 0.0 && v0.FilterLowRight == 0.0 && v0.FilterBandLeft == 0.0 &&
                       v0.FilterBandRight == 0.0;
    return type <= 1 && (zeros || FilterAtRest(static_cast<u32>(track)) ||
                         FilterPassSilence(static_cast<u32>(track), frames));
}

u8 trackEffectSlot(int track) {
    if (ModuleMode == 1 || !TrackEffectsEnabled || !MixBufferLayout.effectRing[track]) return 0;
    const u8 slot = TrackEffectSlotForRender(track);
    return slot < NumEffectSlots && TrackEffectProcs[slot] != nullptr ? slot : u8{0};
}

void advanceRing(int track, u32 frames) {
    u32& pos = TrackEffectRingPos[track];
    pos += frames;
    if (pos >= TrackEffectRingLength[track]) pos = 0;
}

// Mixes a track's voices; true when any was mixed.
bool mixVoices(const TrackChunk& c, bool addToOutput, const TMixRoutine* routines) {
    const bool songTrack = c.track < FirstDrumTrack;
    TVoice* voices = songTrack ? TrackVoices[c.track].Voices : DrumVoices[c.track - FirstDrumTrack].Voices;
    const int count = songTrack ? VoicesPerTrack : VoicesPerDrumTrack;
    const VoiceMixTarget target{c.track, c.region, c.output, c.frames, addToOutput};
    bool mixed = false;
    for (int i = 0; i < count; ++i) {
        TVoice& v = voices[i];
        const bool preview = songTrack && i == PreviewVoice && v.IsPreview != 0;
        if (i > 0 && !Polyphony && !preview) continue; // the preview voice always sounds
        if (v.Data == nullptr || (songTrack && !preview && v.Instrument == 0)) continue;
        if (addToOutput) c.prepareOutput();
        if (!MixVoice(v, i, target, routines)) continue;
        mixed = true;
        if (songTrack && TickStarted && v.Instrument != 0) AdvanceVoiceEnvelopes(v);
    }
    return mixed;
}

void mixTrack(int track, const TMixRoutine* routines, s32* master) {
    RenderTrack = static_cast<u16>(track);
    const u32 frames = ChunkFrames;
    s32* region = ringRegion(track);
    if (!TrackAudible[track]) {
        silenceRegion(track, region, frames);
        advanceRing(track, frames);
        return;
    }
    const int out = outputTrack(track);
    const TrackChunk c{track, region, out, out == MasterTrack ? master : ringRegion(out), frames};
    const u8 effectSlot = trackEffectSlot(track);
    const bool passThrough = effectSlot == 0 || (TrackSettings[track].EffectFlags & 1) != 0;
    u8 filterType = 0;
    const bool filtered = filterRuns(track, filterType);
    // One rule for the whole track: the voices add into the output while they mix, unless the filter runs,
    // which then passes the filtered track on.
    const bool addWhileMixing = passThrough && !filtered;

    // Input routed in by lower tracks: passed on raw here, or through the filter with the voices.
    const bool hadInput = TrackBufferWritten[track] != 0;
    if (hadInput && addWhileMixing) c.addRegionToOutput();
    const bool mixed = mixVoices(c, addWhileMixing, routines);
    if (!TrackBufferWritten[track]) {
        silenceRegion(track, region, frames);
        TrackBufferWritten[track] = 1;
    }
    const bool filterRuns = filtered && (mixed || hadInput || !filterIdle(track, filterType, frames));
    if (filterRuns) {
        if (passThrough) c.prepareOutput();
        FilterProcs[filterType](static_cast<u32>(track), passThrough ? 1 : 0, frames, region, c.output);
    }
    if (effectSlot != 0) {
        c.prepareOutput();
        TrackEffectProcs[effectSlot](static_cast<u32>(track), frames, TrackEffectRingPos[track], region,
                                     c.output);
    }
    if (!mixed && !hadInput && !filterRuns && effectSlot == 0) {
        RaiseTrackPeakTo(track, 0); // the region is silent
    } else {
        TrackRingSilentFrames[track] = 0; // a filter or an effect may write anywhere in the ring
        RaiseTrackPeak(track, region, frames, 0);
    }
    advanceRing(track, frames);
}

} // namespace

void RaiseTrackPeak(int peakIndex, const s32* frames, u32 count, int channel) {
    if (count == 0) return;
    // Four running maxima, so that each comparison need not wait for the one before.
    s32 peak[4] = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    u32 i = 0;
    for (; i + 3 * PeakStride < count; i += 4 * PeakStride)
        for (u32 k = 0; k < 4; ++k)
            peak[k] = std::max(peak[k], frames[u64{i + k * PeakStride} * 2 + channel]);
    for (; i < count; i += PeakStride) peak[0] = std::max(peak[0], frames[u64{i} * 2 + channel]);
    RaiseTrackPeakTo(peakIndex, std::max(std::max(peak[0], peak[1]), std::max(peak[2], peak[3])));
}

void RaiseTrackPeakTo(int peakIndex, s32 peak) {
    std::atomic<s32>& stored = TrackPeaks[peakIndex];
    s32 current = stored.load(std::memory_order_relaxed);
    while (peak > current && !stored.compare_exchange_weak(current, peak, std::memory_order_relaxed)) {
    }
}

u32 NextChunkFrames(u32 callFramesLeft) {
    u32 frames = std::min<u32>(
        callFramesLeft, static_cast<u32>(std::max<s32>(TickFramesLeft.load(std::memory_order_relaxed), 1)));
    auto limit = [&](int t) {
        if (!MixTrackPresent(t)) return;
        TrackScopePos[t].store(TrackEffectRingPos[t], std::memory_order_relaxed);
        frames = std::min(frames, TrackEffectRingLength[t] - TrackEffectRingPos[t]);
    };
    for (int t = 0; t < MixBufferLayout.songTracks; ++t) limit(t);
    if (mixesDrums())
        for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t) limit(t);
    return frames;
}

void MixChunk(const TMixRoutine* routines, s32* master) {
    std::memset(TrackBufferWritten, 0, sizeof TrackBufferWritten);
    if (mixesDrums())
        for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t)
            if (MixTrackPresent(t)) mixTrack(t, routines, master);
    for (int t = 0; t < MixBufferLayout.songTracks; ++t)
        if (MixTrackPresent(t)) mixTrack(t, routines, master);
}

} // namespace qv2
