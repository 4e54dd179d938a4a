// What the fuzz targets of the readers that give an XM-mode song share: whatever the reader accepts keeps the
// song's invariants in XM mode, with a pattern block for every order position, and is saved stably as an
// extended module (any conversion answered Yes).
#pragma once

#include <string>

#include "core/song_state.h"
#include "file_fuzzing.h"
#include "formats/modules/xm_module.h"

namespace qv2::fuzz {

inline int FuzzXMModeImport(const std::string& name, bool (*import)(const std::string&), const u8* bytes,
                            std::size_t size) {
    const auto song = FreshSong();
    const std::string file = InputFile(name, bytes, size);
    const bool loaded = import(file);
    CheckSongInvariants();
    if (!loaded) return 0;
    Require(ModuleMode == 1);
    RequireOrderedBlocks();
    RequireStableSave(file, ".xm", ExportXMModule, ImportXMModule, CheckSongInvariants);
    return 0;
}

} // namespace qv2::fuzz
