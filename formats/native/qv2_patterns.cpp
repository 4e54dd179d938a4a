// The pattern-side sections of the native module: patterns (packed or as rows of cells), drum patterns and
// the automation envelopes of every pattern and track.
#include <algorithm>
#include <cstring>

#include "core/rounding.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "formats/codecs/native_pattern_codec.h"
#include "formats/io/block_ptr.h"
#include "formats/io/song_limits.h"
#include "formats/native/qv2_chunks.h"
#include "formats/native/qv2_sections.h"

namespace qv2::qv2file {

namespace {

// ReadAutomation drops these eight bits when the stored effect id matches no slot, since parameter
// values mean nothing without their effect. The higher slots do not depend on the effect and stay.
constexpr u32 EffectEnvelopes = 0xFF; // automation slots 0..7: the track effect's parameters
constexpr u32 AllEnvelopes = 0xFFFF;

// The rows a pattern is written with: a stored row count is 1..256.
u16 storedRows(u16 rows) {
    // 0 is written as 1 and 300 as 256. ReadPatterns fails the whole load on a pattern row count
    // outside this range, and ReadDrumPatterns gives 0 a meaning of its own.
    return static_cast<u16>(std::clamp<int>(rows, 1, MaxRows));
}

// Null means failure, whether from a bad size, data that ends early or no memory; ReadPatterns
// then gives up the load.
PatternBlock readPatternData(ByteReader& in, u16 rows, u32 size, bool packed) {
    if (packed) {
        if (size > MaxPackedPatternBytes) return nullptr;
        const std::vector<u8> data = in.readBlock(size);
        // Packed data is padded to an even length, but the stored size leaves the pad byte out: a
        // size of 5 takes 6 bytes in the file.
        if (size % 2 != 0) in.skip(1);
        if (!in.ok()) return nullptr;
        return UnpackNativePattern(data, rows);
    }
    const u32 rowBytes = u32{NumTracks} * NativeCellSize;
    // Unpacked data must fill the rows exactly. Size 0 is also valid: WritePatterns stores it for
    // a pattern that has no block.
    if (size != 0 && size != rows * rowBytes) return nullptr;
    PatternBlock block = NewPatternBlock();
    if (!block || size == 0) return block;
    // A file row holds NumTracks cells, while rows in memory lie NativeRowSize apart, so each row
    // is copied on its own.
    for (int r = 0; r < rows; ++r) in.readBytes({block.get() + r * NativeRowSize, rowBytes});
    return block;
}

} // namespace

std::vector<u8> FileTracks(bool drumTracks, bool master) {
    std::vector<u8> tracks;
    tracks.reserve(NumTrackEntries);
    for (int t = 0; t < NumTracks; ++t) tracks.push_back(static_cast<u8>(t));
    if (drumTracks) {
        for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t)
            tracks.push_back(static_cast<u8>(t));
    }
    if (master) tracks.push_back(MasterTrack);
    return tracks;
}

namespace {

// Automation records carry no track number, only their position tells the track. Reader and writer
// both take the order from here, so the same flags must give the same list.
std::vector<u8> automationTracks(u32 flags) {
    return FileTracks((flags & FlagDrumAutomation) != 0, (flags & FlagMasterAutomation) != 0);
}

} // namespace

bool ReadPatterns(ReadContext& c) {
    for (int p = 0; p < c.patterns; ++p) {
        const u16 rows = c.in.readU16();
        const u32 size = c.in.readU32();
        if (!c.in.ok() || rows == 0 || rows > MaxRows) return false;
        PatternBlock block = readPatternData(c.in, rows, size, (c.flags & FlagPacked) != 0);
        if (!block || !c.in.ok()) return false;
        ClearInvalidNotes(block.get(), false);
        FreeSongBlock(PatternData[p]);
        // From here the song owns the block; until the release, an early return leaves it to its
        // PatternBlock.
        PatternData[p] = block.release();
        PatternRows[p] = rows;
        if (c.flags & FlagPatternChunks) SkipChunkList(c.in);
        c.progress.step();
    }
    return c.in.ok();
}

bool ReadDrumPatterns(ReadContext& c) {
    for (int d = 0; d < c.drumPatterns; ++d) {
        const u16 rows = c.in.readU16();
        if (!c.in.ok() || rows > MaxRows) return false;
        // A row count of 0 stands for a whole block of data with 64 rows in use.
        const int dataRows = rows == 0 ? MaxRows : rows;
        TDrumCell* block = AllocDrumPatternBlock();
        if (!block) return false;
        c.in.readBytes({reinterpret_cast<u8*>(block), static_cast<std::size_t>(dataRows) * DrumRowSize});
        FreeSongBlock(DrumPatternData[d]);
        // The block joins the song before the read is checked, so no exit has to free it. Data
        // that ended early is caught at the next row count or by the final return.
        DrumPatternData[d] = block;
        DrumPatternRows[d] = rows == 0 ? 64 : rows;
        if (c.flags & FlagDrumPatternChunks) SkipChunkList(c.in);
        c.progress.step();
    }
    return c.in.ok();
}

