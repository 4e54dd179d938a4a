// The song's packed records. Extensions and files see these byte for byte: every size and offset is pinned.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/short_string.h"

namespace qv2 {

using u8 = std::uint8_t;
using s8 = std::int8_t;
using u16 = std::uint16_t;
using s16 = std::int16_t;
using u32 = std::uint32_t;
using s32 = std::int32_t;
using u64 = std::uint64_t;
using s64 = std::int64_t;

static_assert(std::endian::native == std::endian::little, "the song records are little-endian in memory");

#pragma pack(push, 1)

// Native pattern cell. Effect 0: Param high byte = FastTracker effect 0..35, low byte its parameter.
// Effect $10: Param high byte = Impulse Tracker letter (A = 1 .. Z = 26), low byte its parameter.
struct TPatternCell {
    u8 Note;       // 0 empty, 1..96 C-0..B-7, 97 key off
    u8 Instrument; // 0 none, 1..255
    u8 Volume;     // volume-column command, 0 empty
    u8 Panning;    // panning column, 0 empty
    u8 Effect;     // effect-command registry index
    u16 Param;
};

struct TXMPatternCell {
    u8 Note;
    u8 Instrument;
    u8 Volume; // FastTracker volume-column byte
    u8 Effect; // FastTracker effect 0..35
    u8 Param;
};

struct TDrumCell {
    u8 Trigger;   // bit 7: a hit in this row; bits 0..4: the tick within the row
    u8 Volume;    // 128 is unity
    s8 FinePitch; // 1/128 semitone
    u8 Unused;
};

struct TInstrument {
    u16 SlotCount;  // native: slots in use; XM: samples in use (0..16)
    u8 NoteMap[96]; // native: slot 0..63 per note; XM: sample 0..15
    u8 VibratoType;
    u8 VibratoSweep;
    u8 VibratoDepth;
    u8 VibratoRate;
    u16 FadeOut;       // fade-out speed after key off
    u16 NewNoteAction; // bits 0..7 action, 8..11 duplicate-check type, 12..15 duplicate-check action
    u16 SynthFlags;    // bit 1: instrument filter on
    u8 Generator;
    u8 FilterType; // 0 low-pass, 1 high-pass
    u16 Cutoff;    // Hz
    u8 Resonance;  // 0..128
    u8 Attack;
    u8 Decay;
    u8 Reserved[25];
};

struct TInstrumentSlot {
    u8 Sample;    // bank sample 0..255
    u8 Volume;    // 128 is unity
    s8 FinePitch; // 1/128 semitone
    u8 Unused[5];
};

struct TEnvelopePoint {
    u16 X; // tick from the note's start
    u16 Y; // 0..64
};

enum EnvelopeFlag : u8 { EnvOn = 1, EnvSustain = 2, EnvLoop = 4 };
enum EnvelopeKind : int { EnvVolume = 0, EnvPanning = 1, EnvPitch = 2, EnvFilter = 3 };

struct TEnvelope {
    u8 Flags;
    u8 PointCount; // 0..16
    u8 SustainPoint;
    u8 LoopStart;
    u8 LoopEnd;
    u8 Unused[3];
    TEnvelopePoint Points[16];
};

struct TAutomationParam {
    char Name[32];
    u16 Default;
    u16 Min;
    u16 Max;
    u16 Reserved;
};

enum SampleFlag : u8 { SmpNotStored = 1, SmpBeatSync = 2, SmpOnDisk = 4 };
enum LoopKind : u8 { LoopNone = 0, LoopForward = 1, LoopPingPong = 2 };

struct TSampleHeader {
    u32 Size; // bytes
    u32 Rate; // Hz
    u8 BytesPerSample;
    u8 Channels;
    u8 Flags;
    u8 LoopType;
    u32 LoopStart; // frames
    u32 LoopEnd;   // frames
    u16 Volume;    // 32768 is unity
    s8 Panning;    // 0 centre, -128 surround
    u8 BaseNote;   // note played at Rate
    u16 BeatLength;
    u32 Frames;
    u8 BytesPerFrame;
    u8 Unused;
};

struct TXMSampleHeader {
    u32 Size;
    u32 LoopStart; // frames
    u32 LoopEnd;   // frames
    u8 Volume;     // 0..128
    s8 FineTune;
    u8 LoopType;
    u8 Panning; // 0..255
    s8 RelativeNote;
    u8 Reserved;
    u16 Rate;
    u32 Frames;
    u8 BytesPerSample;
    u8 Channels;
    u8 BytesPerFrame;
    u8 Unused;
};

struct TTrackSettings {
    u8 On;
    u8 Solo; // in the master entry: the solo-mode switch
    u16 Volume;
    u32 EffectFlags;
    u8 EffectSlot;
    u8 Output; // 0 master, n >= 1 mixed into track n
    u8 Unused[6];
    u16 EffectParams[8];
};

struct TAutomationPoint {
    u16 Line;
    u16 Value;
};

struct TAutomationEnvelope {
    u32 PointCount; // 0..64
    TAutomationPoint Points[64];
};

struct TAutomationBlock {
    TAutomationEnvelope Slots[16];
};

struct TPlayFlags {
    u8 On;
    u8 Solo;
};

struct TSongTimeState {
    u8 Speed;
    u8 RowsPerBeat;
    u16 Position;
    u32 TickLen;
    u16 LoopRow;
    u8 LoopCount;
    u8 LoopActive;
    u8 Unused[4];
};

struct TFileTime {
    u32 Low;
    u32 High;
};

#pragma pack(pop)

static_assert(sizeof(TPatternCell) == 7 && offsetof(TPatternCell, Param) == 5);
static_assert(sizeof(TXMPatternCell) == 5);
static_assert(sizeof(TDrumCell) == 4);
static_assert(sizeof(TInstrument) == 140);
static_assert(offsetof(TInstrument, NoteMap) == 2 && offsetof(TInstrument, VibratoType) == 98);
static_assert(offsetof(TInstrument, FadeOut) == 102 && offsetof(TInstrument, NewNoteAction) == 104);
static_assert(offsetof(TInstrument, SynthFlags) == 106 && offsetof(TInstrument, Generator) == 108);
static_assert(offsetof(TInstrument, FilterType) == 109 && offsetof(TInstrument, Cutoff) == 110);
static_assert(offsetof(TInstrument, Resonance) == 112 && offsetof(TInstrument, Attack) == 113);
static_assert(offsetof(TInstrument, Decay) == 114 && offsetof(TInstrument, Reserved) == 115);
static_assert(sizeof(TInstrumentSlot) == 8);
static_assert(sizeof(TEnvelopePoint) == 4);
static_assert(sizeof(TEnvelope) == 72 && offsetof(TEnvelope, Points) == 8);
static_assert(sizeof(TAutomationParam) == 40 && offsetof(TAutomationParam, Default) == 32);
static_assert(sizeof(TSampleHeader) == 32);
static_assert(offsetof(TSampleHeader, Rate) == 4 && offsetof(TSampleHeader, BytesPerSample) == 8);
static_assert(offsetof(TSampleHeader, LoopType) == 11 && offsetof(TSampleHeader, LoopStart) == 12);
static_assert(offsetof(TSampleHeader, LoopEnd) == 16 && offsetof(TSampleHeader, Volume) == 20);
static_assert(offsetof(TSampleHeader, Panning) == 22 && offsetof(TSampleHeader, BaseNote) == 23);
static_assert(offsetof(TSampleHeader, BeatLength) == 24 && offsetof(TSampleHeader, Frames) == 26);
static_assert(offsetof(TSampleHeader, BytesPerFrame) == 30);
static_assert(sizeof(TXMSampleHeader) == 28);
static_assert(offsetof(TXMSampleHeader, Volume) == 12 && offsetof(TXMSampleHeader, RelativeNote) == 16);
static_assert(offsetof(TXMSampleHeader, Rate) == 18 && offsetof(TXMSampleHeader, Frames) == 20);
static_assert(offsetof(TXMSampleHeader, BytesPerSample) == 24 &&
              offsetof(TXMSampleHeader, BytesPerFrame) == 26);
static_assert(sizeof(TTrackSettings) == 32);
static_assert(offsetof(TTrackSettings, Volume) == 2 && offsetof(TTrackSettings, EffectFlags) == 4);
static_assert(offsetof(TTrackSettings, EffectSlot) == 8 && offsetof(TTrackSettings, Output) == 9);
static_assert(offsetof(TTrackSettings, EffectParams) == 16);
static_assert(sizeof(TAutomationPoint) == 4);
static_assert(sizeof(TAutomationEnvelope) == 260);
static_assert(sizeof(TAutomationBlock) == 4160);
static_assert(sizeof(TSongTimeState) == 16);
static_assert(offsetof(TSongTimeState, Position) == 2 && offsetof(TSongTimeState, TickLen) == 4);
static_assert(offsetof(TSongTimeState, LoopRow) == 8 && offsetof(TSongTimeState, LoopCount) == 10);

} // namespace qv2
