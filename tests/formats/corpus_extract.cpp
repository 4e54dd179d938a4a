/*
 * Cuts packed patterns and compressed sample blocks out of module files held in memory, and finds
 * the corpus files and writes the seeds. The IT and S3M extractors take the counts from the
 * header, compute from them where the offset tables start, and return empty parts when a table
 * cannot be read whole. They then open a fresh reader for each offset, so a bad offset loses that
 * entry and not the ones after it. XM has no offset table: its patterns follow one another, so
 * that walk ends at the first failed read.
 */
#include "corpus_extract.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "formats/io/byte_reader.h"

namespace qv2::test {

namespace fs = std::filesystem;

namespace {

// The packed pattern at `at`: a u16 data length, for an IT pattern its u16 row count and 4 reserved bytes
// (an S3M pattern has 64 rows), then the data, cut to the file's end.
void addPattern(const std::vector<u8>& file, u64 at, bool itHeader, ModuleParts& parts) {
    ByteReader p(file);
    p.seek(at);
    const u16 length = p.readU16();
    PackedPattern pp;
    pp.rows = 64;
    if (itHeader) {
        pp.rows = p.readU16();
        p.skip(4);
    }
    // A length that runs past the file is shortened, so a cut pattern is kept with the bytes it
    // has; one whose header cannot be read is dropped below.
    pp.data = p.readBlock(std::min<u64>(length, p.remaining()));
    if (p.ok()) parts.patterns.push_back(std::move(pp));
}

} // namespace

ModuleParts ExtractIT(const std::vector<u8>& file) {
    ModuleParts parts;
    ByteReader r(file);
    r.seek(32);
    const u16 orders = r.readU16();
    const u16 instruments = r.readU16();
    const u16 samples = r.readU16();
    const u16 patterns = r.readU16();
    // After the 192-byte header come one byte per order and a 4-byte offset per instrument: 10
    // orders and 2 instruments put the sample offsets at 192 + 10 + 8 = 210. The pattern offsets
    // follow them directly.
    r.seek(192 + orders + 4u * instruments);
    std::vector<u32> sampleAt(samples), patternAt(patterns);
    for (auto& at : sampleAt) at = r.readU32();
    for (auto& at : patternAt) at = r.readU32();
    if (!r.ok()) return parts;
    for (u32 at : sampleAt) {
        ByteReader s(file);
        s.seek(at + 18);
        const u8 flags = s.readU8();
        s.seek(at + 46);
        const u8 convert = s.readU8();
        s.seek(at + 48);
        const u32 frames = s.readU32();
        s.seek(at + 72);
        const u32 dataAt = s.readU32();
        if (!s.ok() || (flags & 9) != 9) continue; // data present and compressed
        CompressedSample cs;
        cs.bytesPerSample = flags & 2 ? 2 : 1;
        cs.it215 = (convert & 4) != 0; // the reader's rule: bit 2 of a compressed sample
        // The product is taken in 64 bits, so a damaged frame count cannot wrap to a small size,
        // and is then capped at 64 MiB.
        cs.bytes = static_cast<u32>(std::min<u64>(u64{frames} * cs.bytesPerSample, 64u << 20));
        s.seek(dataAt);
        // Each block is a u16 packed length and its data, and stands for at most 32768 decoded
        // bytes whatever its packed length. A sample of 70000 bytes thus has three blocks, for
        // 32768, 32768 and 4464 bytes.
        for (u32 left = cs.bytes; left > 0 && s.ok() && !s.atEnd();) {
            const u16 length = s.readU16();
            cs.blocks.push_back(s.readBlock(std::min<u64>(length, s.remaining())));
            left -= std::min<u32>(left, 32768);
        }
        parts.samples.push_back(std::move(cs));
    }
    for (u32 at : patternAt) {
        // An offset of 0 means no stored pattern. It adds no entry, so an index into the result is
        // not a pattern number.
        if (at != 0) addPattern(file, at, true, parts);
    }
    return parts;
}

ModuleParts ExtractS3M(const std::vector<u8>& file) {
    ModuleParts parts;
    ByteReader r(file);
    r.seek(32);
    const u16 orders = r.readU16();
    const u16 instruments = r.readU16();
    const u16 patterns = r.readU16();
    r.seek(96 + orders + 2u * instruments);
    std::vector<u16> patternAt(patterns);
    for (auto& at : patternAt) at = r.readU16();
    if (!r.ok()) return parts;
    for (u16 at : patternAt) {
        if (at != 0) addPattern(file, u64{at} * 16, false, parts); // in paragraphs
    }
    return parts;
}

ModuleParts ExtractXM(const std::vector<u8>& file) {
    ModuleParts parts;
    ByteReader r(file);
    r.seek(60);
    const u32 headerSize = r.readU32();
    r.skip(4);
    const u16 channels = r.readU16();
    const u16 patterns = r.readU16();
    // The header size counts from its own field at offset 60, not from the start of the file.
    r.seek(60 + u64{headerSize});
    for (u16 i = 0; i < patterns && r.ok(); ++i) {
        const u64 start = r.tell();
        const u32 length = r.readU32();
        r.skip(1);
        PackedPattern pp;
        pp.rows = r.readU16();
        const u16 size = r.readU16();
        pp.tracks = channels;
        // The stored length counts from the start of the pattern header, so seeking by it also
        // passes fields of a header longer than the 9 bytes read here.
        r.seek(start + length);
        pp.data = r.readBlock(size);
        if (r.ok()) parts.patterns.push_back(std::move(pp));
    }
    return parts;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<u8> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> CorpusFiles(const std::string& folder, const std::string& ext) {
    std::vector<fs::path> files;
    const fs::path root = fs::path(QV2_CORPUS_DIR) / folder;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return files;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        std::string x = e.path().extension().string();
        // Only the file's extension is lowered, so `ext` must come in lower case. The unsigned
        // char parameter keeps tolower defined for bytes above 127.
        std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return std::tolower(c); });
        if (e.is_regular_file() && x == ext) files.push_back(e.path());
    }
    // Directory order is unspecified; sorting gives the tests the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

void WriteFuzzSeed(const std::string& target, const std::string& name, const std::vector<u8>& input) {
    const fs::path folder = fs::path(QV2_FUZZ_SEED_DIR) / target;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

} // namespace qv2::test
