// The Setup.dat reader on any input: a table it accepts holds only safe names and writes back to itself.
#include <cstdint>
#include <span>

#include "file_fuzzing.h"
#include "installer/setup/setup_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace qv2::setup;
    const auto table = ParseSetupData(std::span<const unsigned char>(bytes, size));
    if (!table) return 0;
    qv2::fuzz::Require(table->folders.size() <= MaxSetupFolders && table->files.size() <= MaxSetupFiles);
    for (const auto& file : table->files) {
        qv2::fuzz::Require(ValidSetupFileName(file.name));
        const auto path = SetupFolderPath(file.folder) / file.name;
        qv2::fuzz::Require(path.is_relative());
        for (const auto& part : path) qv2::fuzz::Require(part != ".." && part != ".");
    }
    qv2::fuzz::Require(ParseSetupData(SerializeSetupData(*table)) == table);
    return 0;
}
