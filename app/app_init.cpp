#include "app/app_init.h"

#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/user_texts.h"
#include "engine/effects/builtin_effects.h"
#include "engine/engine_link_install.h"
#include "engine/filter/instrument_filter.h"
#include "engine/midi/midi_input.h"
#include "engine/mix/mixing_methods.h"
#include "engine/output/output_state.h"
#include "engine/output/sound_devices.h"
#include "engine/output/sound_output.h"
#include "formats/samples/file_filters.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {

void AppInit(AppWindowSide& windows, const AppBackends& backends) {
    // 1. The host interface for extensions is built here by the extension host.
    // 2. The engine: the link the core reaches voices and output through, the mix kernels and methods.
    InstallEngineLink();
    InitPlayerCode();
    // 3. The configuration (the program's ConfigDesktop is installed by the caller).
    ReadConfiguration();
    // 4. The built-in sample file formats.
    InitSampleFormats();
    // 5. The sample functions register here (track-effects issue).
    // 6. The instrument filter types.
    RegisterFilters();
    // 7. The effect commands, the back-ends and the devices found on them. The track-effect registry is
    //    filled here too when it exists.
    RegisterBuiltinEffects();
    SetSoundBackends(backends.audio, backends.midi);
    InitSoundDevices();
    // 8. The extensions load here (extension host).
    // 9. .. 11.
    SetLanguage();
    InitFileFilters();
    InitSongModel();
    // 12, 13. The windows' share.
    windows.InstallCursor();
    windows.ReadSystemFonts();
    // 14. The screen's depth decides the key colours and icons of the session.
    InitColorDepth();
    // 15. The palettes are built here by the drawing routines.
    // 16, 17.
    SelectMixingMethod();
    OpenSound(); // a failure shows the device's box; the program runs without audio
}

void AppShutdown(AppWindowSide& windows) {
    windows.CloseHelp();
    windows.StopDisplayRefresh();
    StopPlay();
    PlayState.store(PlayStopped);
    CloseSound();
    CloseMidiIn();
    RecordSaveOnQuitOption();
    if (Options[OptSaveConfigOnQuit] != 0) SaveConfiguration();
    SaveRecentFilesAndBuild();
    SaveColorSchemes();
    FreeSongMemory();
    // 8. The extensions are terminated and unloaded here (extension host).
    CloseConfigurationKeys();
    // 10. Nothing to free for the palettes.
    windows.ReleaseInstanceLock();
    SetSoundBackends(nullptr, nullptr);
}

} // namespace qv2
