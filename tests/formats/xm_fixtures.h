// Extended modules built byte by byte for the XM tests, field by field as the format lays them out, and an
// XM-mode song set up through the song's own tables.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "core/song_state.h"
#include "sample_fixtures.h"

namespace qv2::test {

struct XMSampleSpec {
    u32 length = 0; // bytes; 0: the data's size
    u32 loopStart = 0, loopLength = 0;
    u8 volume = 64;
    s8 fineTune = 0;
    u8 type = 0;
    u8 panning = 128;
    s8 relativeNote = 0;
    std::string name;
    Bytes data; // as stored (delta-coded)
};

struct XMInstrumentSpec {
    std::string name;
    u32 headerSize = 0;       // 0: 263 with samples, 33 without
    u16 sampleCount = 0xFFFF; // 0xFFFF: the samples given
    u32 sampleHeaderSize = 40;
    Bytes body; // what follows the sample-header size (note map .. reserved); empty: zeros
    std::vector<XMSampleSpec> samples;
};

struct XMPatternSpec {
    u16 rows = 64;
    Bytes packed;
    u32 headerLength = 9; // more than 9: zero bytes follow the header
};

struct XMFileSpec {
    std::string magic = "Extended Module: ";
    std::string title = "Song";
    std::string tracker = "Some Tracker";
    u32 headerSize = 276;
    u16 songLength = 1, restart = 0, channels = 4;
    u16 patterns = 0xFFFF;    // 0xFFFF: the patterns given
    u16 instruments = 0xFFFF; // 0xFFFF: the instruments given
    u16 tempo = 6, bpm = 125;
    std::vector<u8> orders = {0};
    std::vector<XMPatternSpec> patternList;
    std::vector<XMInstrumentSpec> instrumentList;
};

inline Bytes padded(std::string_view s, std::size_t n) {
    Bytes b(n, 0);
    std::memcpy(b.data(), s.data(), std::min(s.size(), n));
    return b;
}

inline Bytes xmSampleHeader(const XMSampleSpec& s) {
    return cat({le(s.length ? s.length : static_cast<u32>(s.data.size()), 4), le(s.loopStart, 4),
                le(s.loopLength, 4),
                Bytes({s.volume, static_cast<u8>(s.fineTune), s.type, s.panning,
                       static_cast<u8>(s.relativeNote), 0}),
                padded(s.name, 22)});
}

inline Bytes xmFile(const XMFileSpec& f) {
    Bytes out =
        cat({padded(f.magic, 17), padded(f.title, 20), Bytes({0x1A}), padded(f.tracker, 20), le(0x0104, 2),
             le(f.headerSize, 4), le(f.songLength, 2), le(f.restart, 2), le(f.channels, 2),
             le(f.patterns != 0xFFFF ? f.patterns : static_cast<u32>(f.patternList.size()), 2),
             le(f.instruments != 0xFFFF ? f.instruments : static_cast<u32>(f.instrumentList.size()), 2),
             le(1, 2), le(f.tempo, 2), le(f.bpm, 2)});
    Bytes orders = f.orders;
    orders.resize(256, 0);
    out = cat({out, orders});
    out.resize(60 + f.headerSize, 0);
    for (const XMPatternSpec& p : f.patternList)
        out = cat({out, le(p.headerLength, 4), Bytes({0}), le(p.rows, 2),
                   le(static_cast<u32>(p.packed.size()), 2),
                   Bytes(p.headerLength > 9 ? p.headerLength - 9 : 0, 0), p.packed});
    for (const XMInstrumentSpec& ins : f.instrumentList) {
        const u16 count = ins.sampleCount != 0xFFFF ? ins.sampleCount : static_cast<u16>(ins.samples.size());
        const u32 size = ins.headerSize ? ins.headerSize : (count ? 263 : 33);
        Bytes header =
            cat({le(size, 4), padded(ins.name, 22), Bytes({0}), le(count, 2), le(ins.sampleHeaderSize, 4)});
        if (count) {
            Bytes body = ins.body;
            body.resize(210, 0);
            header = cat({header, body});
        }
        header.resize(std::max<std::size_t>(size, 29), 0);
        out = cat({out, header});
        for (const XMSampleSpec& s : ins.samples) {
            Bytes h = xmSampleHeader(s);
            h.resize(std::max<u32>(ins.sampleHeaderSize, 40), 0);
            out = cat({out, h});
        }
        for (const XMSampleSpec& s : ins.samples) out = cat({out, s.data});
    }
    return out;
}

// An instrument body (after the sample-header size): note map, 12 + 12 points, the 18-byte block, reserved.
struct XMBodySpec {
    u8 noteSample = 0; // every note
    std::vector<std::pair<u16, u16>> volumePoints, panningPoints;
    u8 volumeCount = 0, panningCount = 0;
    u8 volumeSustain = 0, volumeLoopStart = 0, volumeLoopEnd = 0;
    u8 panningSustain = 0, panningLoopStart = 0, panningLoopEnd = 0;
    u8 volumeFlags = 0, panningFlags = 0;
    u8 vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
    u16 fadeOut = 0;
};

inline Bytes xmBody(const XMBodySpec& b) {
    Bytes out(96, b.noteSample);
    auto points = [&](const std::vector<std::pair<u16, u16>>& pts) {
        Bytes p;
        for (int k = 0; k < 12; ++k) {
            const auto pt = k < static_cast<int>(pts.size()) ? pts[k] : std::pair<u16, u16>{0, 0};
            p = cat({p, le(pt.first, 2), le(pt.second, 2)});
        }
        return p;
    };
    return cat({out, points(b.volumePoints), points(b.panningPoints),
                Bytes({b.volumeCount, b.panningCount, b.volumeSustain, b.volumeLoopStart, b.volumeLoopEnd,
                       b.panningSustain, b.panningLoopStart, b.panningLoopEnd, b.volumeFlags, b.panningFlags,
                       b.vibratoType, b.vibratoSweep, b.vibratoDepth, b.vibratoRate}),
                le(b.fadeOut, 2), Bytes(2, 0)});
}

// An XM-mode song with the XM sample of instrument i, slot j.
inline void setXMInstrument(int i, std::string_view name, int samples) {
    InstrumentNames[i] = name;
    Instruments[i].SlotCount = static_cast<u16>(samples);
    InstrumentUsed[i - 1] = samples > 0 ? 1 : 0;
}

} // namespace qv2::test
