// The export (render) settings: one record that the export and summary dialogs edit, the export command and
// the export formats read (extensions by its layout), the native module keeps in part (the summary texts and
// INFO tag choices) and the configuration keeps in part (the file name and the 16 bytes from BytesPerSample).
#pragma once

#include <cstddef>

#include "core/short_string.h"
#include "core/song_state.h"
#include "core/song_types.h"

namespace qv2 {

#pragma pack(push, 1)
struct TExportSettings {
    ShortString<255> FileName; // file to export to
    u8 SaveSummary;            // 1: the export format writes the summary
    u8 IncludeTags[6];         // INAM, IART, ICOP, ICMT, ICRD, IGNR: 1 = write the tag
    ShortString<255> Artist;
    ShortString<255> Copyright;
    ShortString<255> Comments; // lines separated by CR LF
    ShortString<255> Genre;
    u8 Reserved1;
    u16 FromPosition;  // first order position rendered
    u16 ToPosition;    // last order position rendered, not below FromPosition
    u8 BytesPerSample; // 1, 2, or 4 for 24-bit output
    u8 Channels;
    u8 BlockAlign; // BytesPerSample * Channels
    u8 Gain;       // 1..16
    u8 MixingMethod;
    u8 Polyphony;
    u8 TrackEffects;
    u8 Reserved2;
    u32 SampleRate;
    u32 Reserved3;
};
#pragma pack(pop)

// The record is the SDK's TExportSettings (pinned there) with typed texts: the same bytes at the same places.
#define QV2_SAME_AS_SDK(field)                                                                               \
    static_assert(offsetof(TExportSettings, field) == offsetof(::TExportSettings, field), #field)
static_assert(sizeof(TExportSettings) == sizeof(::TExportSettings));
QV2_SAME_AS_SDK(SaveSummary);
QV2_SAME_AS_SDK(IncludeTags);
QV2_SAME_AS_SDK(Artist);
QV2_SAME_AS_SDK(Copyright);
QV2_SAME_AS_SDK(Comments);
QV2_SAME_AS_SDK(Genre);
QV2_SAME_AS_SDK(Reserved1);
QV2_SAME_AS_SDK(FromPosition);
QV2_SAME_AS_SDK(ToPosition);
QV2_SAME_AS_SDK(BytesPerSample);
QV2_SAME_AS_SDK(Channels);
QV2_SAME_AS_SDK(BlockAlign);
QV2_SAME_AS_SDK(Gain);
QV2_SAME_AS_SDK(MixingMethod);
QV2_SAME_AS_SDK(Polyphony);
QV2_SAME_AS_SDK(TrackEffects);
QV2_SAME_AS_SDK(Reserved2);
QV2_SAME_AS_SDK(SampleRate);
QV2_SAME_AS_SDK(Reserved3);
#undef QV2_SAME_AS_SDK

// The 16 bytes stored as the configuration's "LastBuildParams".
inline constexpr std::size_t ExportParamsOffset = offsetof(TExportSettings, BytesPerSample);
inline constexpr std::size_t ExportParamsBytes = 16;

// Artist starts empty and a new song empties it again.
inline TExportSettings ExportSettings = [] {
    TExportSettings e{};
    e.BytesPerSample = 2;
    e.Channels = 2;
    e.BlockAlign = 4;
    e.Gain = 4;
    e.MixingMethod = 1;
    e.Polyphony = 1;
    e.TrackEffects = 1;
    e.Reserved2 = 1;
    e.SampleRate = 44100;
    return e;
}();

// The tracks an export renders, as the export dialog last stored its ticks (1: rendered; song tracks 0..31,
// drum tracks 32..39). Until the dialog stores them, and after a new song, an export renders what playback
// hears. Playback itself always follows the mixer.
inline u8 ExportTracks[NumMixTracks] = {};
inline bool ExportTracksChosen = false;

} // namespace qv2
