/*
 * Routes a file name to the reader its extension selects and keeps the program around it
 * consistent. Playback stops and the shared load flags are reset before the reader runs; status
 * text, playback and windows are updated afterwards, whether or not it succeeded. Only a
 * successful load changes the caption, the current file name and the recent files.
 */
#include "formats/modules/module_loader.h"

#include <algorithm>
#include <string_view>

#include "core/config_state.h"
#include "core/file_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/song_walk.h"
#include "formats/io/file_activity.h"
#include "formats/modules/it_module.h"
#include "formats/modules/mod_module.h"
#include "formats/modules/recent_files.h"
#include "formats/modules/s3m_module.h"
#include "formats/modules/umx_container.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"

namespace qv2 {

namespace {

using ModuleReader = bool (*)(const std::string& fileName);

struct ModuleFormat {
    std::string_view extension; // with its dot, upper case
    ModuleReader read;
};

// The module readers by extension.
constexpr ModuleFormat ModuleFormats[] = {
    {".QV2", LoadQV2Module},   {".XM", ImportXMModule},   {".IT", ImportITModule},
    {".S3M", ImportS3MModule}, {".MOD", ImportMODModule}, {".UMX", ImportUMXContainer},
};

const ModuleFormat* formatOf(const std::string& fileName) {
    const std::string extension = UpperExtension(fileName);
    const auto* found = std::find_if(std::begin(ModuleFormats), std::end(ModuleFormats),
                                     [&](const ModuleFormat& f) { return f.extension == extension; });
    return found == std::end(ModuleFormats) ? nullptr : found;
}

void songLoaded(const std::string& fileName) {
    ui().setMainCaption(std::string(AppTitle) + " - [" + std::string(FileNameOnly(fileName)) + "]");
    ModuleFileName = fileName;
    MoveToTopOfRecentFiles(fileName);
    // LoadModule zeroes this flag before reading, so an earlier module's request to show its
    // message does not carry over.
    if (ShowMessageOnLoad) ui().showModuleMessage();
}

} // namespace

bool LoadModule(const std::string& fileName) {
    // Taken before StopPlay, so it holds the state playback was in when the load began.
    const u8 resume = Options[OptPlayAfterLoad] ? u8{PlaySong} : PlayState.load();
    StopPlay();
    LastModuleFolder = FolderOf(fileName);
    ui().busy(true);
    ShowMessageOnLoad = 0;
    // A package load leaves the inner module's position here; without the reset, the next plain
    // file would be read from that offset.
    EmbeddedModuleOffset = 0;

    const ModuleFormat* format = formatOf(fileName);
    bool loaded = false;
    if (format) {
        loaded = format->read(fileName);
        ui().applyModuleMode();
    } else {
        // The busy state ends before the message is shown, which is why the common path below ends
        // it only for a known format.
        ui().busy(false);
        ShowInvalidFormat();
    }

    ui().setStatusText(Msg[MsgReady]);
    IdleStatusText = Msg[MsgReady];
    if (format) ui().busy(false);
    if (resume != PlayStopped) StartPlay(resume);

    if (loaded) songLoaded(fileName);
    if (format) {
        ui().drumsSampleListChanged();
        ui().tracksChanged();
        ui().browserSongTreeChanged();
        SongTimeTo(0, SongLength);
    }
    return loaded;
}

} // namespace qv2
