// The native module reader on any file. Whatever loads keeps the song's invariants and is saved stably:
// once the song has been through the writer and the reader, saving, loading and saving again gives the
// same bytes. (The first pass may differ: a pattern without a block is stored as rows of cells with no
// data and comes back as an empty block, which the next save stores as its rows.)
#include "core/song_state.h"
#include "file_fuzzing.h"
#include "formats/qv2_module.h"

using namespace qv2;

namespace {

std::vector<u8> saved(const std::string& file) {
    fuzz::Require(SaveQV2Module(file));
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    fuzz::FreshSong();
    const std::string file = fuzz::InputFile("input.qv2", bytes, size);
    const bool loaded = LoadQV2Module(file);
    fuzz::CheckSongInvariants();
    if (!loaded) return 0;
    const std::string first = file + ".1.qv2";
    saved(first);
    fuzz::Require(LoadQV2Module(first));
    const std::string second = file + ".2.qv2";
    const std::vector<u8> twice = saved(second);
    fuzz::Require(LoadQV2Module(second));
    fuzz::CheckSongInvariants();
    fuzz::Require(saved(file + ".3.qv2") == twice);
    return 0;
}
