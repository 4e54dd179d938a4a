// The song: global variables and fixed tables that every layer reads and writes in place.
// There is no document object. The operations that keep these tables consistent live in song_ops.h.
// Instruments are numbered 1..255 and their tables keep entry 0 unused, so that an index is the number.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/image_table.h"
#include "core/song_fresh.h"
#include "core/song_types.h"

namespace qv2 {

inline constexpr int MaxPatterns = 256;
inline constexpr int MaxRows = 256;
inline constexpr int MaxSongTracks = 32;
inline constexpr int NumDrumTracks = 8;
inline constexpr int FirstDrumTrack = 32;
inline constexpr int MasterTrack = 40;
inline constexpr int NumMixTracks = 40;    // song tracks and drum tracks
inline constexpr int NumTrackEntries = 41; // with the master bus
inline constexpr int MaxInstruments = 255;
inline constexpr int MaxXMInstruments = 128;
inline constexpr int XMSamplesPerInstrument = 16;
inline constexpr int NumBankSamples = 256;
inline constexpr int PreviewSample = 256;     // bank entry of the preview slot
inline constexpr int PreviewSamplePtr = 2048; // SamplePtrs entry of the preview slot
inline constexpr int NumSlots = 64;
inline constexpr int EnvelopeTicks = 324;
inline constexpr int MaxEnvelopePoints = 16;
inline constexpr int NumAutomationSlots = 16;
inline constexpr int MaxAutomationPoints = 64;

inline constexpr int NativeCellSize = 7;
inline constexpr int NativeRowSize = 224;
inline constexpr int XMCellSize = 5;
inline constexpr int XMRowSize = 160;
// Every pattern block has room for 256 native rows, whatever the mode, so a mode switch never overruns it.
inline constexpr int PatternBlockBytes = MaxRows * NativeRowSize; // 57,344
inline constexpr int XMPatternBytes = MaxRows * XMRowSize;        // 40,960
inline constexpr int DrumRowSize = NumDrumTracks * 4;
inline constexpr int DrumPatternBytes = MaxRows * DrumRowSize; // 8,192
inline constexpr int SampleGuardBytes = 32;

inline constexpr u8 NoteKeyOff = 97;

// ---- Song header ----
inline u8 ModuleMode = 0; // 0 native, 1 XM-compatible
inline u16 NumTracks = 16;
inline std::atomic<u16> Speed{6};
inline std::atomic<u16> BPM{125};
inline std::atomic<u16> LPB{4};
inline std::atomic<u32> SamplesPerTick44k{882};
inline std::atomic<u32> SamplesPerTick{882};
inline u8 PackPatterns = 1;
inline u8 DrumsEnabled = 0;
inline ShortString<64> ModuleTitle;
inline char ModuleMessage[1024] = {};
inline u8 ShowMessageOnLoad = 0;
inline ShortString<255> ModuleFileName;
inline u32 ModuleAuthorId = 0;
inline u16 SongLength = 1;
inline u16 RestartPosition = 0;
inline u16 NumPatterns = 1;
inline u16 NumDrumPatterns = 0;
inline u16 NumInstruments = 0;
inline u16 NumSamples = 0;

// ---- Order lists ----
inline u8 OrderList[256] = {};
inline u8 DrumOrderList[256] = {};
inline u32 PositionLengths[256] = {}; // output frames per order position

// ---- Patterns ----
inline u8* PatternData[MaxPatterns] = {}; // PatternBlockBytes each, or nil
inline u16 PatternRows[MaxPatterns] = {};
// Cell and row size of the current mode (7/224 native, 5/160 XM); the mode refreshes set them.
inline u32 PattCellSize = NativeCellSize;
inline u32 PattRowSize = NativeRowSize;

// ---- Drum patterns ----
inline TDrumCell* DrumPatternData[MaxPatterns] = {}; // 256 rows of 8 cells, or nil
inline u16 DrumPatternRows[MaxPatterns] = {};
inline u16 DrumSamples[NumDrumTracks] = {};

// ---- Instruments (index = instrument number 1..255; entry 0 unused) ----
// The large tables hold a new song's contents from the start, in the program image (see image_table.h).
QV2_IMAGE_TABLE(InstrumentsImage)
inline TableImage<TInstrument, 256> InstrumentsImage = MakeTableImage<TInstrument, 256>(FreshInstrument);
inline constexpr auto& Instruments = InstrumentsImage.v;
QV2_IMAGE_TABLE(InstrumentNames) inline ShortString<32> InstrumentNames[256] = {};
inline u8 InstrumentUsed[256] = {}; // entry i - 1 is 1 while instrument i exists
inline TInstrument* InstrumentPtrs[256] = {};
QV2_IMAGE_TABLE(InstrumentSlotsImage)
inline TableImage2<TInstrumentSlot, 256, NumSlots> InstrumentSlotsImage =
    MakeTableImage<TInstrumentSlot, 256, NumSlots>(FreshSlot);
inline constexpr auto& InstrumentSlots = InstrumentSlotsImage.v;
QV2_IMAGE_TABLE(InstrumentEnvelopes) inline TEnvelope InstrumentEnvelopes[256][4] = {};

inline constexpr TAutomationParam InstrumentAutomationParams[4] = {
    {"Instrument Cutoff", 4000, 100, 11000, 0},
    {"Instrument Resonance", 64, 0, 128, 0},
    {"Instrument Attack", 0, 0, 255, 0},
    {"Instrument Decay", 0, 0, 255, 0},
};

// ---- Envelope tables, derived by BuildEnvelopeTables ----
inline u16 VolumeEnvelopeTables[256][EnvelopeTicks] = {}; // Y * 256
inline u8 PanningEnvelopeTables[256][EnvelopeTicks] = {};
inline u16 VolumeEnvelopeEnd[256] = {};
inline u16 VolumeEnvelopeSustain[256] = {};
inline u16 VolumeEnvelopeLoopStart[256] = {};
inline u16 VolumeEnvelopeLoopEnd[256] = {};
inline u16 PanningEnvelopeEnd[256] = {};
inline u16 PanningEnvelopeSustain[256] = {};
inline u16 PanningEnvelopeLoopStart[256] = {};
inline u16 PanningEnvelopeLoopEnd[256] = {};

// ---- Native sample bank (entry 256 is the preview slot) ----
QV2_IMAGE_TABLE(SampleHeadersImage)
inline TableImage<TSampleHeader, 257> SampleHeadersImage =
    MakeTableImage<TSampleHeader, 257>(FreshBankSample);
inline constexpr auto& SampleHeaders = SampleHeadersImage.v;
// Data pointers address byte 32 of a block of Size + 64 bytes (see song_blocks.h).
// The renderer reads them while the UI thread detaches and re-attaches them.
inline std::atomic<s8*> SampleData[257];
QV2_IMAGE_TABLE(SampleNames) inline ShortString<32> SampleNames[256] = {};
QV2_IMAGE_TABLE(SampleFilePaths) inline ShortString<255> SampleFilePaths[256] = {};
inline TFileTime SampleFileTimes[256] = {};

// ---- XM-mode samples (index = instrument number 1..128; entry 0 unused) ----
QV2_IMAGE_TABLE(XMSampleHeadersImage)
inline TableImage2<TXMSampleHeader, 129, XMSamplesPerInstrument> XMSampleHeadersImage =
    MakeTableImage<TXMSampleHeader, 129, XMSamplesPerInstrument>(FreshXMSample);
inline constexpr auto& XMSampleHeaders = XMSampleHeadersImage.v;
QV2_IMAGE_TABLE(XMSampleData) inline std::atomic<s8*> XMSampleData[129][XMSamplesPerInstrument] = {};
QV2_IMAGE_TABLE(XMSampleNames) inline ShortString<22> XMSampleNames[129][XMSamplesPerInstrument] = {};

// The header of every playable sample: native mode entries 0..256 address SampleHeaders;
// XM mode entry (instrument - 1) * 16 + sample addresses XMSampleHeaders. Entry 2048 is the
// preview slot and always addresses a native header.
inline void* SamplePtrs[2049] = {};

// ---- Mute and solo ----
inline TPlayFlags InstrumentPlayFlags[256] = {};
inline TPlayFlags SamplePlayFlags[256] = {};
// XM-mode flags are indexed [instrument - 1][sample].
inline TPlayFlags XMSamplePlayFlags[MaxXMInstruments][XMSamplesPerInstrument] = {};
inline u8 InstrumentAudible[256] = {};
inline u8 SampleAudible[256] = {};
inline u8 XMSampleAudible[2048] = {}; // (instrument - 1) * 16 + sample

// ---- Tracks: 0..31 song tracks, 32..39 drum tracks, 40 the master bus ----
inline TTrackSettings TrackSettings[NumTrackEntries] = {};
inline u8 TrackEffectEnabled[NumTrackEntries] = {};
inline u8 TrackAudible[NumMixTracks] = {};       // after mute and solo
inline u8 TrackReceivesInput[NumMixTracks] = {}; // another track's Output names this track

// ---- Automation (per pattern and track) ----
QV2_IMAGE_TABLE(AutomationData) inline TAutomationBlock* AutomationData[MaxPatterns][NumTrackEntries] = {};
inline u32 AutomationMask[MaxPatterns][NumTrackEntries] = {};
inline u32 AutomationEffect[MaxPatterns][NumTrackEntries] = {};

// ---- Editing position ----
inline u16 CurPosition = 0;
inline u16 CurPattern = 0;
inline u16 CurDrumPattern = 0;
inline u16 CurInstrument = 1;
inline u16 CurSample = 0;
inline s32 CursorRow = 0;
inline u8 CursorTrack = 0;
inline u16 CursorColumn = 0;
inline u16 AddStep = 1;
inline u8 BaseOctave = 3;
inline u8 FollowLine = 1;
inline u8 FollowPosition = 1;
// Edit mode (the Edit command), and whether keys edit now: edit mode with the main or pattern window active.
inline u8 EditMode = 0;
inline u8 EditActive = 0;
inline u8 CurSlot = 0;      // selected slot 0..63 of the current native instrument
inline u32 SmpSelStart = 0; // sample editor selection in frames; equal bounds mean none
inline u32 SmpSelEnd = 0;
inline u32 SmpCursor = 0;

// ---- Note names and pitch tables ----
inline constexpr int LowestNoteName = -11;
inline ShortString<4> NoteNames[120]; // index note + 11, notes -11..108
inline double SemitoneRatio = 0.0;
inline double FineRatio = 0.0;
inline float NoteRatios[436] = {}; // index note + 128; entry 177 (C-4) is 1.0
inline float FineRatios[256] = {}; // index fine pitch + 128; entry 128 is 1.0

inline const ShortString<4>& NoteName(int note) {
    return NoteNames[note - LowestNoteName];
}

// ---- Pattern grid glyph tables (font strips of 536 pixels) ----
inline u16 GlyphOffsets[60] = {};
inline u16 CharGlyphOffsets[256] = {};
inline u8 NoteGlyphs[256] = {};
inline u8 OctaveGlyphs[256] = {};

// ---- Editing clipboards (buffers; the pattern commands keep their row and track counts) ----
inline constexpr int TrackClipBytes = MaxRows * NativeCellSize; // 1,792: cell of row r at r * 7
inline u8 TrackClipBuf[TrackClipBytes] = {};
inline u8 PattClipBuf[PatternBlockBytes] = {};  // row r at r * 224
inline u8 BlockClipBuf[PatternBlockBytes] = {}; // row r at r * 224

// ---- Modifier keys, kept by the keyboard router (UI thread) ----
inline u8 AltDown = 0;
inline u8 ShiftDown = 0; // StartPlay keeps the rows while it is set
inline u8 CtrlDown = 0;

// ---- Cell access ----
inline TPatternCell* NativeCell(u8* block, int row, int track) {
    return reinterpret_cast<TPatternCell*>(block + row * NativeRowSize + track * NativeCellSize);
}
inline TXMPatternCell* XMCell(u8* block, int row, int track) {
    return reinterpret_cast<TXMPatternCell*>(block + row * XMRowSize + track * XMCellSize);
}
inline TDrumCell* DrumCell(TDrumCell* block, int row, int drumTrack) {
    return block + row * NumDrumTracks + drumTrack;
}

} // namespace qv2
