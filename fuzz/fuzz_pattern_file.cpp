// The pattern-file reader on any file, into a song pattern of either mode or a drum pattern.
#include "file_fuzzing.h"
#include "formats/native/pattern_file.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    const auto song = fuzz::FreshSong();
    const u16 kind = bytes[0] % 3;
    ModuleMode = kind == PatternKindXM ? 1 : 0;
    const bool loaded = LoadPatternFile(fuzz::InputFile("input.qvp", bytes + 1, size - 1), 3, kind);
    if (loaded)
        fuzz::Require(kind == PatternKindDrum ? DrumPatternData[3] != nullptr : PatternData[3] != nullptr);
    fuzz::CheckSongInvariants();
    return 0;
}
