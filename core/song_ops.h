// Operations that change the song as a whole or keep several of its tables consistent. They run on the UI
// thread. Window updates go through UiHooks, questions through the Prompter, voices and the audio output
// through the engine link.
#pragma once

#include <string_view>

#include "core/song_types.h"

namespace qv2 {

// Once at start-up: note names, glyph tables, pitch ratios, pointer tables and an empty song.
void InitSongModel();

// Parts of the song that ClearModule clears; all three make a new song.
enum ClearPart : u8 {
    ClearPatterns = 1,    // order lists, patterns, drum patterns, automation, track settings
    ClearInstruments = 2, // instruments, their envelopes and slots
    ClearSamples = 4,     // bank samples 0..255 and XM samples (never the preview slot)
    ClearAll = 7,
};
void ClearModule(u8 parts);

// At the end of the program: frees the data of bank samples 0..255 and of every XM sample, every pattern,
// drum-pattern and automation block, and sets each pointer to nil. The preview slot keeps its data.
void FreeSongMemory();

// The sample-header table of the mode, under the render gate: XM mode entry i (0..2047) addresses sample
// i mod 16 of XM instrument i div 16 + 1; native mode entries 0..256 the bank headers. Entry 2048, the
// preview slot, addresses the native preview header in both modes.
void RebuildSamplePtrs(bool xmMode);

// Non-zero defaults of a zeroed instrument or sample record. ClearInstrument also recomputes the
// instrument's filter unless noFilter. ClearSample ignores instrument in native mode.
void ClearInstrument(u8 instrument, bool noFilter);
void ClearSample(u8 instrument, u8 sample, bool xmMode);

// Flags of DeleteInstrument and DeleteSample: bits 0..1 choose what happens to a native instrument's
// samples; DeleteSilent suppresses every window update and notification.
enum DeleteFlag : u8 {
    DeleteAskSamples = 0,
    DeleteWithSamples = 1,
    DeleteKeepSamples = 2,
    DeleteSamplesMask = 3,
    DeleteSilent = 4,
};
void DeleteInstrument(u8 instrument, bool xmMode, u8 flags);
void DeleteSample(u8 instrument, u8 sample, bool xmMode, u8 flags);
// True when entry (a slot in native mode, a sample in XM mode) occurs in the instrument's note map.
bool InstrumentUsesSample(u8 instrument, u8 entry);

// Rename (32 bytes; XM samples 22) and tell the windows.
void SetInstrumentName(u8 instrument, bool xmMode, std::string_view name);
void SetSampleName(u8 instrument, u8 sample, bool xmMode, std::string_view name);

// Changes NumTracks (clamped to 1..32) with the audio output closed, restoring the play state.
void SetTrackCount(u16 count);

// Doubles (expand 1: rows move to even rows, odd rows empty) or halves (expand 0: even rows kept) a pattern.
void ChangePatternLength(u8 pattern, bool xmMode, u8 expand);

// Rewrites ModuleMessage with CR LF line ends (a CR alone gets its LF), cut at 1,023 characters.
void MessageCRtoCRLF();

// Which envelope tables BuildEnvelopeTables rebuilds.
enum EnvelopeTableSet : u8 { EnvTablesBoth = 0, EnvTablesVolume = 1, EnvTablesPanning = 2 };
// Rebuilds the per-tick volume and panning tables of one instrument, or of all when instrument is 0.
void BuildEnvelopeTables(u8 instrument, u8 which);

// Bring the main window in line with the song after a load or a structural change.
void RefreshAfterModuleChange();
void RefreshAfterModuleChangeXM();
void FillInstrumentList();
// Marks the instrument-list items of inaudible instruments.
void SyncTrackChecks();

} // namespace qv2
