/*
 * Answers reads of the host's variables. GetHostVariable wraps the caller's buffer and size in a
 * Reply, picks the group, and a helper writes one number, text or record through it. Records are
 * filled from the program's globals at the moment of the call; the pattern and table records carry
 * addresses of live data instead of copies. An unknown group or index leaves the buffer untouched.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/extensions/extension_host.h"
#include "app/host/host_interface.h"
#include "app/host/host_variables.h"
#include "core/cp1252.h"
#include "core/export_settings.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "engine/mix_buffers.h"
#include "engine/output/output_state.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"
#include "engine/voices.h"
#include "formats/io/utf8_cut.h"
#include "platform/dynamic_library.h"

namespace qv2 {

namespace {

// Built only once GetHostVariable has refused a null buffer and a size of 0 or less, so the
// methods don't test for either.
struct Reply {
    void* buffer;
    std::size_t size; // > 0

    // A value or record: min(size, its size) bytes, never more than the caller said its buffer holds.
    template <class T>
    void value(const T& v) const {
        // A larger buffer keeps its old content past the value: a u16 written for a caller with 4
        // bytes changes the first 2. A smaller one gets the leading bytes of the value.
        std::memcpy(buffer, &v, std::min(size, sizeof v));
    }
    void u16(unsigned v) const { value(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) const { value(v); }
    // At most `size` bytes of UTF-8 (never half a character) and a zero.
    void text(std::string_view utf8) const {
        const std::string_view cut = Utf8Prefix(utf8, size);
        std::memcpy(buffer, cut.data(), cut.size());
        static_cast<char*>(buffer)[cut.size()] = '\0';
    }
};

// The low byte of the index is the pattern number, 0..255. Data is the address of the rows in use,
// or null for a pattern without a block, and goes stale once SetPattern swaps that block.
void PatternInfo(const Reply& r, std::uint32_t index) {
    const std::size_t p = index & 0xFF;
    TPatternInfo info{};
    if (index & VarPatternDrum) {
        info.Rows = DrumPatternRows[p];
        info.Data = reinterpret_cast<std::uint8_t*>(DrumPatternData[p]);
    } else {
        info.Rows = PatternRows[p];
        info.Data = PatternData[p];
    }
    r.value(info);
}

void Song(const Reply& r, std::uint32_t index) {
    switch (index) {
    case VarSongMode: return r.u16(ModuleMode);
    // The title is kept in code page 1252, so the reply can be longer than the stored text: an é
    // is one byte there and two in UTF-8.
    case VarSongTitle: return r.text(Cp1252ToUtf8(ModuleTitle.view()));
    case VarSongTracks: return r.u16(NumTracks);
    case VarSongLength: return r.u16(SongLength);
    case VarSongRestart: return r.u16(RestartPosition);
    case VarSongOrders: return r.value(OrderList);
    // Only the low 16 bits go out: 70000 samples would read as 4464.
    case VarSongTickLength: return r.u16(SamplesPerTick44k.load() & 0xFFFF);
    case VarSongLPB: return r.u16(LPB.load());
    case VarSongSpeed: return r.u16(Speed.load());
    case VarSongPlayState: return r.u16(PlayState.load());
    case VarSongMixFreq: return r.u32(MixFreq);
    default: return;
    }
}

// The record holds addresses, so a caller reading through them sees later changes without asking
// again. SavedEffectParams goes out as the address of its first element, its three dimensions
// flattened.
TVariableTables Tables() {
    TVariableTables t{};
    t.InstrumentPtrs = InstrumentPtrs;
    t.SamplePtrs = SamplePtrs;
    t.PatternData = PatternData;
    t.DrumPatternData = DrumPatternData;
    t.TrackVoices = TrackVoices;
    t.DrumVoices = DrumVoices;
    t.TrackSettings = TrackSettings;
    t.MasterBuffer = &MasterBuffer;
    t.TrackBuffers = TrackBuffers;
    t.TrackEffects = TrackEffects;
    t.SavedEffectParams = &SavedEffectParams[0][0][0];
    return t;
}

// The same record SetAudioOptions takes, so a caller can read it, change one field and set it
// back.
TAudioOptions AudioOptions() {
    TAudioOptions o{};
    o.OutputBytesPerSample = OutputBytesPerSample;
    o.OutputChannels = OutputChannels;
    o.OutputBlockAlign = static_cast<std::uint8_t>(OutputBlockAlign);
    o.Amplification = Amplification;
    o.MixingMethodIndex = MixingMethodIndex;
    o.Polyphony = Polyphony;
    o.TrackEffectsEnabled = TrackEffectsEnabled;
    o.RampingEnabled = RampingEnabled;
    o.MixFreq = MixFreq;
    return o;
}

// The counterpart of SetPlaybackState, with one difference: SoundEnabled is reported here but
// ignored when the record is set.
TPlaybackState PlaybackState() {
    TPlaybackState s{};
    s.WaveBufferBytes = WaveBufferBytes;
    s.RingBytes = RingBytes;
    s.WaveBufferCount = WaveBufferCount;
    s.BufferFrames = BufferFrames.load();
    s.PlayPosition = PlayPosition.load();
    // Copies the buffers' addresses, not the audio in them.
    std::memcpy(s.WaveBufferPtrs, WaveBufferPtrs, sizeof WaveBufferPtrs);
    s.FramesDone = FramesDone;
    s.OutputBufferIndex = OutputBufferIndex;
    s.PlayState = PlayState.load();
    s.SoundEnabled = SoundEnabled.load();
    s.FilterLength = static_cast<std::uint8_t>(FilterLength);
    return s;
}

void Render(const Reply& r, std::uint32_t index) {
    switch (index) {
    case VarRenderProgramPath: return r.text(ExecutablePath());
    // This read also writes: Reserved2 becomes 1 in the program's own settings before the copy,
    // and stays so.
    case VarRenderExportSettings: ExportSettings.Reserved2 = 1; return r.value(ExportSettings);
    case VarRenderAudioOptions: return r.value(AudioOptions());
    case VarRenderPlaybackState: return r.value(PlaybackState());
    default: return;
    }
}

} // namespace

void GetHostVariable(std::uint32_t group, std::uint32_t index, void* buffer, std::int32_t size) {
    // The sign is tested before the cast below, where -1 would become a huge size and let every
    // value be written whole.
    if (buffer == nullptr || size <= 0) return;
    const Reply r{buffer, static_cast<std::size_t>(size)};
    switch (group) {
    case VarGroupPattern: return PatternInfo(r, index);
    case VarGroupSong: return Song(r, index);
    case VarGroupPaths:
        if (index == VarPathsProgramFolder) r.text(AppDir());
        return;
    case VarGroupEngine:
        if (index == VarEngineFXTrack) r.u32(FXTrack);
        if (index == VarEngineMixFreq) r.u32(MixFreq);
        return;
    case VarGroupSystem:
        // Widened to 64 bits so that the caller gets the same size whatever the width of the
        // window's id.
        if (index == VarSystemMainWindow) r.value(static_cast<std::uint64_t>(ui().mainWindowId()));
        if (index == VarSystemProgram) r.value(ProgramHandle());
        return;
    case VarGroupTables:
        if (index == VarTablesAddresses) r.value(Tables());
        if (index == VarTablesEditorPosition)
            r.value(TEditorPosition{CurInstrument, CurSample, CurPosition, CurPattern, CurDrumPattern});
        return;
    case VarGroupRender: return Render(r, index);
    default: return;
    }
}

} // namespace qv2
