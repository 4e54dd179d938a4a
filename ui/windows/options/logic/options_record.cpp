/*
 * Builds the record the dialog edits from the stored settings, and holds the rules for what a
 * control can show. The caller passes in the device and port lists, because a stored name enters
 * the record only if its list contains it. Numbers are brought into the controls' ranges, and
 * choices that cannot be offered become empty, -1 or a default line. Loading is not purely a read:
 * it can change the stored VUStyle.
 */
#include "ui/windows/options/logic/options_record.h"

#include <algorithm>

#include "core/audio_settings.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/short_string.h"
#include "engine/mix/mixing_methods.h"
#include "engine/output/output_state.h"
#include "ui/windows/options/logic/buffer_length.h"
#include "ui/windows/shared/logic/vu_gradient.h"

namespace qv2 {

std::vector<DeviceLine> OutputDeviceLines() {
    std::vector<DeviceLine> lines;
    lines.reserve(WaveOutDevices.size() + DSDeviceCount);
    for (const audio::DeviceInfo& d : WaveOutDevices)
        lines.push_back({{d.name, DeviceKind::WaveOut}, d.description});
    // The count is capped at the size of the name table, so a larger DSDeviceCount cannot index
    // past its end.
    for (int i = 0; i < std::min<int>(DSDeviceCount, MaxDSDevices); ++i) {
        const std::string name(FieldView(DSDeviceNames[i]));
        // The ring devices are playback devices too: the same description.
        const auto same = std::find_if(WaveOutDevices.begin(), WaveOutDevices.end(),
                                       [&](const audio::DeviceInfo& d) { return d.name == name; });
        // A ring device whose name no playback device has gets an empty description.
        lines.push_back(
            {{name, DeviceKind::DirectSound}, same != WaveOutDevices.end() ? same->description : ""});
    }
    return lines;
}

int DeviceLineOf(const std::vector<DeviceLine>& lines, const DeviceChoice& device) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].device == device) return static_cast<int>(i);
    return -1;
}

std::string FrequencyBoxText(std::span<const FrequencyLine> lines, u32 rate) {
    for (const FrequencyLine& line : lines)
        if (line.rate == rate) return line.caption;
    return FrequencyText(rate);
}

// 4000 Hz gives nothing, and the planner then keeps MixFreq; 96000 Hz gives 65535.
std::optional<u32> AudioRateFromText(std::string_view text) {
    const u32 rate = RateFromText(text);
    if (rate < MinMixFreq) return std::nullopt;
    return std::min(rate, MaxMixFreq);
}

bool MixingMethodOffered(int method, bool forExport) {
    // The range is tested before the table is read, so -1 or an index beyond the methods present
    // simply answers false.
    if (method < 0 || method >= std::min<int>(MixingMethodCount, MaxMixingMethods)) return false;
    const u32 bit = forExport ? MixUsageExport : MixUsagePlayback;
    return (MixingMethods[method].Usage & bit) != 0;
}

OptionsRecord LoadOptionsRecord(const std::vector<DeviceLine>& devices,
                                const std::vector<std::string>& midiPorts) {
    OptionsRecord r;
    r.folders = {ModuleFolder.str(), SampleFolder.str(), InstrumentFolder.str()};
    for (int i = 0; i < OptionLines; ++i) r.options[static_cast<std::size_t>(i)] = Options[i] != 0;
    r.recentFiles = std::min<int>(RecentFileCount, MaxRecentFiles);

    const DeviceChoice stored{std::string(FieldView(OutputDeviceName)),
                              UseDirectSound != 0 ? DeviceKind::DirectSound : DeviceKind::WaveOut};
    // A device missing from the list leaves the field empty. As the planner compares with the
    // record shown, the stored name survives an Apply that changes no output setting, but a
    // restart for another reason stores the placeholder name.
    if (DeviceLineOf(devices, stored) >= 0) r.device = stored;
    r.bits16 = OutputBytesPerSample > 1;
    r.stereo = OutputChannels > 1;
    r.frequency = FrequencyBoxText(AudioFrequencyLines, MixFreq);
    r.buffers = static_cast<int>(std::clamp<u32>(WaveBufferCount, MinWaveBuffers, MaxWaveBuffers));
    // Uses the same doubling rule as storing does. At 44100 Hz with 4-byte frames, 21168 bytes
    // show as 120 ms, or as 60 ms when doubled.
    r.bufferMs = ShownBufferMs(WaveBufferBytes, MixFreq, OutputBlockAlign,
                               BufferDoubled(UseDirectSound != 0, CallbackThreadMode != 0));
    r.callback = CallbackThreadMode != 0;
    r.minimumDelay = DSWriteCursorMode != 0;
    r.accurateDevice = EstimateWavePosition != 0;
    r.gain = std::min<int>(Amplification, MaxGain);
    r.lowerAutomatically = AutoAmplification != 0;
    // A method not offered for playback shows as no selection, which MakeApplyPlan takes as no
    // change.
    r.mixingMethod = MixingMethodOffered(MixingMethodIndex, false) ? MixingMethodIndex : -1;
    r.polyphony = Polyphony != 0;
    r.trackEffects = TrackEffectsEnabled != 0;
    r.ramping = RampingEnabled != 0;
    // Any length above the plain 12 shows as ticked. A stored 24, for example, becomes 48 at the
    // next restart if the box stays ticked.
    r.hqFilters = FilterLength > 12;

    const std::string port(FieldView(MidiInDeviceName));
    if (std::find(midiPorts.begin(), midiPorts.end(), port) != midiPorts.end()) r.midiPort = port;
    r.recordVelocity = MidiOptions[MidiRecordVelocity] != 0;
    r.recordKeyReleases = MidiOptions[MidiRecordKeyReleases] != 0;

    const int format = ExportFormatLineOf(PrefBytesPerSample, PrefChannels);
    // A stored format without a line shows as the default one, and the next Apply stores that
    // default, since the export format is written each time.
    r.exportFormatLine = format >= 0 ? format : DefaultExportFormatLine;
    // A negative stored rate is raised to 0 first; cast directly it would become a huge unsigned
    // number.
    r.exportFrequency = FrequencyBoxText(ExportFrequencyLines, static_cast<u32>(std::max(PrefFrequency, 0)));
    r.exportMixingMethod = MixingMethodOffered(PrefMixingMethod, true) ? PrefMixingMethod : -1;
    r.exportPolyphony = ExportSettings.Polyphony != 0;
    r.exportTrackEffects = ExportSettings.TrackEffects != 0;

    std::copy(std::begin(ColorTable), std::end(ColorTable), r.colors.begin());
    r.font = PatternFont;
    for (int i = 0; i < DisplayLines; ++i) r.display[static_cast<std::size_t>(i)] = Display[i] != 0;
    // A screen of few colours offers no gradient: a stored gradient style becomes style 0 at once.
    VUStyle = static_cast<u8>(ShownMeterStyle(std::min<int>(VUStyle, MaxVUStyle), ColorDepth));
    // Taken after the adjustment, so record and stored style agree and MeterChanged is not raised
    // for a style the user left alone.
    r.meterStyle = VUStyle;
    return r;
}

} // namespace qv2
