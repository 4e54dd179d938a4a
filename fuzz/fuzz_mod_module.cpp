// The MOD reader on any file. Whatever it accepts keeps the song's invariants in XM mode, with a pattern
// block for every order position, and is saved stably as an extended module (any conversion answered Yes).
#include "core/song_state.h"
#include "file_fuzzing.h"
#include "formats/modules/mod_module.h"
#include "formats/modules/xm_module.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    fuzz::FreshSong();
    const std::string file = fuzz::InputFile("input.mod", bytes, size);
    const bool loaded = ImportMODModule(file);
    fuzz::CheckSongInvariants();
    if (!loaded) return 0;
    fuzz::Require(ModuleMode == 1);
    fuzz::RequireOrderedBlocks();
    fuzz::RequireStableSave(file, ".xm", ExportXMModule, ImportXMModule, fuzz::CheckSongInvariants);
    return 0;
}
