/*
 * Builds an installation set in two stages. The first reads all sources and the Setup program into
 * memory and checks sizes and the table, so that bad input is reported before the output folder is
 * touched. The second empties that folder and writes the program, the serialised table and the
 * compressed files. Entry i of the table and entry i of the contents describe the same file
 * throughout. Failures come back as text, and the first one ends the work.
 */
#include "tools/set_maker.h"

#include <fstream>
#include <limits>

#include "installer/setup/setup_data.h"
#include "tools/file_bytes.h"
#include "tools/lz_compress.h"

namespace qv2::tools {

namespace {

bool WriteAll(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, and the flush pushes out
    // buffered bytes first, so this one test covers all three steps.
    return static_cast<bool>(out.flush());
}

} // namespace

std::string MakeSetupSet(const SetSpec& spec) {
    setup::SetupData table;
    table.folders = spec.folders;
    std::vector<std::vector<unsigned char>> contents;
    std::uint64_t needed = 0;
    for (const auto& file : spec.files) {
        table.files.push_back({file.source.filename().string(), file.folder});
        contents.emplace_back();
        if (!ReadFileBytes(file.source, contents.back())) return "cannot read " + file.source.string();
        if (contents.back().size() > std::numeric_limits<std::uint32_t>::max())
            return file.source.string() + " is 4 GiB or larger";
        needed += contents.back().size();
    }
    // The sum is kept in 64 bits so that it can't wrap: two files of 3 GiB each pass the check per
    // file, but their 6442450944 bytes exceed 4294967295 and are refused here.
    if (needed > std::numeric_limits<std::uint32_t>::max()) return "the listed files add up to 4 GiB or more";
    table.needed = static_cast<std::uint32_t>(needed);
    if (std::string problem = setup::SetupDataProblem(table); !problem.empty()) return problem;
    std::vector<unsigned char> program;
    if (!ReadFileBytes(spec.setupProgram, program)) return "cannot read " + spec.setupProgram.string();

    std::error_code ec;
    // Whatever the output folder held is deleted. The sources are already in memory by now.
    std::filesystem::remove_all(spec.output, ec);
    std::filesystem::create_directories(spec.output, ec);
    if (ec) return "cannot create " + spec.output.string() + ": " + ec.message();
    const auto setup = spec.output / "setup";
    if (!WriteAll(setup, program)) return "cannot write " + setup.string();
    // A file made by a stream has no execute permission, so the program gets it here: 0755 lets
    // everyone read and run it, and the owner write it.
    std::filesystem::permissions(setup, std::filesystem::perms(0755), ec);
    if (!WriteAll(spec.output / setup::SetupDataName, setup::SerializeSetupData(table)))
        return "cannot write Setup.dat";
    for (std::size_t i = 0; i < table.files.size(); ++i) {
        const std::string& name = table.files[i].name;
        const auto target = spec.output / setup::CompressedName(name);
        // The last character of the uncompressed name goes to the compressor, such as "e" for
        // "readme.exe"; back() needs a name that is not empty.
        if (!WriteAll(target, LzCompress(contents[i], static_cast<unsigned char>(name.back()))))
            return "cannot write " + target.string();
    }
    return {};
}

} // namespace qv2::tools
