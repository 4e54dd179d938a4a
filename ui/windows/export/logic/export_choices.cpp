/*
 * Turns song and mixer state into the dialog's lists and writes the dialog's answers back to the
 * export settings. List entries carry their track number or method index, so a row need not equal
 * the number it stands for. StoreExportChoices also sets ExportTracksChosen, and from then on
 * ExportTrackEntries takes its ticks from ExportTracks instead of TrackAudible.
 */
#include "ui/windows/export/logic/export_choices.h"

#include <algorithm>

#include "core/config_export.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/mix/mixing_methods.h"
#include "ui/windows/shared/logic/export_quality.h"
#include "ui/windows/shared/logic/registry_names.h"

namespace qv2 {

std::vector<ExportTrackEntry> ExportTrackEntries() {
    std::vector<ExportTrackEntry> entries;
    const std::string drums = Language != 0 ? "Drums " : "Batterie ";
    const auto ticked = [](int track) {
        return (ExportTracksChosen ? ExportTracks[track] : TrackAudible[track]) != 0;
    };
    if (DrumsEnabled != 0)
        for (int d = 0; d < NumDrumTracks; ++d)
            entries.push_back({drums + std::to_string(d), FirstDrumTrack + d, ticked(FirstDrumTrack + d)});
    // The count is limited to the song tracks so that the indexes stay within their part of the
    // track arrays.
    const int tracks = std::clamp<int>(NumTracks, 0, MaxSongTracks);
    for (int t = 0; t < tracks; ++t)
        entries.push_back({std::string(Msg[MsgTrack]) + std::to_string(t), t, ticked(t)});
    return entries;
}

bool ExportTrackActive(int track) {
    return track >= 0 && track < NumMixTracks && TrackSettings[track].On != 0;
}

std::vector<ExportMixingLine> ExportMixingLines() {
    std::vector<ExportMixingLine> lines;
    const int count = std::clamp<int>(MixingMethodCount, 0, MaxMixingMethods);
    for (int m = 0; m < count; ++m) {
        const TMixingMethod& method = MixingMethods[m];
        if ((method.Usage & MixUsageExport) == 0) continue;
        // The name is taken by its length, which is capped at the array's size so that a larger
        // value cannot read past it.
        const std::size_t length = std::min<std::size_t>(method.NameLength, sizeof method.Name);
        lines.push_back({std::string(ShownRegistryName({method.Name, length})), m});
    }
    return lines;
}

int ExportMixingLineOf(const std::vector<ExportMixingLine>& lines, int method) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].method == method) return static_cast<int>(i);
    return -1;
}

// Limits each value to what its field can hold, since the choices come straight from the controls.
void StoreExportChoices(const ExportChoices& choices) {
    // Tracks the list does not show (drums while the section is off) are rendered as playback hears them.
    std::copy(std::begin(TrackAudible), std::end(TrackAudible), std::begin(ExportTracks));
    for (const ExportTrackEntry& e : choices.tracks)
        if (e.track >= 0 && e.track < NumMixTracks) ExportTracks[e.track] = e.ticked ? 1 : 0;
    ExportTracksChosen = true;
    TExportSettings& s = ExportSettings;
    s.Gain = static_cast<u8>(std::clamp(choices.gain, 1, int{MaxExportGain}));
    const int line = std::clamp(choices.formatLine, 0, static_cast<int>(ExportFormatLines.size()) - 1);
    s.BytesPerSample = ExportFormatLines[line].bytesPerSample;
    s.Channels = ExportFormatLines[line].channels;
    // Follows from the two fields just set: 2 bytes and 2 channels give 4. It must be computed
    // after them.
    s.BlockAlign = static_cast<u8>(s.BytesPerSample * s.Channels);
    if (const std::optional<u32> rate = StoredExportRate(choices.frequencyText)) s.SampleRate = *rate;
    if (choices.mixingMethod >= 0) s.MixingMethod = static_cast<u8>(choices.mixingMethod);
    s.Polyphony = 1;
    s.TrackEffects = 1;
    s.SaveSummary = choices.saveSummary ? 1 : 0;
    // The first position is limited first because it is the lower bound for the last: 10..3 is
    // stored as 10..10.
    const int from = std::clamp(choices.from, 0, 255);
    s.FromPosition = static_cast<u16>(from);
    s.ToPosition = static_cast<u16>(std::clamp(choices.to, from, 255));
}

} // namespace qv2
