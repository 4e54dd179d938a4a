// IT, S3M, MOD and UMX module images built byte by byte, field by field as each format lays them out:
// shared by the reader tests, the fuzz seeds and the benchmarks' generated songs. Each spec's defaults
// make a small valid module; a test changes the field it is about. Never part of the program.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/song_types.h"

namespace qv2::test {

using Image = std::vector<u8>;

// Appends little- and big-endian fields and texts; patches fields at known positions.
struct ImageWriter {
    Image b;
    ImageWriter& u8v(u32 v) {
        b.push_back(static_cast<u8>(v));
        return *this;
    }
    ImageWriter& le16(u32 v) { return u8v(v).u8v(v >> 8); }
    ImageWriter& le32(u32 v) { return le16(v & 0xFFFF).le16(v >> 16); }
    ImageWriter& be16(u32 v) { return u8v(v >> 8).u8v(v); }
    ImageWriter& text(std::string_view t, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) u8v(k < t.size() ? static_cast<u8>(t[k]) : 0);
        return *this;
    }
    ImageWriter& bytes(const Image& data) {
        b.insert(b.end(), data.begin(), data.end());
        return *this;
    }
    ImageWriter& zeros(std::size_t n) {
        b.insert(b.end(), n, 0);
        return *this;
    }
    // Zeros up to a multiple of `unit`.
    ImageWriter& align(std::size_t unit) { return zeros((unit - b.size() % unit) % unit); }
    std::size_t size() const { return b.size(); }
    void set16(std::size_t at, u32 v) {
        b[at] = static_cast<u8>(v);
        b[at + 1] = static_cast<u8>(v >> 8);
    }
    void set32(std::size_t at, u32 v) {
        set16(at, v & 0xFFFF);
        set16(at + 2, v >> 16);
    }
};

// ---- Impulse Tracker ----

struct ITEnvelopeSpec {
    u8 flags = 0, count = 0, loopStart = 0, loopEnd = 0, sustainStart = 0, sustainEnd = 0;
    std::vector<std::pair<s8, u16>> nodes; // value, tick; up to 25
};

struct ITInstrumentSpec {
    std::string name = "Instrument";
    std::string signature = "IMPI";
    u8 newNoteAction = 0, checkType = 0, checkAction = 0;
    u16 fadeOut = 0;
    u8 cutoff = 0, resonance = 0;
    // 120 pairs (note, sample); empty: every IT note k to itself and sample 1.
    std::vector<u8> keyboard;
    std::array<ITEnvelopeSpec, 3> envelopes{};
};

// A keyboard of 120 pairs: IT note k plays note k of `sample` (1-based, 0 none).
inline std::vector<u8> itKeyboard(u8 sample) {
    std::vector<u8> k(240);
    for (int n = 0; n < 120; ++n) {
        k[2 * n] = static_cast<u8>(n);
        k[2 * n + 1] = sample;
    }
    return k;
}

struct ITSampleSpec {
    std::string name = "Sample";
    std::string signature = "IMPS";
    u8 flags = 1; // data present
    u8 volume = 64, convert = 1, pan = 0;
    u32 frames = 0; // 0: the data's size over bytes per frame (uncompressed) or 0
    u32 loopStart = 0, loopEnd = 0, rate = 8363;
    Image data;         // as stored: raw values, or compressed blocks with their length words
    u32 dataOffset = 0; // 0: where the data is placed
};

struct ITPatternSpec {
    u16 rows = 64;
    Image packed = Image(64, 0); // 64 empty rows
    bool absent = false;         // offset 0: 64 empty rows
    u16 lengthField = 0xFFFF;    // 0xFFFF: the packed size
};

struct ITFileSpec {
    std::string signature = "IMPM";
    std::string title = "IT Song";
    std::vector<u8> orders = {0, 255};
    u16 compatibleWith = 0x0214, flags = 4 /* instrument mode */, special = 0;
    u8 globalVolume = 128, speed = 6, tempo = 125;
    std::array<u8, 64> channelVolumes = [] {
        std::array<u8, 64> v{};
        v.fill(64);
        return v;
    }();
    std::string message;
    // Counts written in the header; 0xFFFF: the lists' sizes. Tables always hold the lists.
    u16 orderCount = 0xFFFF, instrumentCount = 0xFFFF, sampleCount = 0xFFFF, patternCount = 0xFFFF;
    std::vector<ITInstrumentSpec> instruments;
    std::vector<ITSampleSpec> samples;
    std::vector<ITPatternSpec> patterns = {ITPatternSpec{}};
};

