// The envelope-file reader on any file, into an automation slot or an instrument envelope.
#include "file_fuzzing.h"
#include "formats/native/envelope_file.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    const auto song = fuzz::FreshSong();
    const u8 target = bytes[0] <= LastAutomationTarget ? bytes[0] : EnvelopeTargetInstrument;
    const u8 index = target == EnvelopeTargetInstrument ? bytes[0] % 4 : 40;
    LoadEnvelopeFile(fuzz::InputFile("input.qve", bytes + 1, size - 1), 2, index, target);
    fuzz::CheckSongInvariants();
    return 0;
}
