// What the export dialog lists and stores: its track entries, its mixing-method lines, and Close's stores
// into the export settings and the tracks' audibility.
#pragma once

#include <string>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

// An entry of the track list: "Drums 0".."Drums 7" ("Batterie n" in French) while the drum section is on,
// then "Track n" ("Piste n") for each song track, ticked as the dialog last stored them, or else as the
// track is audible.
struct ExportTrackEntry {
    std::string caption;
    int track; // 0..31 song tracks, 32..39 drum tracks
    bool ticked;
};
std::vector<ExportTrackEntry> ExportTrackEntries();
// The entry "Active tracks" ticks: the track's mixer switch is on.
bool ExportTrackActive(int track);

// A line of the mixing-method list: the methods whose usage marks them for export, with their index.
struct ExportMixingLine {
    std::string name;
    int method;
};
std::vector<ExportMixingLine> ExportMixingLines();
// The line of a method index; -1 when the list has none.
int ExportMixingLineOf(const std::vector<ExportMixingLine>& lines, int method);

// The dialog's controls as Close stores them.
struct ExportChoices {
    std::vector<ExportTrackEntry> tracks; // the entries with their ticks
    int gain = 4;
    int formatLine = 3;
    std::string frequencyText;
    int mixingMethod = -1; // -1: no line selected, the stored method stays
    bool saveSummary = false;
    int from = 0;
    int to = 0;
};
// The tracks the export renders (ExportTracks) := the ticks, playback's audibility for tracks not listed;
// Gain (1..16), BytesPerSample, Channels, BlockAlign;
// SampleRate from the frequency text (kept when it gives less than the lowest rate); MixingMethod;
// Polyphony := 1; TrackEffects := 1; SaveSummary; FromPosition, ToPosition (raised to FromPosition).
void StoreExportChoices(const ExportChoices& choices);

} // namespace qv2
