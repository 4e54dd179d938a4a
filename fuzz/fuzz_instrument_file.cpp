// The native instrument-file reader on any file.
#include "file_fuzzing.h"
#include "formats/native/instrument_file.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    // The scope is held by name until return: a discarded one would clear the song before the load
    // and the checks.
    const auto song = fuzz::FreshSong();
    LoadInstrumentFile(fuzz::InputFile("input.qvi", bytes + 1, size - 1), 7, (bytes[0] & 1) != 0);
    fuzz::CheckSongInvariants();
    return 0;
}
