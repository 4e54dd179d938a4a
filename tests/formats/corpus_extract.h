// Pattern data and compressed sample blocks taken out of real IT, S3M and XM modules, so that the decoders
// are tested on what trackers wrote and the fuzz targets start from it. The walk is bounded: a damaged
// module gives what could be found.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/song_types.h"

namespace qv2::test {

struct PackedPattern {
    u16 rows = 0;   // IT and XM
    u16 tracks = 0; // XM
    std::vector<u8> data;
};

struct CompressedSample {
    u8 bytesPerSample = 1;
    bool it215 = false;
    u32 bytes = 0; // decoded size
    std::vector<std::vector<u8>> blocks;
};

struct ModuleParts {
    std::vector<PackedPattern> patterns;
    std::vector<CompressedSample> samples; // IT only
};

ModuleParts ExtractIT(const std::vector<u8>& file);
ModuleParts ExtractS3M(const std::vector<u8>& file);
ModuleParts ExtractXM(const std::vector<u8>& file);

std::vector<u8> ReadWholeFile(const std::filesystem::path& path);

// The module files of the corpus below `folder` with the extension `ext` (".it", ...), sorted; empty when
// the corpus is not there.
std::vector<std::filesystem::path> CorpusFiles(const std::string& folder, const std::string& ext);

// Writes a seed for a fuzz target into the build's seed folder (the test program's QV2_FUZZ_SEED_DIR).
void WriteFuzzSeed(const std::string& target, const std::string& name, const std::vector<u8>& input);

} // namespace qv2::test