inline Image itInstrument(const ITInstrumentSpec& s) {
    ImageWriter w;
    w.text(s.signature, 4).text("", 12).u8v(0).u8v(s.newNoteAction).u8v(s.checkType).u8v(s.checkAction);
    w.le16(s.fadeOut).zeros(10).text(s.name, 26).u8v(s.cutoff).u8v(s.resonance).zeros(4);
    const std::vector<u8> keyboard = s.keyboard.empty() ? itKeyboard(1) : s.keyboard;
    for (int k = 0; k < 240; ++k) w.u8v(k < static_cast<int>(keyboard.size()) ? keyboard[k] : 0);
    for (const ITEnvelopeSpec& e : s.envelopes) {
        w.u8v(e.flags).u8v(e.count).u8v(e.loopStart).u8v(e.loopEnd).u8v(e.sustainStart).u8v(e.sustainEnd);
        for (std::size_t n = 0; n < 25; ++n) {
            const auto node = n < e.nodes.size() ? e.nodes[n] : std::pair<s8, u16>{0, 0};
            w.u8v(static_cast<u8>(node.first)).le16(node.second);
        }
        w.u8v(0);
    }
    w.zeros(4);
    return w.b;
}

inline u32 itFrames(const ITSampleSpec& s) {
    if (s.frames || (s.flags & 8)) return s.frames;
    const u32 frameBytes = (s.flags & 2 ? 2u : 1u) * (s.flags & 4 ? 2u : 1u);
    return static_cast<u32>(s.data.size()) / frameBytes;
}

inline Image itFile(const ITFileSpec& f) {
    auto count = [](u16 given, std::size_t size) { return given != 0xFFFF ? given : static_cast<u32>(size); };
    ImageWriter w;
    w.text(f.signature, 4).text(f.title, 26).le16(0x1004);
    w.le16(count(f.orderCount, f.orders.size())).le16(count(f.instrumentCount, f.instruments.size()));
    w.le16(count(f.sampleCount, f.samples.size())).le16(count(f.patternCount, f.patterns.size()));
    w.le16(0x0214).le16(f.compatibleWith).le16(f.flags).le16(f.special);
    w.u8v(f.globalVolume).u8v(48).u8v(f.speed).u8v(f.tempo).u8v(128).u8v(0);
    const std::size_t messageField = w.size();
    w.le16(static_cast<u32>(f.message.size())).le32(0).le32(0);
    w.zeros(64 - w.size());
    w.zeros(64); // channel pans
    for (u8 v : f.channelVolumes) w.u8v(v);
    for (u8 o : f.orders) w.u8v(o);
    const std::size_t table = w.size();
    w.zeros(4 * (f.instruments.size() + f.samples.size() + f.patterns.size()));
    if (!f.message.empty()) {
        w.set32(messageField + 2, static_cast<u32>(w.size()));
        w.text(f.message, f.message.size());
    }
    std::size_t entry = table;
    for (const ITInstrumentSpec& ins : f.instruments) {
        w.set32(entry, static_cast<u32>(w.size()));
        entry += 4;
        w.bytes(itInstrument(ins));
    }
    std::vector<std::size_t> dataFields;
    for (const ITSampleSpec& s : f.samples) {
        w.set32(entry, static_cast<u32>(w.size()));
        entry += 4;
        w.text(s.signature, 4).text("", 12).u8v(0).u8v(64).u8v(s.flags).u8v(s.volume).text(s.name, 26);
        w.u8v(s.convert).u8v(s.pan).le32(itFrames(s)).le32(s.loopStart).le32(s.loopEnd).le32(s.rate);
        w.le32(0).le32(0);
        dataFields.push_back(w.size());
        w.le32(s.dataOffset).le32(0);
    }
    for (const ITPatternSpec& p : f.patterns) {
        if (!p.absent) {
            w.set32(entry, static_cast<u32>(w.size()));
            w.le16(p.lengthField != 0xFFFF ? p.lengthField : static_cast<u32>(p.packed.size()));
            w.le16(p.rows).zeros(4).bytes(p.packed);
        }
        entry += 4;
    }
    for (std::size_t k = 0; k < f.samples.size(); ++k) {
        if (f.samples[k].dataOffset == 0) w.set32(dataFields[k], static_cast<u32>(w.size()));
        w.bytes(f.samples[k].data);
    }
    return w.b;
}

