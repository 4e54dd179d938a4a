// File tests: a new song with scripted services (song_fixture.h), a fresh folder per test, whole-file
// reads and writes, a little-endian byte builder for the files the tests make by hand, and a sample loader
// that reads any file as raw 8-bit data (the sample-format registry's place, for kept-on-disk samples).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/song_blocks.h"
#include "core/song_state.h"
#include "corpus_extract.h"
#include "engine/track_fx/track_effects.h"
#include "formats/samples/sample_registry_link.h"
#include "support/song_fixture.h"
#include "support/temp_folder.h"

namespace qv2::test {

inline std::vector<u8> ReadBytes(const std::filesystem::path& path) {
    return ReadWholeFile(path);
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<u8>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// "same", or where two byte strings first differ: the failure message of a byte-exact comparison.
inline std::string Difference(const std::vector<u8>& a, const std::vector<u8>& b) {
    const auto m = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (m.first == a.end() && m.second == b.end()) return "same";
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at " + std::to_string(m.first - a.begin());
}

// A copy of a field of a packed record: the test macros take references, which a packed field cannot give.
template <class T>
T Val(T field) {
    return field;
}

// Little-endian bytes, built field by field.
struct Bytes {
    std::vector<u8> v;

    Bytes& u8v(unsigned x) {
        v.push_back(static_cast<u8>(x));
        return *this;
    }
    Bytes& u16v(unsigned x) { return u8v(x & 0xFF).u8v((x >> 8) & 0xFF); }
    Bytes& u32v(u32 x) { return u16v(x & 0xFFFF).u16v(x >> 16); }
    Bytes& tag(std::string_view t) {
        v.insert(v.end(), t.begin(), t.end());
        return *this;
    }
    // A text in a zero-padded field of n bytes.
    Bytes& text(std::string_view t, std::size_t n) {
        tag(t.substr(0, n));
        return zeros(n - std::min(n, t.size()));
    }
    Bytes& zeros(std::size_t n) {
        v.insert(v.end(), n, 0);
        return *this;
    }
    Bytes& bytes(const std::vector<u8>& b) {
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
    Bytes& add(const Bytes& b) { return bytes(b.v); }
    template <class T>
    Bytes& record(const T& r) {
        const auto* p = reinterpret_cast<const u8*>(&r);
        v.insert(v.end(), p, p + sizeof(T));
        return *this;
    }
    std::size_t size() const { return v.size(); }
    void setU16(std::size_t at, unsigned x) {
        v[at] = static_cast<u8>(x);
        v[at + 1] = static_cast<u8>(x >> 8);
    }
    void setU32(std::size_t at, u32 x) {
        setU16(at, x & 0xFFFF);
        setU16(at + 2, x >> 16);
    }
};

// Reads any file whole into bank sample `slot` as 8-bit mono data.
inline bool RawSampleLoader(const std::string& fileName, u8, u8 slot, u8, s32, s32) {
    const std::vector<u8> bytes = ReadBytes(fileName);
    s8* data = AllocSampleData(bytes.size());
    if (!data) return false;
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    FreeSampleData(SampleData[slot].exchange(data));
    TSampleHeader& h = SampleHeaders[slot];
    h.Size = static_cast<u32>(bytes.size());
    h.BytesPerSample = 1;
    h.Channels = 1;
    h.BytesPerFrame = 1;
    h.Frames = h.Size;
    return true;
}

class FileTest : public SongTest {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        SongTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder, even for a parameterised test, whose names hold slashes.
        std::string name = "qv2-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SampleLoader = RawSampleLoader;
        FxInitRegistry(); // the built-in track effects, as at start-up
    }
    void TearDown() override {
        SampleLoader = nullptr;
        SongTest::TearDown();
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The texts of the message boxes shown, in order.
    std::vector<std::string> boxes() const { return prompter.texts_shown(); }
};

} // namespace qv2::test
