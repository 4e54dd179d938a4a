// The export (render) settings: one record that the export and summary dialogs edit, the export command and
// the export formats read (extensions by its layout), the native module keeps in part (the summary texts and
// INFO tag choices) and the configuration keeps in part (the file name and the 16 bytes from BytesPerSample).
#pragma once

#include <cstddef>

#include "core/short_string.h"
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

static_assert(sizeof(TExportSettings) == 1308);
static_assert(offsetof(TExportSettings, SaveSummary) == 256 && offsetof(TExportSettings, IncludeTags) == 257);
static_assert(offsetof(TExportSettings, Artist) == 263 && offsetof(TExportSettings, Copyright) == 519);
static_assert(offsetof(TExportSettings, Comments) == 775 && offsetof(TExportSettings, Genre) == 1031);
static_assert(offsetof(TExportSettings, FromPosition) == 1288 &&
              offsetof(TExportSettings, ToPosition) == 1290);
static_assert(offsetof(TExportSettings, BytesPerSample) == 1292 && offsetof(TExportSettings, Gain) == 1295);
static_assert(offsetof(TExportSettings, MixingMethod) == 1296 &&
              offsetof(TExportSettings, Reserved2) == 1299);
static_assert(offsetof(TExportSettings, SampleRate) == 1300 && offsetof(TExportSettings, Reserved3) == 1304);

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

} // namespace qv2
