#include "formats/samples/export_command.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/export_settings.h"
#include "core/file_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/rounding.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/song_walk.h"
#include "core/tempo.h"
#include "core/user_texts.h"
#include "engine/render_audio.h"
#include "formats/io/file_activity.h"
#include "formats/samples/sample_registry.h"
#include "formats/samples/sample_registry_link.h"

// The export procedure is a C routine and takes a C routine.
extern "C" {
static void RenderOneBuffer(void) {
    qv2::RenderAudio();
}
}

namespace qv2 {

namespace {

constexpr std::size_t MaxExportNameChars = 511;
constexpr std::size_t MaxQuestionChars = 512;

// The range as the dialog keeps it: inside the song, the start not past the end.
void clampRange() {
    TExportSettings& e = ExportSettings;
    const u16 last = static_cast<u16>(std::max(SongLength, u16{1}) - 1);
    const u16 to = std::min(u16{e.ToPosition}, last);
    e.ToPosition = to;
    e.FromPosition = std::min(u16{e.FromPosition}, to);
}

bool overwriteDeclined(const std::string& fileName) {
    std::error_code error;
    if (Options[OptConfirmOverwrite] == 0 || !std::filesystem::exists(fileName, error)) return false;
    std::string question = MsgWith(MsgConfirmOverwrite, fileName);
    if (question.size() > MaxQuestionChars) question.resize(MaxQuestionChars);
    return !prompter().askYesNo(question);
}

// Runs the export procedure with the audio output closed, then brings the output and playback back.
void runExport(const TSampleFormat& format, const std::string& fileName, u32 totalFrames) {
    const bool wasOpen = SoundEnabled.load() != 0;
    const u8 playState = PlayState.load();
    StopPlay(); // the export starts its own play state; nothing carries over from playback
    engineLink().closeSound();
    if (ExportTracksChosen)
        std::copy(std::begin(ExportTracks), std::end(ExportTracks), std::begin(TrackAudible));
    const std::string name = fileName.substr(0, MaxExportNameChars);
    format.Second.Export(name.c_str(), RenderOneBuffer, totalFrames);
    // The dialog's track choice was the export's only: playback hears what the mixer shows again.
    engineLink().applyTrackMuteSolo();
    if (wasOpen) engineLink().openSound();
    StopPlay();
    if (playState != PlayStopped) StartPlay(playState);
}

// The rate the engine renders an export at: what the settings ask, within what the host interface takes.
constexpr u32 MinExportRate = 5000, MaxExportRate = 192000;

std::string minutesSeconds(u32 seconds) {
    return std::to_string(seconds / 60) + "'" + std::to_string(seconds % 60) + "''";
}

} // namespace

u32 ExportRateOf(u32 asked) {
    return std::clamp(asked, MinExportRate, MaxExportRate);
}

u32 PrepareExportRange() {
    SongTempo tempo;
    const u64 total = ExportRangeFrames(ExportSettings.FromPosition, ExportSettings.ToPosition,
                                        ExportRateOf(ExportSettings.SampleRate), &tempo);
    // The render starts from the header values: those the song has at the range's start.
    Speed.store(tempo.speed);
    LPB.store(tempo.lpb);
    BPM.store(tempo.bpm);
    SamplesPerTick44k.store(tempo.tick44k);
    UpdateSamplesPerTick();
    ui().songTempoChanged();
    return static_cast<u32>(std::min<u64>(total, std::numeric_limits<u32>::max()));
}

void BuildExport() {
    if (ExportFormatCount <= 0 || ShowExportDialog == nullptr) return;
    // Without Shift the dialog decides (it has asked about overwriting); with Shift the settings as they are.
    const bool shift = ShiftDown != 0;
    if (!shift && ShowExportDialog() != ExportNow) return;
    clampRange();
    const std::string fileName = ExportSettings.FileName.str();
    const TSampleFormat* format = fileName.empty() ? nullptr : FindExportFormat(UpperExtension(fileName));
    if (!format || !format->Second.Export) {
        prompter().error(MsgWith(MsgUnableToCreate, fileName));
        ui().setStatusText(IdleStatusText.view());
        return;
    }
    if (shift && overwriteDeclined(fileName)) return;

    const u32 totalFrames = PrepareExportRange();
    ui().busy(true);
    ui().setStatusText(MsgWith(MsgSaving, FileNameOnly(fileName)));
    const u32 t0 = clock().tickCount();
    runExport(*format, fileName, totalFrames);
    const u32 seconds = (clock().tickCount() - t0) / 1000;
    ui().progress(0, 0);
    const std::string status = MsgWith(MsgBuildingTime, minutesSeconds(seconds));
    ui().setStatusText(status);
    IdleStatusText = status;
    ui().busy(false);
}

} // namespace qv2
