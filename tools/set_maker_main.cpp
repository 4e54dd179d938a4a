// qv2-setmaker --out FOLDER --setup PROGRAM [--folder NAME]... [--file PATH | --file-in FOLDER PATH]...
// Writes the installation set into FOLDER and prints the folder.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/set_maker.h"

// Exit codes: 0 when the set was written, 1 when making it failed, 2 for a wrong command line.
int main(int argc, char** argv) {
    qv2::tools::SetSpec spec;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // True when n more arguments follow. With argc 3 and i 1, value(1) holds and value(2) does
        // not; an option short of its values falls through to the last branch and is itself
        // reported as unexpected.
        const auto value = [&](int n) { return i + n < argc; };
        if (arg == "--out" && value(1)) {
            spec.output = argv[++i];
        } else if (arg == "--setup" && value(1)) {
            spec.setupProgram = argv[++i];
        } else if (arg == "--folder" && value(1)) {
            spec.folders.emplace_back(argv[++i]);
        } else if (arg == "--file" && value(1)) {
            spec.files.push_back({argv[++i], {}});
        } else if (arg == "--file-in" && value(2)) {
            // The command line gives the folder first, but SetFile takes the source first, hence
            // the swapped indexes.
            spec.files.push_back({argv[i + 2], argv[i + 1]});
            i += 2;
        } else {
            std::fprintf(stderr, "qv2-setmaker: unexpected argument \"%s\"\n", argv[i]);
            return 2;
        }
    }
    // Only these two are required; a set without folders or files gets past this check.
    if (spec.output.empty() || spec.setupProgram.empty()) {
        std::fprintf(stderr, "usage: qv2-setmaker --out FOLDER --setup PROGRAM [--folder NAME]... "
                             "[--file PATH | --file-in FOLDER PATH]...\n");
        return 2;
    }
    if (const std::string problem = qv2::tools::MakeSetupSet(spec); !problem.empty()) {
        std::fprintf(stderr, "qv2-setmaker: the installation set cannot be made: %s\n", problem.c_str());
        return 1;
    }
    std::printf("%s\n", spec.output.c_str());
    return 0;
}
