#include "engine/render_audio.h"

#include <algorithm>
#include <cstring>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/play_state.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "engine/auto_vibrato.h"
#include "engine/denormals.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/notices.h"
#include "engine/output_convert.h"
#include "engine/render_chunk.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/render_tick.h"
#include "engine/track_fx/track_effects.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr s32 OverloadMarginMs = 10;
constexpr s32 MaxOverloadCredit = 3;

thread_local bool InRender = false;

class RenderScope {
public:
    RenderScope() { InRender = true; }
    ~RenderScope() { InRender = false; }
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;
};

void stopPlayback() {
    PlayState.store(PlayStopped, std::memory_order_release);
    PostNotice(NoticeKind::PlaybackStopped);
}

// Three renders finished late, net of early ones, stop playback (live play only, when the option is on).
void overloadGuard() {
    const u8 state = PlayState.load(relaxed);
    if (state < PlaySong || state > PlayRangeLoop || Options[OptStopOnOverload] == 0) return;
    const auto late = static_cast<s32>(clock().tickCount() - RenderDeadline.load(relaxed));
    s32 credit = OverloadCredit.load(relaxed);
    if (late <= -OverloadMarginMs) {
        OverloadCredit.store(std::min(credit + 1, MaxOverloadCredit), relaxed);
    } else if (late >= OverloadMarginMs) {
        if (--credit <= 0) {
            credit = MaxOverloadCredit;
            stopPlayback();
            ClearVoiceRecords();
        }
        OverloadCredit.store(credit, relaxed);
    }
}

// Renders one piece of at most a master buffer: the chunks, then the conversion. False once an export ended.
bool renderPiece(u32 pieceStart, u32 piece, bool running, const TMixRoutine* routines, u8* out) {
    std::memset(MasterBuffer, 0, u64{piece} * 2 * sizeof(s32));
    const u32 pieceEnd = pieceStart + piece;
    while (running && FramesDone < pieceEnd) {
        TickStarted = 0;
        if (TickFramesLeft.load(relaxed) <= 0 && !StartTick()) {
            running = false;
            break;
        }
        ChunkFrames = NextChunkFrames(pieceEnd - FramesDone);
        MixChunk(routines, MasterBuffer + u64{FramesDone - pieceStart} * 2);
        FramesPlayed.fetch_add(ChunkFrames, relaxed);
        FramesDone += ChunkFrames;
        TickFramesLeft.fetch_sub(static_cast<s32>(ChunkFrames), relaxed);
    }
    if (out != nullptr) {
        if (TPostMixProc hook = PostMixHook.load(std::memory_order_acquire)) hook(MasterBuffer, piece);
        const OutputFormat format = CurrentOutputFormat();
        const u64 frameBytes = u64{format.bytesPerSample} * format.channels;
        AddClipCount(ConvertOutput(MasterBuffer, piece, out + pieceStart * frameBytes, format));
    }
    RaiseTrackPeak(MasterTrack, MasterBuffer, piece, 0);
    RaiseTrackPeak(MasterTrack + 1, MasterBuffer, piece, 1);
    FramesDone = pieceEnd; // after an export's end the rest stays silent
    return running;
}

void renderCall() {
    const u32 total = BufferFrames.load(relaxed);
    RefreshFilterCoefsForRate(); // the output rate may have changed since the last render (options, export)
    RenderDeadline.store(
        clock().tickCount() + static_cast<u32>(u64{total} * 1000 / std::max<u32>(MixFreq, 1)), relaxed);
    // One method for the whole call, whatever the options dialog does meanwhile.
    const TMixRoutine* routines = LoadActiveMixRoutines();
    u8* out = WaveBufferPtrs[OutputBufferIndex % MaxWaveBuffers];
    FramesDone = 0;
    bool running = true;
    // A call may ask for more than the master buffer holds: it renders in pieces, with the same result.
    while (FramesDone < total) {
        const u32 piece = std::min(total - FramesDone, FramesPerBuffer);
        running = renderPiece(FramesDone, piece, running, routines, out);
    }
    PeaksReady.store(1, std::memory_order_release);
    overloadGuard();
}

} // namespace

bool OnRenderThread() {
    return InRender;
}

void ClearVoiceRecords() {
    std::memset(static_cast<void*>(TrackVoices), 0, sizeof TrackVoices);
    std::memset(static_cast<void*>(DrumVoices), 0, sizeof DrumVoices);
    ForgetAutoVibrato();
    ClearTrackEffectLfos(); // the LFOs restart from phase 0 after every stop
}

void RenderAudio() {
    // The open output renders; with the output closed only an export does: the export play state, set by an
    // export format's procedure through the host interface, which leaves SoundEnabled to the device.
    if (SoundEnabled.load(std::memory_order_acquire) != 1 &&
        PlayState.load(std::memory_order_acquire) != PlayExport)
        return;
    if (RenderBusy.exchange(1, std::memory_order_acq_rel) != 0) {
        // Another render is still running (a late timer period): playback stops, the buffer stays untouched.
        stopPlayback();
        return;
    }
    {
        RenderScope scope;
        GateGuard gate;
        FlushDenormals flush;
        if (MasterBuffer != nullptr && FramesPerBuffer != 0) renderCall();
    }
    RenderBusy.store(0, std::memory_order_release);
}

} // namespace qv2