bool ReadAutomation(ReadContext& c) {
    if (!(c.flags & FlagAutomation)) return true;
    // Mask and effect id take 32 bits each in the wide form and 16 each before it.
    const bool wide = c.version >= VersionWideAutomation;
    const std::vector<u8> tracks = automationTracks(c.flags);
    const long double speed = Speed.load();
    for (int p = 0; p < c.patterns; ++p) {
        for (u8 t : tracks) {
            const u32 mask = wide ? c.in.readU32() : c.in.readU16();
            const u32 id = wide ? c.in.readU32() : c.in.readU16();
            if (!c.in.ok() || mask > AllEnvelopes) return false;
            // Parameter envelopes of an effect that no registered effect has drive nothing.
            const int slot = wide ? TrackEffectSlotOfId(id) : SlotOfShortEffectId(static_cast<u16>(id));
            // With an unknown effect, a mask of 0x0103 becomes 0x0100.
            const u32 kept = slot < 0 ? mask & ~EffectEnvelopes : mask;
            AutomationEffect[p][t] = static_cast<u32>(slot < 0 ? 0 : slot);
            TAutomationBlock* block = nullptr;
            // When nothing is kept no block is made, and the track gets a null block with mask 0.
            if (kept != 0 && (block = AllocAutomationBlock()) == nullptr) return false;
            for (int k = 0; k < NumAutomationSlots; ++k) {
                if (!(mask & (1u << k))) continue;
                TAutomationEnvelope env{};
                c.in.read(env);
                // A dropped envelope is still read, because the next one starts right behind it.
                if (!(kept & (1u << k))) continue;
                // Older files place points in ticks, so the position is divided by the song's
                // speed: at speed 6, 96 becomes row 16 and 15 (2.5 rows) rounds to 2. applyHeader
                // must have set Speed first; it replaces 0 by 6.
                if (c.version < VersionAutomationRows) {
                    for (auto& point : env.Points)
                        point.Line = static_cast<u16>(RoundHalfEven(point.Line / speed));
                }
                ClampAutomationEnvelope(env);
                block->Slots[k] = env;
            }
            FreeSongBlock(AutomationData[p][t]);
            AutomationData[p][t] = block;
            AutomationMask[p][t] = kept;
        }
    }
    return c.in.ok();
}

void WritePatterns(WriteContext& c) {
    for (int p = 0; p < NumPatterns; ++p) {
        const u16 rows = storedRows(PatternRows[p]);
        c.out.writeU16(rows);
        if (PackPatterns) {
            const std::vector<u8> data = PackNativePattern(static_cast<u8>(p));
            c.out.writeU32(static_cast<u32>(data.size()));
            c.out.writeBytes(data);
            if (data.size() % 2 != 0) c.out.writeU8(0);
        } else {
            const u8* block = PatternData[p];
            const u32 rowBytes = u32{NumTracks} * NativeCellSize;
            c.out.writeU32(block ? rows * rowBytes : 0);
            if (block) {
                for (int r = 0; r < rows; ++r) c.out.writeBytes({block + r * NativeRowSize, rowBytes});
            }
        }
        c.progress.step();
    }
}

void WriteDrumPatterns(WriteContext& c) {
    for (int d = 0; d < NumDrumPatterns; ++d) {
        const u16 rows = storedRows(DrumPatternRows[d]);
        // Drum records have no size field: the reader derives the length from the row count, so a
        // missing pattern is written as that many zero bytes.
        const std::size_t bytes = std::size_t{rows} * DrumRowSize;
        c.out.writeU16(rows);
        if (const TDrumCell* block = DrumPatternData[d])
            c.out.writeBytes({reinterpret_cast<const u8*>(block), bytes});
        else
            c.out.writeZeros(bytes);
        c.progress.step();
    }
}

void WriteAutomation(WriteContext& c, u32 flags) {
    const std::vector<u8> tracks = automationTracks(flags);
    for (int p = 0; p < NumPatterns; ++p) {
        for (u8 t : tracks) {
            const TAutomationBlock* block = AutomationData[p][t];
            // Without a block the mask is forced to 0, which also keeps the loop below from
            // touching the null pointer.
            const u32 mask = block ? AutomationMask[p][t] & AllEnvelopes : 0;
            const u32 slot = AutomationEffect[p][t];
            c.out.writeU32(mask);
            // The file holds the effect's id, not its slot number, and ReadAutomation looks the
            // slot up again. A slot number out of range is stored as slot 0.
            c.out.writeU32(TrackEffectIdOfSlot(static_cast<u8>(slot < NumEffectSlots ? slot : 0)));
            for (int k = 0; k < NumAutomationSlots; ++k) {
                if (mask & (1u << k)) c.out.write(block->Slots[k]);
            }
        }
    }
}

} // namespace qv2::qv2file
