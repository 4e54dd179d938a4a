// The song's packed records. Extensions and files see these byte for byte: every size and offset is pinned.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/short_string.h"
#include "qv2/extension.h"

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

// The records that extensions reach in place are the SDK's own (qv2/extension.h), pinned there.
using ::TAutomationBlock;
using ::TAutomationEnvelope;
using ::TAutomationPoint;
using ::TDrumCell;
using ::TEnvelope;
using ::TEnvelopePoint;
using ::TInstrument;
using ::TInstrumentSlot;
using ::TPatternCell;
using ::TSampleHeader;
using ::TTrackSettings;
using ::TXMPatternCell;
using ::TXMSampleHeader;

// Bits that combine: an envelope that is on and loops has the value 5.
enum EnvelopeFlag : u8 { EnvOn = 1, EnvSustain = 2, EnvLoop = 4 };
enum EnvelopeKind : int { EnvVolume = 0, EnvPanning = 1, EnvPitch = 2, EnvFilter = 3 };

struct TAutomationParam {
    char Name[32];
    u16 Default;
    u16 Min;
    u16 Max;
    u16 Reserved;
};

enum SampleFlag : u8 { SmpNotStored = 1, SmpBeatSync = 2, SmpOnDisk = 4 };
// Alternatives rather than bits, unlike SampleFlag: a loop is either forward or ping-pong.
enum LoopKind : u8 { LoopNone = 0, LoopForward = 1, LoopPingPong = 2 };

struct TPlayFlags {
    u8 On;
    u8 Solo;
};

// Carried from one AdvanceSongTime call to the next and changed in place. TickLen counts output
// frames, so it holds for one output rate only. LoopCount is the number of jumps back already
// granted, 0 when no loop is counting.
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

static_assert(sizeof(TAutomationParam) == 40 && offsetof(TAutomationParam, Default) == 32);
// The named fields take 12 bytes; Unused fills the record to 16.
static_assert(sizeof(TSongTimeState) == 16);
static_assert(offsetof(TSongTimeState, Position) == 2 && offsetof(TSongTimeState, TickLen) == 4);
static_assert(offsetof(TSongTimeState, LoopRow) == 8 && offsetof(TSongTimeState, LoopCount) == 10);

} // namespace qv2
