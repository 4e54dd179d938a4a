// The smoke test's helper: writes the modules the real program is started with and seeds its registry
// (English, the "null" output, the wave ring), or prints the recent-file list the program left behind.
//   smoke_seed write <native.qv2> <song.xm>
//   smoke_seed recent
#include <cstdio>
#include <cstring>
#include <string>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_state.h"
#include "core/short_string.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/engine_link_install.h"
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "recent") == 0) return Recent();
    std::fprintf(stderr, "usage: smoke_seed write <native.qv2> <song.xm> | recent\n");
    return 2;
}
