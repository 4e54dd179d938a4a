// The native module reader on any file. Whatever loads keeps the song's invariants and is saved stably:
// once the song has been through the writer and the reader, saving, loading and saving again gives the
// same bytes. (The first pass may differ: a pattern without a block is stored as rows of cells with no
// data and comes back as an empty block, which the next save stores as its rows.)
#include "core/song_state.h"
#include "file_fuzzing.h"
#include "formats/native/qv2_module.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    const auto song = fuzz::FreshSong();
    const std::string file = fuzz::InputFile("input.qv2", bytes, size);
    const bool loaded = LoadQV2Module(file);
    fuzz::CheckSongInvariants();
    if (!loaded) return 0;
    fuzz::RequireStableSave(file, ".qv2", SaveQV2Module, LoadQV2Module, fuzz::CheckSongInvariants);
    return 0;
}
