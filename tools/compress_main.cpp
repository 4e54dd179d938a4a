// qv2-compress INPUT [OUTPUT]: compresses INPUT into OUTPUT (by default INPUT's name with its last character
// replaced by "_", beside it).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tools/file_bytes.h"
#include "tools/lz_compress.h"

// Returns 2 for a wrong number of arguments and 1 when reading, the size check or writing fails.
// The input is read whole before the output is opened, so a failed read leaves an existing output
// as it was.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: qv2-compress INPUT [OUTPUT]\n");
        return 2;
    }
    const std::string input = argv[1];
    std::string output = argc == 3 ? argv[2] : input;
    // "setup.exe" becomes "setup.ex_"; the lost "e" goes into the header through LzCompress.
    if (argc == 2) output.back() = '_';
    std::vector<unsigned char> data;
    if (!qv2::tools::ReadFileBytes(input, data)) {
        std::fprintf(stderr, "qv2-compress: cannot read %s\n", input.c_str());
        return 1;
    }
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) {
        std::fprintf(stderr, "qv2-compress: %s is 4 GiB or larger\n", input.c_str());
        return 1;
    }
    const auto packed = qv2::tools::LzCompress(data, static_cast<unsigned char>(input.back()));
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    // Buffered bytes may fail to reach the disk until the flush, and a failed open or write shows
    // here too.
    if (!out.flush()) {
        std::fprintf(stderr, "qv2-compress: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
