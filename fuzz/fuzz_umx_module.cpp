// The UMX container on any file: whatever its inner reader accepts keeps the song's invariants, with a
// pattern block for every order position.
#include "core/file_state.h"
#include "core/song_state.h"
#include "file_fuzzing.h"
#include "formats/modules/umx_container.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    const auto song = fuzz::FreshSong();
    EmbeddedModuleOffset = 0;
    const std::string file = fuzz::InputFile("input.umx", bytes, size);
    const bool loaded = ImportUMXContainer(file);
    fuzz::CheckSongInvariants();
    if (loaded) fuzz::RequireOrderedBlocks();
    return 0;
}
