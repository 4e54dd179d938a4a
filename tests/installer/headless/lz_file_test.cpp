// The expander of the set's compressed files, against hand-made streams and the set maker's compressor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lz_file.h"
#include "support/temp_folder.h"
#include "tools/lz_compress.h"

namespace qv2 {
namespace {

using Bytes = std::vector<unsigned char>;

// Hands out the stream in small pieces, 7 bytes at a time unless told otherwise, so that headers
// and two-byte matches get split between reads and the expander has to cope with short ones.
class MemorySource final : public LzSource {
public:
    explicit MemorySource(const Bytes& b, std::size_t chunk = 7) : bytes_(b), chunk_(chunk) {}
    std::ptrdiff_t read(std::span<unsigned char> buffer) override {
        // At the end bytes_.size() - pos_ is 0, so read() returns 0, which tells the expander that
        // the input is over.
        const std::size_t n = std::min({buffer.size(), bytes_.size() - pos_, chunk_});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), n, buffer.begin());
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    // A reference, not a copy: the vector must outlive the source, as it does in Expand.
    const Bytes& bytes_;
    std::size_t chunk_;
    std::size_t pos_ = 0;
};

// Collects the output and never fails; a write error is tested with a real file in the last test.
class MemorySink final : public LzSink {
public:
    Bytes out;
    bool write(std::span<const unsigned char> b) override {
        out.insert(out.end(), b.begin(), b.end());
        return true;
    }
};

// Builds the 14 byte header: the magic at 0 to 7, the mode at 8, a letter at 9, and the expanded
// length at 10 to 13, lowest byte first. A length of 12 is stored as 0C 00 00 00.
Bytes Header(std::uint32_t length, unsigned char mode = 'A') {
    Bytes h(LzMagic, LzMagic + 8);
    h.insert(h.end(), {mode, 'x', static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                       static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)});
    return h;
}

// Returns what was written even when the result is Damaged, so callers must look at the result
// first.
std::pair<LzResult, Bytes> Expand(const Bytes& in) {
    MemorySource source(in);
    MemorySink sink;
    const LzResult r = LzCopy(source, sink);
    return {r, sink.out};
}

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST(LzFile, HandMadeStreamUsesTheBlankWindowOverlapAndWrap) {
    // Window position 0FF0h (the start) holds blanks: a match there gives spaces before anything is written.
    Bytes in = Header(3 + 2 + 7);
    // Flags are read from the lowest bit up, 1 for a literal and 0 for a match: 0, 1, 1, 0. The
    // stream ends after the fourth token, so the upper four bits are not used.
    in.push_back(0b00000110);          // match, literal, literal, then a match
    // A match is two bytes: the low 8 bits of the position, then its high 4 bits together with the
    // length less 3. F0 F0 gives position FF0h and 0 + 3 bytes.
    in.insert(in.end(), {0xF0, 0xF0}); // 0FF0h, 3 bytes: "   "
    in.insert(in.end(), {'a', 'b'});   // written at 0FF3h, 0FF4h
    // Length 4 + 3 = 7, but just two bytes are there yet. The copy must go byte by byte so that it
    // reads what it has just written.
    in.insert(in.end(), {0xF3, 0xF4}); // 0FF3h, 7 bytes: "ab" overlapping itself -> "abababa"
    auto [r, out] = Expand(in);
    EXPECT_EQ(r, LzResult::Expanded);
    EXPECT_EQ(std::string(out.begin(), out.end()), "   ababababa");

    // Past the window's end the write position wraps to 0; a match read across the end wraps too.
    Bytes data;
    for (int i = 0; i < 40; ++i) data.push_back(static_cast<unsigned char>('A' + i % 26));
    Bytes wrap = Header(40 + 5);
    // An index and not a pointer, since push_back may move the vector's storage.
    std::size_t flagAt = 0;
    for (std::size_t i = 0; i < 40; ++i) {
        // Each group of eight literals is preceded by its flag byte, which is filled in as the
        // literals follow.
        if (i % 8 == 0) {
            flagAt = wrap.size();
            wrap.push_back(0);
        }
        wrap[flagAt] |= static_cast<unsigned char>(1 << (i % 8));
        wrap.push_back(data[i]);
    }
    wrap.push_back(0);                     // one match token
    // Writing starts at 0FF0h, so data[14] lies at 0FFEh, data[15] at 0FFFh and data[16] at 0.
    wrap.insert(wrap.end(), {0xFE, 0xF2}); // position 0FFEh, 5 bytes: data[14], data[15], then 0, 1, 2
    auto [r2, out2] = Expand(wrap);
    // An ASSERT, because the tail below needs at least five bytes.
    ASSERT_EQ(r2, LzResult::Expanded);
    const Bytes tail(out2.end() - 5, out2.end());
    EXPECT_EQ(tail, (Bytes{data[14], data[15], data[16], data[17], data[18]}));
}

