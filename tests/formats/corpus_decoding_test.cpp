// The decoders on real modules: every pattern and compressed sample of the playback corpus decodes and
// survives a pack round trip; the damaged modules end without a fault. Each piece found becomes a seed
// of the fuzz target of its decoder.
#include <gtest/gtest.h>

#include "corpus_extract.h"
#include "formats/codecs/it_pattern_decoder.h"
#include "formats/codecs/it_sample_codec.h"
#include "formats/codecs/native_pattern_codec.h"
#include "formats/codecs/s3m_pattern_decoder.h"
#include "formats/codecs/xm_pattern_codec.h"
#include "fuzz/fuzz_input.h"
#include "pattern_fixtures.h"
#include "support/corpus.h"

namespace qv2 {
namespace {

using test::CorpusFiles;

// Each check function splits a module into its parts, hands every part to WriteFuzzSeed and then
// decodes it. With strict set, as for the playback modules, decoding must succeed, and IT and XM
// patterns must also come back unchanged after packing; without it, as for the broken modules, the
// decoder only has to return. The functions return the number of parts, and the tests on real
// modules require a minimum, since an extractor that found nothing would pass every other check.
// Seed names join file stem, kind and index, so the fourth pattern of song.it becomes song-p3.
std::string seedName(const std::filesystem::path& file, const char* kind, std::size_t i) {
    return file.stem().string() + "-" + kind + std::to_string(i);
}

// The blocks of a sample are decoded in order into one SampleBlock, with the remaining count and
// the offset set up once for all of them. Decoding stops at the first block that fails, and a
// sample without blocks counts as decoded.
bool decodeSample(const test::CompressedSample& s) {
    SampleBlock data;
    u32 remaining = s.bytes;
    u32 offset = 0;
    for (const auto& b : s.blocks) {
        if (!DecompressITSample(data, b, remaining, s.bytesPerSample, offset, s.it215)) return false;
    }
    return true;
}

// Decodes every part of an IT module; with `strict`, each must decode and round-trip through the native
// packing. Returns the number of parts.
std::size_t checkIT(const std::filesystem::path& file, bool strict) {
    const test::ModuleParts parts = test::ExtractIT(test::ReadWholeFile(file));
    for (std::size_t i = 0; i < parts.patterns.size(); ++i) {
        const auto& p = parts.patterns[i];
        // The seed is handed over before decoding and regardless of strict, so damaged patterns
        // feed the fuzz target as well.
        test::WriteFuzzSeed("fuzz_it_pattern", seedName(file, "p", i), fuzz::RowsAndData(p.rows, p.data));
        u16 tracks = 1;
        PatternBlock block = UnpackITPattern(p.data, p.rows, tracks);
        // For a damaged module the result does not matter, whether a block or null: getting here
        // is the test.
        if (!strict) continue;
        EXPECT_TRUE(block) << file << " pattern " << i;
        // EXPECT_TRUE records the failure but does not leave the function, so a null block has to
        // be skipped before it is packed.
        if (!block) continue;
        const std::vector<u8> packed = PackNativeBlock(block.get(), p.rows, tracks);
        // The packed form is valid input for the native decoder, so each IT pattern yields a
        // second seed for another target.
        test::WriteFuzzSeed("fuzz_native_pattern", seedName(file, "p", i), fuzz::RowsAndData(p.rows, packed));
        PatternBlock back = UnpackNativePattern(packed, p.rows);
        // Decoded blocks are compared, not packed bytes, because the source is IT packing and the
        // copy is native. The && keeps sameBlocks from being called with a null block.
        EXPECT_TRUE(back && test::sameBlocks(back.get(), block.get())) << file << " pattern " << i;
    }
    for (std::size_t i = 0; i < parts.samples.size(); ++i) {
        const auto& s = parts.samples[i];
        test::WriteFuzzSeed("fuzz_it_sample", seedName(file, "s", i),
                            fuzz::ITSampleInput(s.bytesPerSample == 2, s.it215, s.bytes, s.blocks));
        // Decoding has its own statement so that it runs in both modes. Written behind !strict in
        // the condition, it would be skipped for the damaged files, where running it is the whole
        // purpose.
        const bool ok = decodeSample(s);
        EXPECT_TRUE(ok || !strict) << file << " sample " << i;
    }
    return parts.patterns.size() + parts.samples.size();
}

std::size_t checkS3M(const std::filesystem::path& file, bool strict) {
    const test::ModuleParts parts = test::ExtractS3M(test::ReadWholeFile(file));
    for (std::size_t i = 0; i < parts.patterns.size(); ++i) {
        const auto& p = parts.patterns[i];
        test::WriteFuzzSeed("fuzz_s3m_pattern", seedName(file, "p", i), p.data);
        u16 highest = 0;
        PatternBlock block = UnpackS3MPattern(p.data, highest);
        // S3M patterns are only decoded, with no packing step, so strict decides nothing but
        // whether a null block is an error.
        EXPECT_TRUE(block || !strict) << file << " pattern " << i;
    }
    return parts.patterns.size();
}

std::size_t checkXM(const std::filesystem::path& file, bool strict) {
    const test::ModuleParts parts = test::ExtractXM(test::ReadWholeFile(file));
    for (std::size_t i = 0; i < parts.patterns.size(); ++i) {
        const auto& p = parts.patterns[i];
        test::WriteFuzzSeed("fuzz_xm_pattern", seedName(file, "p", i),
                            fuzz::TracksAndData(static_cast<u8>(p.tracks), p.data));
        PatternBlock block = UnpackXMPattern(p.data, p.tracks);
        if (!strict) continue;
        EXPECT_TRUE(block) << file << " pattern " << i;
        if (!block) continue;
        // The block is packed in its own format again, with the rows and tracks of the original.
        // Blocks are compared because XM can store the same cell packed or in full, so equal
        // patterns may differ in their bytes.
        const std::vector<u8> packed = PackXMBlock(block.get(), p.rows, p.tracks);
        PatternBlock back = UnpackXMPattern(packed, p.tracks);
        EXPECT_TRUE(back && test::sameBlocks(back.get(), block.get())) << file << " pattern " << i;
    }
    return parts.patterns.size();
}

TEST(CorpusDecoding, RealITModules) {
    const auto files = CorpusFiles("playback/it", ".it");
    // Without the corpus the test is skipped rather than failed, so the suite still runs where
    // those files are not installed.
    if (files.empty()) GTEST_SKIP() << test::NoCorpusText();
    std::size_t parts = 0;
    for (const auto& f : files) parts += checkIT(f, true);
    // The count is summed over all files, so a single module with few parts does not fail the
    // test.
    EXPECT_GT(parts, 200u) << "the walk found the patterns and samples";
}

TEST(CorpusDecoding, RealS3MModules) {
    const auto files = CorpusFiles("playback/s3m", ".s3m");
    if (files.empty()) GTEST_SKIP() << test::NoCorpusText();
    std::size_t parts = 0;
    for (const auto& f : files) parts += checkS3M(f, true);
    EXPECT_GT(parts, 20u);
}

TEST(CorpusDecoding, RealXMModules) {
    const auto files = CorpusFiles("playback/xm", ".xm");
    if (files.empty()) GTEST_SKIP() << test::NoCorpusText();
    std::size_t parts = 0;
    for (const auto& f : files) parts += checkXM(f, true);
    EXPECT_GT(parts, 50u);
}

TEST(CorpusDecoding, DamagedModulesEndWithoutAFault) {
    const auto it = CorpusFiles("broken", ".it");
    // The IT list alone decides on skipping; an empty S3M or XM list just gives its loop nothing
    // to do.
    if (it.empty()) GTEST_SKIP() << test::NoCorpusText();
    // The returned counts are ignored, since a damaged module may yield any number of parts, even
    // none.
    for (const auto& f : it) checkIT(f, false);
    for (const auto& f : CorpusFiles("broken", ".s3m")) checkS3M(f, false);
    for (const auto& f : CorpusFiles("broken", ".xm")) checkXM(f, false);
}

} // namespace
} // namespace qv2
