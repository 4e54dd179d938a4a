#include "export_run.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "info_chunk.h"
#include "pcm24.h"
#include "render_session.h"
#include "texts.h"
#include "wave_file.h"
#include "wave_format.h"

namespace wavexport {

namespace {

constexpr uint32_t ExportBufferFrames = 4096;
constexpr uint32_t MinRate = 5000;
constexpr uint32_t MaxRate = 192000;
constexpr uint8_t MaxAmplification = 12;

std::string shortText(const TShortString255& s) {
    return std::string(s.Text, std::min<std::size_t>(s.Length, sizeof s.Text));
}

std::string songTitle() {
    char title[256] = {};
    QV2GetVariable(VarGroupSong, VarSongTitle, title, sizeof title - 1);
    return std::string(title, strnlen(title, sizeof title));
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    return CreationDateText(date);
}

// The LIST chunk of the chosen tags, or nothing without a summary.
std::vector<uint8_t> summaryChunk(const TExportSettings& e) {
    if (e.SaveSummary == 0) return {};
    const std::string texts[InfoTagCount] = {
        songTitle(), shortText(e.Artist), shortText(e.Copyright), shortText(e.Comments),
        today(),     shortText(e.Genre)};
    std::vector<InfoEntry> entries;
    for (int tag = 0; tag < InfoTagCount; ++tag)
        if (e.IncludeTags[tag] != 0) entries.push_back({static_cast<InfoTag>(tag), texts[tag]});
    return InfoChunk(entries);
}

// What the engine renders: the settings' quality, taken within what the formats allow (two bytes and two
// channels where a stored value makes no sense).
TAudioOptions exportOptions(const TExportSettings& e, const TAudioOptions& current) {
    TAudioOptions o = current;
    o.OutputBytesPerSample = e.BytesPerSample == 1 || e.BytesPerSample == 4 ? e.BytesPerSample : 2;
    o.OutputChannels = e.Channels == 1 ? 1 : 2;
    o.OutputBlockAlign = static_cast<uint8_t>(o.OutputBytesPerSample * o.OutputChannels);
    o.Amplification = std::min(e.Gain, MaxAmplification);
    o.MixingMethodIndex = e.MixingMethod;
    o.Polyphony = e.Polyphony;
    o.TrackEffectsEnabled = e.TrackEffects;
    o.MixFreq = std::clamp(e.SampleRate, MinRate, MaxRate);
    return o;
}

WaveFormat fileFormat(const TAudioOptions& o) {
    const auto bits = static_cast<uint16_t>(o.OutputBytesPerSample == 4 ? 24 : 8 * o.OutputBytesPerSample);
    return WaveFormat{o.MixFreq, o.OutputChannels, bits};
}

// A host whose table is not filled in yet (it is zero-filled until start-up builds it) cannot export.
bool canRender(const THostInterface& host) {
    return host.StopPlay != nullptr && host.HostSetPosition != nullptr && host.AllocMixBuffers != nullptr &&
           host.FreeMixBuffers != nullptr;
}

class Progress {
public:
    Progress(const THostInterface& host, uint32_t buffers) : host_(host) {
        if (host_.HostProgressSetup != nullptr)
            host_.HostProgressSetup(static_cast<int32_t>(std::max<uint32_t>(buffers, 1)), 1);
        if (host_.HostProgressPosition != nullptr) host_.HostProgressPosition(0);
    }
    void step() {
        if (host_.HostProgressStep != nullptr) host_.HostProgressStep();
    }

private:
    const THostInterface& host_;
};

// Renders the range buffer by buffer into the file, the 32-bit mix scaled to 24 bits on the way; false when
// a write failed.
bool writeFrames(WaveFileWriter& file, const THostInterface& host, TRenderRoutine render,
                 uint32_t totalFrames, const TAudioOptions& o, uint8_t gain,
                 const std::vector<int32_t>& buffer) {
    const bool wide = o.OutputBytesPerSample == 4;
    const uint32_t fileAlign = wide ? 3u * o.OutputChannels : o.OutputBlockAlign;
    std::vector<uint8_t> converted(wide ? std::size_t{ExportBufferFrames} * fileAlign : 0);
    Progress progress(host, (totalFrames + ExportBufferFrames - 1) / ExportBufferFrames);
    for (uint32_t done = 0; done < totalFrames;) {
        const uint32_t frames = std::min(totalFrames - done, ExportBufferFrames);
        render();
        const void* data = buffer.data();
        if (wide) {
            ConvertTo24(buffer.data(), std::size_t{frames} * o.OutputChannels, gain, converted.data());
            data = converted.data();
        }
        if (!file.write(data, std::size_t{frames} * fileAlign)) return false;
        done += frames;
        progress.step();
    }
    return true;
}

// False when the export failed; error is then the file's errno value, or 0.
bool exportFile(const THostInterface& host, const char* fileName, TRenderRoutine render, uint32_t totalFrames,
                int& error) {
    if (fileName == nullptr || render == nullptr || !canRender(host)) return false;
    TExportSettings settings{};
    QV2GetVariable(VarGroupRender, VarRenderExportSettings, &settings, sizeof settings);
    TAudioOptions current{};
    QV2GetVariable(VarGroupRender, VarRenderAudioOptions, &current, sizeof current);
    const TAudioOptions options = exportOptions(settings, current);
    const std::vector<uint8_t> summary = summaryChunk(settings);
    WaveFormat format = fileFormat(options);
    if (!FitsInRiff(format, totalFrames, summary.size())) return false;

    // Whole 32-bit values, so that the 24-bit path reads the mix as the engine wrote it.
    std::vector<int32_t> buffer((std::size_t{ExportBufferFrames} * options.OutputBlockAlign + 3) / 4);
    WaveFileWriter file;
    {
        const RenderSession session(host, options, settings.FromPosition,
                                    reinterpret_cast<uint8_t*>(buffer.data()), ExportBufferFrames);
        format.rate = session.rate();
        const bool written = session.ready() && file.open(fileName, format) &&
                             writeFrames(file, host, render, totalFrames, options, settings.Gain, buffer);
        error = file.error();
        if (!written) return false;
    }
    const bool finished = file.finish(summary);
    error = file.error();
    return finished;
}

} // namespace

extern "C" void ExportWave(const char* fileName, TRenderRoutine render, uint32_t totalFrames) {
    const THostInterface* host = QV2GetQV2Interface();
    if (host == nullptr) return;
    // Reported once the program's options and playback state are back.
    int error = 0;
    if (!exportFile(*host, fileName, render, totalFrames, error) && host->HostMessage != nullptr)
        host->HostMessage(TextWithReason(TextWriteError, error).c_str(), Text(TextName),
                          QV2MsgIconStop | QV2MsgOk);
}

} // namespace wavexport