TEST(LzFile, CompressorRoundTrips) {
    const std::vector<Bytes> cases = {
        {},
        Text("a"),
        Text("                    leading blanks match the window"),
        Bytes(100000, 'z'),
        [] {
            // Noise that hardly compresses, from a fixed seed so that each run tests the same
            // bytes. Unsigned arithmetic makes the overflow well defined.
            Bytes b(70000);
            unsigned x = 12345;
            for (auto& v : b) v = static_cast<unsigned char>((x = x * 1103515245 + 12345) >> 16);
            return b;
        }(),
        [] {
            Bytes b;
            // A 15 byte phrase repeated, with every byte raised by one after each 4000, so that
            // old matches stop fitting four times.
            for (int i = 0; i < 20000; ++i)
                b.push_back(static_cast<unsigned char>("tracker module "[i % 15] + i / 4000));
            return b;
        }(),
    };
    for (const auto& data : cases) {
        const Bytes packed = tools::LzCompress(data, 'x');
        EXPECT_EQ(packed[9], 'x');
        auto [r, out] = Expand(packed);
        EXPECT_EQ(r, LzResult::Expanded) << data.size();
        EXPECT_EQ(out, data) << data.size();
    }
    // The longest match is 15 + 3 = 18 bytes for two bytes and a flag bit, about 11,800 bytes in
    // all; literals alone would need 112,500.
    EXPECT_LT(tools::LzCompress(Bytes(100000, 'z'), 'x').size(), 15000u);
}

TEST(LzFile, FilesWithoutTheMagicAreCopied) {
    // The magic is eight bytes long, so its seven byte beginning still counts as plain content.
    for (const Bytes& in :
         {Bytes{}, Text("SZD"), Text("SZDD\x88\xF0\x27"), Text("plain text, not compressed")}) {
        auto [r, out] = Expand(in);
        EXPECT_EQ(r, LzResult::Copied);
        EXPECT_EQ(out, in);
    }
}

TEST(LzFile, DamagedStreamsAreRefused) {
    const Bytes good = tools::LzCompress(Text("hello hello hello hello"), 'x');
    auto withLength = [&](std::uint32_t n) {
        Bytes b = good;
        // Changes the lowest length byte only, which is enough for lengths below 256. The true
        // length is 23, so 10 is too small and 40 too large.
        b[10] = static_cast<unsigned char>(n);
        return b;
    };
    Bytes otherMode = good;
    otherMode[8] = 'B';
    Bytes cutInMatch = Header(10);
    cutInMatch.insert(cutInMatch.end(), {0x00, 0xF0}); // a match without its second byte
    const std::vector<std::pair<const char*, Bytes>> damaged = {
        {"header cut short", Bytes(good.begin(), good.begin() + 12)},
        {"another mode", otherMode},
        {"ends inside a token", cutInMatch},
        {"longer than its header says", withLength(10)},
        {"shorter than its header says", withLength(40)},
    };
    for (const auto& [what, in] : damaged) EXPECT_EQ(Expand(in).first, LzResult::Damaged) << what;
}

TEST(LzFile, ExpandFileReplacesTheTargetOnlyWhenWhole) {
    test::TempFolder dir;
    const auto target = dir / "qv2";
    test::WriteFileText(target, "older copy");
    const Bytes program = Text("#!/bin/sh\necho hi\n");
    const Bytes packed = tools::LzCompress(program, '2');

    Bytes damaged = packed;
    damaged.resize(damaged.size() - 1);
    // Claims 200 bytes for an 18 byte text, so the stream falls short whatever the dropped last
    // byte held.
    damaged[10] = 200;
    test::WriteFileText(dir / "qv_", std::string(damaged.begin(), damaged.end()));
    EXPECT_EQ(LzExpandFile(dir / "qv_", target), LzResult::Damaged);
    EXPECT_EQ(test::ReadFileText(target), "older copy");
    EXPECT_EQ(test::FolderNames(dir.path()), (std::vector<std::string>{"qv2", "qv_"})); // no temporary left

    test::WriteFileText(dir / "qv_", std::string(packed.begin(), packed.end()));
    EXPECT_EQ(LzExpandFile(dir / "qv_", target), LzResult::Expanded);
    EXPECT_EQ(test::ReadFileText(target), "#!/bin/sh\necho hi\n");
    // The old target was an ordinary text file; the expanded one must be runnable by its owner.
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::owner_exec);
    EXPECT_EQ(LzExpandFile(dir / "missing_", dir / "x"), LzResult::SourceMissing);
    // The source is whole here, so the absent target folder is the sole cause.
    EXPECT_EQ(LzExpandFile(dir / "qv_", dir / "no-such-folder" / "x"), LzResult::WriteError);
}

} // namespace
} // namespace qv2
