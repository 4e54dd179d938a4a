#include "app/app_init.h"

#include "app/app_state.h"
#include "app/extensions/extension_host.h"
#include "app/host/host_interface.h"

#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/palette.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/user_texts.h"
#include "engine/effects/builtin_effects.h"
#include "engine/engine_link_install.h"
#include "engine/filter/instrument_filter.h"
#include "engine/midi/midi_input.h"
#include "engine/mix/mixing_methods.h"
#include "engine/output/output_errors.h"
#include "engine/output/output_state.h"
#include "engine/output/sound_devices.h"
#include "engine/output/sound_output.h"
#include "engine/sample_fx/sample_functions.h"
#include "formats/samples/file_filters.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {

void AppInit(AppWindowSide& windows, const AppBackends& backends) {
    // The device boxes of this run wait until the main window shows (the windows' side releases them).
    ForgetShownDeviceBoxes();
    HoldDeviceBoxes();
    // 1. The host interface for extensions.
    BuildHostInterface();
    // 2. The engine: the link the core reaches voices and output through, the mix kernels and methods.
    InstallEngineLink();
    InitPlayerCode();
    // 3. The configuration (the program's ConfigDesktop is installed by the caller).
    ReadConfiguration();
    // 4. The built-in sample file formats.
    InitSampleFormats();
    // 5. The sample functions.
    RegisterSampleFunctions();
    // 6. The instrument filter types.
    RegisterFilters();
    // 7. The effect commands, the back-ends and the devices found on them (which fills the track-effect
    //    registry).
    RegisterBuiltinEffects();
    SetSoundBackends(backends.audio, backends.midi);
    InitSoundDevices();
    // 8. The extensions, into the registries just filled.
    LoadExtensions();
    // 9. .. 11.
    SetLanguage();
    InitFileFilters();
    InitSongModel();
    // 12, 13. The windows' share.
    windows.InstallCursor();
    windows.ReadSystemFonts();
    // 14. The screen's depth decides the key colours and icons of the session.
    InitColorDepth();
    // 15. The display palette, from the colour table and the desktop's button colours.
    BuildPalettes();
    // 16, 17.
    SelectMixingMethod();
    OpenSound(); // a failure keeps the device's box for later; the program runs without audio
    AppStarted = true;
}

void AppShutdown(AppWindowSide& windows) {
    AppStarted = false;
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
    // 8. The extensions: the registries back as before, then each terminated and unloaded.
    UnloadExtensions();
    CloseConfigurationKeys();
    // 10. Nothing to free for the palettes.
    windows.ReleaseInstanceLock();
    SetSoundBackends(nullptr, nullptr);
}

} // namespace qv2
