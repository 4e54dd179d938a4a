// Building sample files byte by byte (RIFF and IFF chunks, little- and big-endian fields) and setting up the
// song's samples for the sample-file tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/config_state.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "corpus_extract.h"
#include "formats/samples/sample_commands.h"
#include "fuzz/fuzz_input.h"
#include "support/song_fixture.h"
#include "support/temp_folder.h"

namespace qv2::test {

using Bytes = std::vector<u8>;

inline void putLE(Bytes& b, u32 v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<u8>(v >> (8 * i)));
}
inline void putBE(Bytes& b, u32 v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<u8>(v >> (8 * i)));
}
inline void putText(Bytes& b, std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
}
inline Bytes le(u32 v, int n) {
    Bytes b;
    putLE(b, v, n);
    return b;
}
inline Bytes be(u32 v, int n) {
    Bytes b;
    putBE(b, v, n);
    return b;
}
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// A chunk: identifier, size (little- or big-endian), data and the pad byte of an odd size.
inline Bytes chunk(std::string_view id, const Bytes& data, bool bigEndian = false, bool pad = true) {
    Bytes b = text(id);
    if (bigEndian)
        putBE(b, static_cast<u32>(data.size()), 4);
    else
        putLE(b, static_cast<u32>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    if (pad && (data.size() & 1)) b.push_back(0);
    return b;
}

// "RIFF", size, "WAVE" and the chunks.
inline Bytes riffWave(const Bytes& chunks) {
    return cat({text("RIFF"), le(static_cast<u32>(chunks.size() + 4), 4), text("WAVE"), chunks});
}
inline Bytes waveFmt(u16 tag, u16 channels, u32 rate, u16 blockAlign, u16 bits) {
    return chunk("fmt ", cat({le(tag, 2), le(channels, 2), le(rate, 4), le(rate * blockAlign, 4),
                              le(blockAlign, 2), le(bits, 2)}));
}
// A clipboard image: the canonical 44-byte PCM header with the given fields, then `data`; `length` is the
// data length the header states.
inline Bytes waveClip(u16 tag, u16 channels, u32 rate, u16 align, u16 bits, const Bytes& data, u32 length) {
    return cat({text("RIFF"), le(36 + length, 4), text("WAVE"), text("fmt "), le(16, 4), le(tag, 2),
                le(channels, 2), le(rate, 4), le(rate * align, 4), le(align, 2), le(bits, 2), text("data"),
                le(length, 4), data});
}
// A clipboard that is a plain buffer.
class WaveBuffer final : public WaveClipboard {
public:
    std::optional<std::vector<u8>> bytes;
    bool hasWave() const override { return bytes.has_value(); }
    std::optional<std::vector<u8>> wave() const override { return bytes; }
    void setWave(std::vector<u8> b) override { bytes = std::move(b); }
    void clear() override { bytes.reset(); }
};
// "FORM", size, the type and the chunks (big-endian).
inline Bytes form(std::string_view type, const Bytes& chunks) {
    return cat({text("FORM"), be(static_cast<u32>(chunks.size() + 4), 4), text(type), chunks});
}
inline Bytes aiffComm(u16 channels, u32 frames, u16 bits, const Bytes& rate80,
                      std::string_view compression = {}) {
    Bytes data = cat({be(channels, 2), be(frames, 4), be(bits, 2), rate80});
    if (!compression.empty()) putText(data, compression);
    return chunk("COMM", data, true);
}
inline Bytes ssnd(const Bytes& data) {
    return chunk("SSND", cat({be(0, 4), be(0, 4), data}), true);
}
inline Bytes rate80(u16 signExponent, u64 mantissa) {
    Bytes b = be(signExponent, 2);
    for (int i = 7; i >= 0; --i) b.push_back(static_cast<u8>(mantissa >> (8 * i)));
    return b;
}

inline void writeFile(const std::filesystem::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline Bytes readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The song's sample data as bytes.
inline Bytes dataOf(const s8* data, u32 size) {
    if (!data) return {};
    return Bytes(reinterpret_cast<const u8*>(data), reinterpret_cast<const u8*>(data) + size);
}
inline Bytes bankData(int slot) {
    return dataOf(SampleData[slot].load(), SampleHeaders[slot].Size);
}
inline Bytes xmData(int instrument, int slot) {
    return dataOf(XMSampleData[instrument][slot].load(), XMSampleHeaders[instrument][slot].Size);
}

inline s8* newData(const Bytes& bytes) {
    s8* d = AllocSampleData(bytes.size());
    if (!bytes.empty()) std::memcpy(d, bytes.data(), bytes.size());
    return d;
}

// A sample of the given format and data: bank sample `slot`, or sample `slot` of XM instrument `instrument`.
template <class Header>
void setSample(Header& h, std::atomic<s8*>& data, u8 bps, u8 channels, u32 rate, const Bytes& bytes) {
    h.BytesPerSample = bps;
    h.Channels = channels;
    h.BytesPerFrame = static_cast<u8>(bps * channels);
    h.Rate = static_cast<decltype(h.Rate)>(rate);
    h.Size = static_cast<u32>(bytes.size());
    h.Frames = h.Size / h.BytesPerFrame;
    FreeSampleData(data.exchange(newData(bytes)));
}
inline void setBankSample(int slot, u8 bps, u8 channels, u32 rate, const Bytes& bytes) {
    setSample(SampleHeaders[slot], SampleData[slot], bps, channels, rate, bytes);
}
inline void setXMSample(int instrument, int slot, u8 bps, u8 channels, u16 rate, const Bytes& bytes) {
    setSample(XMSampleHeaders[instrument][slot], XMSampleData[instrument][slot], bps, channels, rate, bytes);
}

// Bytes 0, 1, 2, ... (mod 256).
inline Bytes ramp(std::size_t n, int step = 1) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<u8>(i * static_cast<std::size_t>(step));
    return b;
}

// A new song in English, a temporary folder, and the message boxes recorded.
class SampleFileTest : public SongTest {
protected:
    TempFolder folder;

    void SetUp() override {
        SongTest::SetUp();
        Language = 1;
        SetLanguage();
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Writes a file for a test; the sample files also become seeds of the sample readers' fuzz target.
    std::string put(const std::string& name, const Bytes& bytes) const {
        writeFile(folder / name, bytes);
        const std::string ext = std::filesystem::path(name).extension().string();
        const int reader = ext == ".qvs"                     ? fuzz::FuzzQvs
                           : ext == ".wav"                   ? fuzz::FuzzWav
                           : ext == ".aif" || ext == ".aifc" ? fuzz::FuzzAiff
                           : ext == ".iff"                   ? fuzz::FuzzIff
                                                             : fuzz::FuzzRaw;
        if (bytes.size() <= 65536) {
            const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            static int count = 0;
            WriteFuzzSeed("fuzz_sample_files", test + "-" + std::to_string(++count) + "-" + name,
                          fuzz::SampleFileInput(static_cast<u8>(reader), false, false, bytes));
        }
        return path(name);
    }
    std::vector<std::string> messages() const { return prompter.texts_shown(); }
    bool showed(int msg) const {
        for (const auto& t : prompter.texts_shown())
            if (t == Msg[msg]) return true;
        return false;
    }
};

} // namespace qv2::test
