#include "formats/codecs/it_pattern_decoder.h"

#include <algorithm>

#include "core/song_state.h"
#include "formats/io/byte_reader.h"

namespace qv2 {

namespace {

constexpr int ITChannels = 64;
constexpr u16 NoteCutParam = 0x0EC0; // the FastTracker note cut at tick 0
constexpr u8 ITEffectStyle = 16;

// The per-channel memory of the last mask and fields.
struct ChannelMemory {
    u8 mask = 0;
    u8 note = 0;
    u8 instrument = 0;
    u8 volume = 0;
    u8 command = 0;
    u8 param = 0;
};

// Note byte n (IT note 60 is native note 49). 254 is a note cut: no note, and the cut as the parameter.
void convertNote(u8 n, TPatternCell& cell) {
    if (n == 254) {
        cell.Note = 0;
        cell.Param = NoteCutParam;
    } else if (n >= 120) {
        cell.Note = NoteKeyOff;
    } else if (n >= 108) {
        cell.Note = 96; // notes above B-7 are played as B-7
    } else {
        cell.Note = static_cast<u8>(n < 12 ? 1 : n - 11);
    }
}

// The volume column byte: volumes, fine and normal volume slides, and panning.
void convertVolume(u8 v, TPatternCell& cell) {
    struct Range {
        u8 first, last, base;
    };
    static constexpr Range Slides[] = {{65, 74, 0xD0}, {75, 84, 0xC0}, {85, 94, 0xB0}, {95, 104, 0xA0}};
    cell.Volume = 0;
    cell.Panning = 0;
    if (v <= 64) {
        cell.Volume = static_cast<u8>(0x10 + 2 * v);
        return;
    }
    for (const Range& r : Slides) {
        if (v >= r.first && v <= r.last) {
            cell.Volume = static_cast<u8>(r.base + (v - r.first));
            return;
        }
    }
    if (v >= 128 && v <= 192) cell.Panning = static_cast<u8>(std::clamp((v - 128) * 4, 1, 255));
}

} // namespace

PatternBlock UnpackITPattern(std::span<const u8> data, u16 rows, u16& numTracks) {
    if (rows == 0 || rows > MaxRows) return nullptr;
    PatternBlock block = NewPatternBlock();
    if (!block) return nullptr;
    ChannelMemory memory[ITChannels];
    int highest = numTracks - 1;
    ByteReader in(data);
    for (int row = 0; !in.atEnd() && row < rows;) {
        const u8 b = in.readU8();
        if (b == 0) {
            ++row;
            continue;
        }
        const int channel = (b - 1) & (ITChannels - 1);
        ChannelMemory& m = memory[channel];
        if (b & 0x80) m.mask = in.readU8();
        const u8 mask = m.mask;
        if (mask & 0x01) m.note = in.readU8();
        if (mask & 0x02) m.instrument = in.readU8();
        if (mask & 0x04) m.volume = in.readU8();
        if (mask & 0x08) {
            m.command = in.readU8();
            m.param = in.readU8();
        }
        if (!in.ok()) return nullptr; // the entry is cut short
        if (channel >= MaxSongTracks) continue;
        highest = std::max(highest, channel);
        // Given fields and remembered ones alike; the command comes last so that it replaces the
        // parameter of a note cut.
        TPatternCell& cell = *NativeCell(block.get(), row, channel);
        if (mask & 0x11) convertNote(m.note, cell);
        if (mask & 0x22) cell.Instrument = m.instrument;
        if (mask & 0x44) convertVolume(m.volume, cell);
        if (mask & 0x88) {
            cell.Effect = ITEffectStyle;
            cell.Param = static_cast<u16>(m.command << 8 | m.param);
        }
    }
    numTracks = static_cast<u16>(highest + 1);
    return block;
}

} // namespace qv2
