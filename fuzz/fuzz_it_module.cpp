// The IT reader on any file. Whatever it accepts keeps the song's invariants in native mode, with a pattern
// block for every order position, and is saved stably as a native module.
#include "core/song_state.h"
#include "file_fuzzing.h"
#include "formats/modules/it_module.h"
#include "formats/native/qv2_module.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    const auto song = fuzz::FreshSong();
    const std::string file = fuzz::InputFile("input.it", bytes, size);
    const bool loaded = ImportITModule(file);
    fuzz::CheckSongInvariants();
    if (!loaded) return 0;
    fuzz::Require(ModuleMode == 0);
    fuzz::RequireOrderedBlocks();
    fuzz::RequireStableSave(file, ".qv2", SaveQV2Module, LoadQV2Module, fuzz::CheckSongInvariants);
    return 0;
}
