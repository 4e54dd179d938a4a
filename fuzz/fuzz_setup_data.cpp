// The Setup.dat reader on any input: a table it accepts holds only safe names and writes back to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "installer/setup/setup_data.h"

namespace {

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_setup_data: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace qv2::setup;
    const auto table = ParseSetupData(std::span<const unsigned char>(bytes, size));
    if (!table) return 0;
    Require(table->folders.size() <= MaxSetupFolders && table->files.size() <= MaxSetupFiles,
            "counts over the tables");
    for (const auto& file : table->files) {
        Require(ValidSetupFileName(file.name), "an unsafe file name");
        const auto path = SetupFolderPath(file.folder) / file.name;
        Require(path.is_relative(), "a file outside the install folder");
        for (const auto& part : path) Require(part != ".." && part != ".", "a dot component");
    }
    Require(ParseSetupData(SerializeSetupData(*table)) == table, "the table does not write back to itself");
    return 0;
}