// Packed IT pattern data: each entry (channel 0..63, note, instrument) in its own row, the rows after it
// empty up to `rows`.
struct ITNote {
    u8 row = 0, channel = 0, note = 0, instrument = 0;
    u8 command = 0, param = 0; // 0: none
};
inline Image itPattern(const std::vector<ITNote>& notes, u16 rows) {
    ImageWriter w;
    for (u16 r = 0; r < rows; ++r) {
        for (const ITNote& n : notes) {
            if (n.row != r) continue;
            const u8 mask = static_cast<u8>(1 | 2 | (n.command ? 8 : 0));
            w.u8v((n.channel + 1) | 0x80).u8v(mask).u8v(n.note).u8v(n.instrument);
            if (n.command) w.u8v(n.command).u8v(n.param);
        }
        w.u8v(0);
    }
    return w.b;
}

// ---- Scream Tracker 3 ----

struct S3MSampleSpec {
    std::string name = "Sample";
    std::string signature = "SCRS";
    u8 type = 1;
    u32 length = 0; // frames; 0: the data's size over bytes per sample
    u32 loopStart = 0, loopEnd = 0;
    u8 volume = 64, pack = 0, flags = 0; // bit 0 loop, 1 stereo, 2 16-bit
    u32 c2Speed = 8363;
    Image data;              // as stored
    bool noData = false;     // data pointer 0
    std::size_t dataGap = 0; // zero bytes before the data (to place it far into the file)
};

struct S3MPatternSpec {
    Image packed; // rows without the length word
    bool absent = false;
    s32 lengthAdjust = 0; // added to the length word (which counts itself)
};

struct S3MFileSpec {
    std::string signature = "SCRM";
    std::string title = "S3M Song";
    std::vector<u8> orders = {0, 255};
    u16 sampleFormat = 2; // 1 signed, 2 unsigned
    u8 speed = 6, tempo = 125;
    u16 instrumentCount = 0xFFFF, patternCount = 0xFFFF;
    std::vector<S3MSampleSpec> instruments;
    std::vector<S3MPatternSpec> patterns = {S3MPatternSpec{}};
    bool lastPatternAtEnd = false; // the last pattern's data ends the file
};

inline Image s3mFile(const S3MFileSpec& f) {
    auto count = [](u16 given, std::size_t size) { return given != 0xFFFF ? given : static_cast<u32>(size); };
    ImageWriter w;
    w.text(f.title, 28).u8v(0x1A).u8v(16).le16(0);
    w.le16(static_cast<u32>(f.orders.size())).le16(count(f.instrumentCount, f.instruments.size()));
    w.le16(count(f.patternCount, f.patterns.size())).le16(0).le16(0x1320).le16(f.sampleFormat);
    w.text(f.signature, 4);
    w.u8v(64).u8v(f.speed).u8v(f.tempo).u8v(0xB0).u8v(0).u8v(0).zeros(10);
    for (int c = 0; c < 32; ++c) w.u8v(c < 16 ? c : 255);
    for (u8 o : f.orders) w.u8v(o);
    const std::size_t table = w.size();
    w.zeros(2 * (f.instruments.size() + f.patterns.size()));
    std::vector<std::size_t> dataFields;
    std::size_t entry = table;
    for (const S3MSampleSpec& s : f.instruments) {
        w.align(16);
        w.set16(entry, static_cast<u32>(w.size() / 16));
        entry += 2;
        const u32 bytesPerSample = s.flags & 4 ? 2 : 1;
        const u32 length = s.length ? s.length : static_cast<u32>(s.data.size()) / bytesPerSample;
        w.u8v(s.type).text("", 12);
        dataFields.push_back(w.size());
        w.u8v(0).le16(0).le32(length).le32(s.loopStart).le32(s.loopEnd).u8v(s.volume).u8v(0).u8v(s.pack);
        w.u8v(s.flags).le32(s.c2Speed).zeros(12).text(s.name, 28).text(s.signature, 4);
    }
    auto putPattern = [&](const S3MPatternSpec& p) {
        w.align(16);
        w.set16(entry, static_cast<u32>(w.size() / 16));
        w.le16(static_cast<u32>(static_cast<s32>(p.packed.size()) + 2 + p.lengthAdjust)).bytes(p.packed);
    };
    for (std::size_t p = 0; p < f.patterns.size(); ++p) {
        const bool last = p + 1 == f.patterns.size();
        if (!f.patterns[p].absent && !(last && f.lastPatternAtEnd)) putPattern(f.patterns[p]);
        entry += 2;
    }
    for (std::size_t k = 0; k < f.instruments.size(); ++k) {
        const S3MSampleSpec& s = f.instruments[k];
        if (s.noData) continue;
        w.zeros(s.dataGap).align(16);
        const u32 paragraph = static_cast<u32>(w.size() / 16);
        w.b[dataFields[k]] = static_cast<u8>(paragraph >> 16);
        w.set16(dataFields[k] + 1, paragraph & 0xFFFF);
        w.bytes(s.data);
    }
    if (f.lastPatternAtEnd && !f.patterns.empty()) {
        entry -= 2;
        putPattern(f.patterns.back());
    }
    return w.b;
}

