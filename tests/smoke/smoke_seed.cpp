// The smoke test's helper: writes the modules the real program is started with and seeds its registry
// (English, the "null" output, the wave ring), or prints the recent-file list the program left behind.
//   smoke_seed write <native.qv2> <song.xm>
//   smoke_seed recent
//   smoke_seed language <0|1>       (the registry's Language: French or English)
//   smoke_seed cells <native.qv2>   (the non-empty cells of pattern 0: row, track and the seven bytes)
//   smoke_seed device <name>        (the output device the user chose, in the wave ring; "" for none)
//   smoke_seed drumsong <native.qv2> (a native module with the drum section on)
//   smoke_seed drumcells <native.qv2> (the non-empty cells of drum pattern 0: line, track, trigger, volume)
#include <cstdio>
#include <cstring>
#include <string>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_io.h"
#include "core/config_state.h"
#include "core/drum_patterns.h"
#include "core/short_string.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/engine_link_install.h"
#include "formats/modules/module_loader.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"

namespace {

int Write(const char* native, const char* xm) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Smoke native";
    if (!SaveQV2Module(native)) return 1;
    ModuleMode = 1;
    ClearModule(ClearAll);
    ModuleTitle = "Smoke XM";
    if (!ExportXMModule(xm)) return 1;
    ReadConfiguration();
    Language = 1;
    FieldAssign(OutputDeviceName, "null");
    UseDirectSound = 0;
    CallbackThreadMode = 0;
    SaveConfiguration();
    CloseConfigurationKeys();
    FreeSongMemory();
    return 0;
}

int Recent() {
    using namespace qv2;
    ReadConfiguration();
    for (int i = 0; i < MaxRecentFiles; ++i)
        if (!RecentFiles[i].empty()) std::printf("%s\n", RecentFiles[i].str().c_str());
    CloseConfigurationKeys();
    return 0;
}

int SetLanguage(const char* language) {
    using namespace qv2;
    ReadConfiguration();
    // The language is the installer's record: the configuration reads it but never writes it.
    const u32 value = std::strcmp(language, "1") == 0 ? 1 : 0;
    WriteRecord(RegProgramKey, ValLanguage, value);
    CloseConfigurationKeys();
    return 0;
}

int Cells(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(native) || PatternData[0] == nullptr) return 1;
    for (int r = 0; r < PatternRows[0]; ++r) {
        for (int t = 0; t < NumTracks; ++t) {
            const u8* c = PatternData[0] + r * NativeRowSize + t * NativeCellSize;
            bool any = false;
            for (int i = 0; i < NativeCellSize; ++i) any = any || c[i] != 0;
            if (any)
                std::printf("%d %d %d %d %d %d %d %d %d\n", r, t, c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
        }
    }
    FreeSongMemory();
    return 0;
}

int SetDevice(const char* name) {
    using namespace qv2;
    ReadConfiguration();
    FieldAssign(OutputDeviceName, name);
    UseDirectSound = 0;
    CallbackThreadMode = 0;
    SaveConfiguration();
    CloseConfigurationKeys();
    return 0;
}

int DrumSong(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Smoke drums";
    DrumsEnabled = 1;
    if (DrumPatternBlockForWrite(0) == nullptr) return 1;
    const bool saved = SaveQV2Module(native);
    FreeSongMemory();
    return saved ? 0 : 1;
}

int DrumCells(const char* native) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    if (!LoadModule(native) || DrumPatternData[0] == nullptr) return 1;
    for (int line = 0; line < DrumPatternRows[0]; ++line)
        for (int t = 0; t < NumDrumTracks; ++t) {
            const TDrumCell& c = *DrumCell(DrumPatternData[0], line, t);
            if (c.Trigger != 0 || c.Volume != 0 || c.FinePitch != 0 || c.Unused != 0)
                std::printf("%d %d %d %d\n", line, t, c.Trigger, c.Volume);
        }
    FreeSongMemory();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "recent") == 0) return Recent();
    if (argc == 3 && std::strcmp(argv[1], "language") == 0) return SetLanguage(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "cells") == 0) return Cells(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "device") == 0) return SetDevice(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "drumsong") == 0) return DrumSong(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "drumcells") == 0) return DrumCells(argv[2]);
    std::fprintf(stderr, "usage: smoke_seed write <native.qv2> <song.xm> | recent\n");
    return 2;
}
