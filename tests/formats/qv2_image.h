// Native module files built by hand, section by section, in the layout of any version: the fixtures of the
// old-version and damaged-file tests. Every section is plain bytes a test may replace or patch.
#pragma once

#include <map>
#include <optional>

#include "file_fixture.h"

namespace qv2::test {

// A section of `count` records numbered from `first`, empty (a zero name and size 0) but for those given.
inline Bytes Records(int first, int count, const std::map<int, Bytes>& given) {
    Bytes out;
    for (int n = first; n < first + count; ++n) {
        const auto it = given.find(n);
        if (it != given.end())
            out.add(it->second);
        else
            out.zeros(32).u32v(0);
    }
    return out;
}
inline Bytes InstrumentRecords(const std::map<int, Bytes>& given) {
    return Records(1, 255, given);
}
inline Bytes SampleRecords(const std::map<int, Bytes>& given) {
    return Records(0, 256, given);
}

struct ModuleImage {
    u16 version = 0x0207;
    u32 author = 0x01020304;
    u16 songLength = 1;
    u16 patterns = 1;
    u16 tracks = 1;
    u16 tick = 882;
    u8 speed = 6;
    u8 lpb = 4;
    u32 flags = 2 | 16; // rows of cells, automation of the song tracks and the master
    u16 instruments = 0;
    u16 samples = 0;
    u16 drumMarker = 0;
    std::vector<u8> orders = std::vector<u8>(256, 0);

    Bytes drums;              // the 274-byte drums block, when drumMarker is set
    Bytes chunks;             // the chunk area's chunks
    std::optional<u32> area;  // a stored area size other than the chunks' size
    Bytes patternRecords;     // default: one empty pattern of 4 rows
    Bytes drumPatternRecords; //
    Bytes automation;         // default: mask 0 and Id 0 for each track and the master
    Bytes instrumentRecords = Records(1, 255, {});
    Bytes sampleRecords = Records(0, 256, {});
    Bytes slots;
    Bytes data;

    ModuleImage() { patternRecords.u16v(4).u32v(0); }

    std::vector<u8> bytes() const {
        Bytes b;
        b.tag("QV20").u32v(author).u16v(version).text("Quorvalind 2.0", 32).text("Image", 64);
        b.u16v(songLength).u16v(0).u16v(patterns).u16v(tracks).u16v(tick).u8v(speed).u8v(lpb).u32v(flags);
        b.u16v(instruments).u16v(samples).bytes(orders).u16v(drumMarker);
        if (drumMarker) b.add(drums);
        b.u32v(area.value_or(static_cast<u32>(chunks.size()))).add(chunks);
        b.add(patternRecords).add(drumPatternRecords);
        if (automation.size() == 0 && (flags & 2)) {
            const int entries = patterns * (tracks + ((flags & 8) ? 8 : 0) + ((flags & 16) ? 1 : 0));
            b.zeros(std::size_t(entries) * 8);
        } else {
            b.add(automation);
        }
        b.add(instrumentRecords).add(sampleRecords).add(slots).add(data);
        return b.v;
    }
};

} // namespace qv2::test
