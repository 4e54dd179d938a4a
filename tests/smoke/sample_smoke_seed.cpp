// The sample smoke test's helper: writes the module the program starts with (bank sample 0: 40000 frames of
// 8-bit mono, a ramp) and seeds the registry (English, the "null" output, the sample editor's placement), and
// checks the sample the program saved.
//   sample_smoke_seed write <song.qv2>
//   sample_smoke_seed cut <song.qv2> <first> <end>   (sample 0 is the ramp without frames first..end − 1)
//   sample_smoke_seed zeros <song.qv2> <frames>      (sample 0 holds that many 8-bit mono frames of 0)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_io.h"
#include "core/config_state.h"
#include "core/short_string.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/engine_link_install.h"
#include "formats/modules/module_loader.h"
#include "formats/native/qv2_module.h"

namespace {

using namespace qv2;

constexpr u32 Frames = 40000;

s8 rampAt(u32 frame) {
    return static_cast<s8>(frame * 7 % 251);
}

int Write(const char* path) {
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Sample smoke";
    s8* data = AllocSampleData(Frames);
    for (u32 f = 0; f < Frames; ++f) data[f] = rampAt(f);
    SampleData[0].store(data);
    TSampleHeader& h = SampleHeaders[0];
    h.BytesPerSample = h.Channels = h.BytesPerFrame = 1;
    h.Size = h.Frames = Frames;
    h.Rate = 22050;
    h.Volume = 32768;
    if (!SaveQV2Module(path)) return 1;
    ReadConfiguration();
    // The language is the installer's record: the configuration reads it but never writes it.
    WriteRecord(RegProgramKey, ValLanguage, u32{1});
    FieldAssign(OutputDeviceName, "null");
    UseDirectSound = 0;
    CallbackThreadMode = 0;
    // The sample editor's client area 812 × 286: a wave box of 800 × 200 at (6, 58).
    WindowPositions[4] = {40, 40, 812, 286};
    SaveConfiguration();
    CloseConfigurationKeys();
    FreeSongMemory();
    return 0;
}

// Loads the module; false (with a word) when sample 0 is not 8-bit mono of `frames` frames.
bool load(const char* path, u32 frames) {
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(path)) {
        std::fprintf(stderr, "sample smoke: the saved module does not load\n");
        return false;
    }
    const TSampleHeader& h = SampleHeaders[0];
    if (h.Frames != frames || h.BytesPerFrame != 1 || SampleData[0].load() == nullptr) {
        std::fprintf(stderr, "sample smoke: sample 0 has %u frames of %u bytes, expected %u of 1\n",
                     static_cast<unsigned>(h.Frames), static_cast<unsigned>(h.BytesPerFrame),
                     static_cast<unsigned>(frames));
        return false;
    }
    return true;
}

int Cut(const char* path, u32 first, u32 end) {
    if (!load(path, Frames - (end - first))) return 1;
    const s8* data = SampleData[0].load();
    for (u32 f = 0; f < Frames - (end - first); ++f) {
        const u32 original = f < first ? f : f + (end - first);
        if (data[f] != rampAt(original)) {
            std::fprintf(stderr, "sample smoke: frame %u differs\n", static_cast<unsigned>(f));
            return 1;
        }
    }
    FreeSongMemory();
    return 0;
}

int Zeros(const char* path, u32 frames) {
    if (!load(path, frames)) return 1;
    const s8* data = SampleData[0].load();
    for (u32 f = 0; f < frames; ++f) {
        if (data[f] != 0) {
            std::fprintf(stderr, "sample smoke: frame %u is %d\n", static_cast<unsigned>(f), data[f]);
            return 1;
        }
    }
    FreeSongMemory();
    return 0;
}

u32 number(const char* text) {
    return static_cast<u32>(std::strtoul(text, nullptr, 10));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "cut") == 0) return Cut(argv[2], number(argv[3]), number(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "zeros") == 0) return Zeros(argv[2], number(argv[3]));
    std::fprintf(stderr, "usage: sample_smoke_seed write <song.qv2> | cut <song.qv2> <first> <end> | "
                         "zeros <song.qv2> <frames>\n");
    return 2;
}
