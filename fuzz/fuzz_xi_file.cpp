// The XI instrument reader on any file, in either song mode.
#include "file_fuzzing.h"
#include "formats/native/instrument_file.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    const auto song = fuzz::FreshSong();
    const bool xmMode = (bytes[0] & 1) != 0;
    ModuleMode = xmMode ? 1 : 0;
    LoadXIInstrument(fuzz::InputFile("input.xi", bytes + 1, size - 1), 5, xmMode);
    fuzz::CheckSongInvariants();
    return 0;
}
