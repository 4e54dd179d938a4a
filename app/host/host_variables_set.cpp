/*
 * Applies writes to the host's variables. Pattern and song writes first pass through Taken, a
 * zero-filled copy of at most 256 bytes, while the render group gets the caller's own pointer and
 * size, since one of its entries is a function address and its records are read whole or not at
 * all. Values are clamped or refused where a range applies, then whatever is derived from them is
 * refreshed. Pattern blocks and the playback state change under a GateGuard, and those two setters
 * do nothing on the render thread.
 */
#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/host/host_routines.h"
#include "app/host/host_variables.h"
#include "core/cp1252.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/render_gate.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_state.h"
#include "engine/render_audio.h"
#include "engine/render_entries.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

namespace {

// The bytes a set takes from the caller: min(size, 256), the rest zero.
struct Taken {
    // The zero fill gives short input a defined meaning: one byte of 5 reads as 5 through u16, and
    // a pattern record cut short has zero in its missing fields.
    std::uint8_t bytes[256] = {};
    std::size_t size = 0;

    Taken(const void* data, std::int32_t callerSize) {
        // A negative size becomes 0 and copies nothing; 1000 becomes 256.
        size = std::clamp<std::int32_t>(callerSize, 0, sizeof bytes);
        if (data != nullptr) std::memcpy(bytes, data, size);
    }
    // Low byte first whatever the machine: 0x34, 0x12 gives 0x1234.
    std::uint16_t u16() const { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }
};

template <class T>
T Clamp(std::uint16_t v, T lo, T hi) {
    // Compared as unsigned, then narrowed to T, which is lossless because the result lies between
    // lo and hi. For 1..256, 0 gives 1 and 300 gives 256.
    return static_cast<T>(std::clamp<unsigned>(v, lo, hi));
}

// The caller's rows copied into a block of the host's: the old block is freed after the swap, the caller's
// memory is never kept.
void SetPattern(std::uint32_t index, const Taken& t) {
    // The swap below is made under the render gate, so a call on the render thread itself is
    // turned away before anything is allocated.
    if (OnRenderThread()) return;
    TPatternInfo info{};
    std::memcpy(&info, t.bytes, sizeof info);
    const std::size_t p = index & 0xFF;
    const bool drum = (index & VarPatternDrum) != 0;
    const u16 rows = Clamp<u16>(info.Rows, 1, MaxRows);
    u8* block = nullptr;
    // Null Data takes the pattern's block away, except for song pattern 0, which gets a new block
    // so that a set never leaves it without one.
    if (info.Data != nullptr || (!drum && p == 0)) {
        block = drum ? reinterpret_cast<u8*>(AllocDrumPatternBlock()) : AllocPatternBlock();
        if (block == nullptr) return; // memory short: the pattern stays as it was
        const std::size_t rowBytes = drum ? DrumRowSize : PattRowSize;
        // The caller's memory must hold the clamped number of rows: Rows of 0 still copies one
        // row.
        if (info.Data != nullptr) std::memcpy(block, info.Data, rows * rowBytes);
    }
    void* old = nullptr;
    {
        // The block and its row count change together under the gate, so they always match.
        // Allocating, copying and freeing stay outside to keep the gate short.
        GateGuard gate;
        if (drum) {
            old = DrumPatternData[p];
            DrumPatternData[p] = reinterpret_cast<TDrumCell*>(block);
            DrumPatternRows[p] = rows;
        } else {
            old = PatternData[p];
            PatternData[p] = block;
            PatternRows[p] = rows;
        }
    }
    FreeSongBlock(old);
}

void SetTitle(const Taken& t) {
    const auto* text = reinterpret_cast<const char*>(t.bytes);
    // The text may fill all the bytes taken without a closing zero, so the search for its end
    // stops at t.size.
    const std::string_view utf8(text, strnlen(text, t.size));
    ModuleTitle.assign(Utf8ToCp1252(utf8));
}

void SetSong(std::uint32_t index, const Taken& t) {
    const std::uint16_t v = t.u16();
    switch (index) {
    case VarSongMode:
        // A mode other than 0 or 1 is ignored; the cursor is clamped either way.
        if (t.bytes[0] <= 1) ModuleMode = t.bytes[0];
        ClampCursorToLayout();
        return;
    case VarSongTitle: return SetTitle(t);
    case VarSongTracks:
        NumTracks = Clamp<u16>(v, 1, MaxSongTracks);
        ClampCursorToLayout();
        return;
    case VarSongLength: SongLength = Clamp<u16>(v, 1, 256); return;
    case VarSongRestart: RestartPosition = Clamp<u16>(v, 0, 255); return;
    // Replaces only as many leading bytes as were given: 10 bytes change the first 10 and the rest
    // of the list stays.
    case VarSongOrders: std::memcpy(OrderList, t.bytes, t.size); return;
    case VarSongTickLength:
        // A tick of 0 samples is refused. The order matters after that: the new length is stored
        // before UpdateSamplesPerTick runs, and the start tempo is remembered last.
        if (v == 0) return;
        SamplesPerTick44k.store(v);
        UpdateSamplesPerTick();
        RememberStartTempo();
        return;
    case VarSongLPB:
        if (v != 0) LPB.store(v);
        RememberStartTempo();
        return;
    case VarSongSpeed:
        if (v != 0) Speed.store(v);
        RememberStartTempo();
        return;
    default: return;
    }
}

// The align must agree with the other two: 2 bytes and 2 channels need 4. Samples of 3 bytes are
// refused.
bool ValidFormat(std::uint8_t bytes, std::uint8_t channels, std::uint8_t align) {
    return (bytes == 1 || bytes == 2 || bytes == 4) && (channels == 1 || channels == 2) &&
           align == bytes * channels;
}

inline constexpr std::uint32_t MinHostRate = 5000;
inline constexpr std::uint32_t MaxHostRate = 192000;

// With the output open only what leaves the buffers' shape alone changes.
void SetAudioOptions(const void* data) {
    TAudioOptions o;
    std::memcpy(&o, data, sizeof o);
    // A bad format refuses the whole record before any field is stored, even with the output open,
    // when the format would not be used.
    if (!ValidFormat(o.OutputBytesPerSample, o.OutputChannels, o.OutputBlockAlign)) return;
    Amplification = std::min<u8>(o.Amplification, MaxAmplification);
    MixingMethodIndex = o.MixingMethodIndex;
    Polyphony = o.Polyphony;
    TrackEffectsEnabled = o.TrackEffectsEnabled;
    RampingEnabled = o.RampingEnabled;
    if (!OutputIsOpen()) {
        OutputBytesPerSample = o.OutputBytesPerSample;
        OutputChannels = o.OutputChannels;
        OutputBlockAlign = o.OutputBlockAlign;
        const std::uint32_t asked = o.MixFreq;
        const std::uint32_t rate = std::clamp(asked, MinHostRate, MaxHostRate);
        // The tick is recalculated only when the clamped rate differs: a request for 1000 counts
        // as 5000.
        if (rate != MixFreq) {
            MixFreq = rate;
            UpdateSamplesPerTick();
        }
    }
    // Runs after the method index and any new format are stored, and also with the output open,
    // since the index may have changed alone.
    SelectMixingMethod();
}

bool ValidPlaybackState(const TPlaybackState& s) {
    // The product is taken in 64 bits so that a huge frame count can't wrap round and pass. It
    // uses the current OutputBlockAlign, so a caller changing the format must set the audio
    // options first: 1024 frames at 4 bytes need 4096 bytes.
    return s.WaveBufferCount >= 1 && s.WaveBufferCount <= MaxWaveBuffers &&
           s.OutputBufferIndex < MaxWaveBuffers && s.PlayState <= PlayExport &&
           (s.FilterLength == 12 || s.FilterLength == 48) &&
           static_cast<std::uint64_t>(s.BufferFrames) * OutputBlockAlign <= s.WaveBufferBytes;
}

// The render state an export drives. SoundEnabled stays the output's own: it says whether a device is open.
void SetPlaybackState(const void* data) {
    if (OutputIsOpen() || OnRenderThread()) return;
    TPlaybackState s;
    std::memcpy(&s, data, sizeof s);
    if (!ValidPlaybackState(s)) return;
    {
        GateGuard gate;
        WaveBufferBytes = s.WaveBufferBytes;
        RingBytes = s.RingBytes;
        WaveBufferCount = s.WaveBufferCount;
        BufferFrames.store(s.BufferFrames);
        PlayPosition.store(static_cast<u16>(s.PlayPosition));
        // Only the addresses are stored; the memory stays the caller's and must remain valid while
        // rendering uses it.
        std::memcpy(WaveBufferPtrs, s.WaveBufferPtrs, sizeof WaveBufferPtrs);
        FramesDone = s.FramesDone;
        OutputBufferIndex = s.OutputBufferIndex;
        PlayState.store(s.PlayState);
        FilterLength = s.FilterLength;
    }
    // Comes after the new FilterLength is stored, and before the tracks' effects are recalculated.
    FxInitFirWindow();
    // Tracks from MaxSongTracks up are recalculated only with drums enabled in mode 0.
    const bool drums = DrumsEnabled != 0 && ModuleMode == 0;
    for (int track = 0; track < NumMixTracks; ++track)
        if (track < MaxSongTracks || drums) RecalcTrackEffect(static_cast<u32>(track), -1);
}

// A record is read only when the caller's Size holds it whole: never past the caller's bytes, and a record
// cut short is ignored like any other that does not hold together.
void SetRender(std::uint32_t index, const void* data, std::int32_t size) {
    if (index == VarRenderPostMixHook) {
        // Here data is the function itself, not the address of a value, so size is ignored and
        // null is stored too. That is why this comes before the null test, and why SetHostVariable
        // passes this group on before its own.
        PostMixHook.store(reinterpret_cast<TPostMixProc>(const_cast<void*>(data)));
        return;
    }
    if (data == nullptr || size < 0) return;
    const auto bytes = static_cast<std::size_t>(size);
    if (index == VarRenderAudioOptions && bytes >= sizeof(TAudioOptions)) SetAudioOptions(data);
    if (index == VarRenderPlaybackState && bytes >= sizeof(TPlaybackState)) SetPlaybackState(data);
}

} // namespace

void SetHostVariable(std::uint32_t group, std::uint32_t index, const void* data, std::int32_t size) {
    if (group == VarGroupRender) return SetRender(index, data, size);
    if (data == nullptr) return;
    const Taken t(data, size);
    if (group == VarGroupPattern) SetPattern(index, t);
    if (group == VarGroupSong) SetSong(index, t);
}

} // namespace qv2
