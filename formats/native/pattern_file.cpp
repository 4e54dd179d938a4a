/*
 * Reads and writes one pattern as a 14-byte header followed by its data. A load checks the header,
 * builds a complete new block and only then swaps it into the pattern table, so a file refused on
 * the way leaves the pattern as it was. Song patterns pass through the native or the XM codec,
 * while drum patterns are copied as raw cells. A save packs the data first, because the header
 * carries its size.
 */
#include "formats/native/pattern_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/engine_link.h"
#include "core/render_gate.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "formats/codecs/native_pattern_codec.h"
#include "formats/codecs/xm_pattern_codec.h"
#include "formats/io/backup.h"
#include "formats/io/block_ptr.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"

namespace qv2 {

namespace {

#pragma pack(push, 1)
// Packing puts Size at offset 10, right after three u16 fields; natural alignment would move it to
// 12 and make the header 16 bytes.
struct PatternFileHeader {
    char Magic[4]; // "QVP2"
    u16 Kind;
    u16 Tracks;
    u16 Rows;
    u32 Size; // data bytes that follow
};
#pragma pack(pop)
static_assert(sizeof(PatternFileHeader) == 14 && offsetof(PatternFileHeader, Rows) == 8);

constexpr char Magic[] = "QVP2";

// Size is bounded here, before the caller reads that many bytes, and the drum limit also bounds
// the raw copy in loadDrumPattern. Tracks matters for XM data alone, since only that unpacker
// takes it.
bool headerFits(const PatternFileHeader& h, u16 kind) {
    if (h.Kind != kind || h.Rows == 0 || h.Rows > MaxRows) return false;
    switch (kind) {
    case PatternKindNative: return h.Size <= MaxPackedPatternBytes;
    case PatternKindXM: return h.Tracks >= 1 && h.Tracks <= MaxSongTracks && h.Size <= MaxPackedPatternBytes;
    case PatternKindDrum: return h.Size <= DrumPatternBytes;
    default: return false;
    }
}

// The new block goes in under the render gate; the old one is freed once the renderer's row pointers
// have left it and no render that began before can still read it.
template <class Block>
void replaceBlock(Block*& slot, Block* block, u16& rows, u16 newRows) {
    Block* old = nullptr;
    {
        // Block and row count change under one gate, so a render never pairs the new block with
        // the old length.
        GateGuard gate;
        old = slot;
        slot = block;
        rows = newRows;
    }
    engineLink().updateRowPointers();
    { GateGuard drained; }
    FreeSongBlock(old);
}

bool loadDrumPattern(u8 pattern, const PatternFileHeader& h, const std::vector<u8>& data) {
    TDrumCell* block = AllocDrumPatternBlock();
    if (!block) return false;
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!data.empty()) std::memcpy(block, data.data(), data.size());
    replaceBlock(DrumPatternData[pattern], block, DrumPatternRows[pattern], h.Rows);
    ui().drumsChanged();
    return true;
}

bool loadSongPattern(u8 pattern, const PatternFileHeader& h, const std::vector<u8>& data) {
    const bool xm = h.Kind == PatternKindXM;
    PatternBlock block = xm ? UnpackXMPattern(data, h.Tracks) : UnpackNativePattern(data, h.Rows);
    if (!block) return false;
    // Notes are cleaned while the block is still private; after replaceBlock the renderer can read
    // it.
    ClearInvalidNotes(block.get(), xm);
    replaceBlock(PatternData[pattern], block.release(), PatternRows[pattern], h.Rows);
    ui().patternReplaced();
    return true;
}

// A drum pattern without a block is saved as zeroed rows, because the vector starts out
// zero-filled.
std::vector<u8> packedData(u8 pattern, u16 kind, u16 rows) {
    switch (kind) {
    case PatternKindNative: return PackNativePattern(pattern);
    case PatternKindXM: return PackXMPattern(pattern, NumTracks);
    default: {
        std::vector<u8> data(std::size_t{rows} * DrumRowSize);
        if (const TDrumCell* block = DrumPatternData[pattern]) std::memcpy(data.data(), block, data.size());
        return data;
    }
    }
}

} // namespace

bool LoadPatternFile(const std::string& fileName, u8 pattern, u16 kind) {
    FileActivity activity(MsgReading, fileName, true);
    const std::unique_ptr<FileSource> file = OpenItemFile(fileName);
    if (!file) return false;
    ByteReader in(*file);
    PatternFileHeader h{};
    in.read(h);
    // The fields are judged only when the header was read whole. A truncated header whose magic
    // still matches goes on and ends as a read error instead.
    if (!SameTextIgnoringCase({h.Magic, 4}, {Magic, 4}) || (in.ok() && !headerFits(h, kind))) {
        ShowInvalidFormat();
        return false;
    }
    try {
        const std::vector<u8> data = in.readBlock(h.Size);
        // The stream is tested first, so neither loader runs on partial data.
        const bool loaded = in.ok() && (kind == PatternKindDrum ? loadDrumPattern(pattern, h, data)
                                                                : loadSongPattern(pattern, h, data));
        if (!loaded) ShowReadError();
        return loaded;
    } catch (const std::bad_alloc&) {
        ShowReadError();
        return false;
    }
}

bool SavePatternFile(const std::string& fileName, u8 pattern, u16 kind) {
    if (kind > PatternKindDrum) return false;
    FileActivity activity(MsgSaving, fileName, true);
    // Keeps the row count in the range headerFits accepts: a stored 0 is written as 1.
    const u16 rows = static_cast<u16>(std::clamp<int>(
        kind == PatternKindDrum ? DrumPatternRows[pattern] : PatternRows[pattern], 1, MaxRows));
    return WriteItemFile(fileName, [&](ByteWriter& out) {
        const std::vector<u8> data = packedData(pattern, kind, rows);
        PatternFileHeader h{};
        std::memcpy(h.Magic, Magic, sizeof h.Magic);
        h.Kind = kind;
        h.Tracks = NumTracks;
        h.Rows = rows;
        h.Size = static_cast<u32>(data.size());
        out.write(h);
        out.writeBytes(data);
    });
}

} // namespace qv2