// Packed S3M rows: each entry (row, channel 0..31, note byte, instrument, volume or 255 none) in its row.
struct S3MNote {
    u8 row = 0, channel = 0, note = 0, instrument = 0, volume = 255;
    u8 command = 0, param = 0;
};
inline Image s3mPattern(const std::vector<S3MNote>& notes) {
    ImageWriter w;
    for (int r = 0; r < 64; ++r) {
        for (const S3MNote& n : notes) {
            if (n.row != r) continue;
            const u8 what = static_cast<u8>(0x20 | (n.volume != 255 ? 0x40 : 0) | (n.command ? 0x80 : 0));
            w.u8v(what | n.channel).u8v(n.note).u8v(n.instrument);
            if (n.volume != 255) w.u8v(n.volume);
            if (n.command) w.u8v(n.command).u8v(n.param);
        }
        w.u8v(0);
    }
    return w.b;
}

// ---- ProTracker-style ----

struct MODSampleSpec {
    std::string name = "Sample";
    u16 words = 0; // 0: the data's size / 2
    u8 fineTune = 0, volume = 64;
    u16 loopStart = 0, loopWords = 1;
    Image data;
};

struct MODFileSpec {
    std::string title = "MOD Song";
    std::string tag = "M.K."; // empty: a 15-sample module
    int tracks = 4;           // cells per row written
    u8 songLength = 1, restart = 127;
    std::vector<u8> orders = {0};
    std::vector<Image> patterns = {Image{}}; // raw cells (4 bytes each), zero-padded to 64 rows
    std::vector<MODSampleSpec> samples;      // padded with empty records
};

inline Image modCell(u16 period, u8 instrument, u8 effect, u8 param) {
    return {static_cast<u8>((instrument & 0x10) | (period >> 8 & 0x0F)), static_cast<u8>(period),
            static_cast<u8>((instrument & 0x0F) << 4 | (effect & 0x0F)), param};
}

inline Image modFile(const MODFileSpec& f) {
    const std::size_t samples = f.tag.empty() ? 15 : 31;
    ImageWriter w;
    w.text(f.title, 20);
    for (std::size_t k = 0; k < samples; ++k) {
        const MODSampleSpec s = k < f.samples.size() ? f.samples[k] : MODSampleSpec{.name = ""};
        w.text(s.name, 22).be16(s.words ? s.words : static_cast<u32>(s.data.size() / 2));
        w.u8v(s.fineTune).u8v(s.volume).be16(s.loopStart).be16(s.loopWords);
    }
    w.u8v(f.songLength).u8v(f.restart);
    for (std::size_t k = 0; k < 128; ++k) w.u8v(k < f.orders.size() ? f.orders[k] : 0);
    if (!f.tag.empty()) w.text(f.tag, 4);
    for (const Image& p : f.patterns) {
        Image cells = p;
        cells.resize(std::size_t{64} * f.tracks * 4, 0);
        w.bytes(cells);
    }
    for (std::size_t k = 0; k < f.samples.size() && k < samples; ++k) w.bytes(f.samples[k].data);
    return w.b;
}

// ---- Unreal package ----

struct UMXSpec {
    u32 signature = 0x9E2A83C1;
    u32 version = 61; // low byte bit 6 clear: zero-terminated names
    std::vector<std::string> names = {"IT", "Music", "Core", "Package", "Class", "None", "Object", "Level"};
    Image module;
};

inline Image umxFile(const UMXSpec& u) {
    const bool lengthPrefixed = (u.version & 0x40) != 0;
    ImageWriter w;
    w.le32(u.signature).le32(u.version).le32(0).le32(static_cast<u32>(u.names.size())).le32(64);
    w.zeros(64 - w.size());
    for (const std::string& n : u.names) {
        if (lengthPrefixed)
            w.u8v(static_cast<u32>(n.size() + 1)).text(n, n.size() + 1);
        else
            w.text(n, n.size() + 1);
        w.le32(0x04070010);
    }
    // The five bytes passed over, an entry the search skips (0 and three bytes), a size byte, the module.
    w.zeros(5).u8v(0).zeros(3).u8v(4).bytes(u.module);
    return w.b;
}

} // namespace qv2::test
