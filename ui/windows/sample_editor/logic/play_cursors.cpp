/*
 * Gathers the positions of the voices that play one sample into a fixed table and turns them into
 * columns of the wave box. Collect empties the table, fills it from the track voices and, in
 * native mode, the drum voices, then drops repeated positions. ColumnsIn reads that snapshot, so
 * Collect has to run again for the lines to move.
 */
#include "ui/windows/sample_editor/logic/play_cursors.h"

#include <algorithm>

#include "core/song_state.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

// Native mode ignores the instrument, which is why the drum call below can pass 0.
bool plays(const TVoice& v, bool xmMode, std::uint16_t instrument, std::uint16_t sample) {
    if (v.Data == nullptr || v.IsPreview != 0 || v.Sample != sample) return false;
    return !xmMode || v.Instrument == instrument;
}

} // namespace

void PlayCursors::Clear() {
    for (auto& row : table_) row.fill(NoPlayCursor);
}

void PlayCursors::Collect(bool xmMode, std::uint16_t instrument, std::uint16_t sample) {
    Clear();
    // Limits the song's track count to the voice array, so a larger number cannot index past it.
    const int tracks = std::clamp<int>(NumTracks, 0, static_cast<int>(std::size(TrackVoices)));
    for (int t = 0; t < tracks; ++t) {
        for (int i = 0; i < VoicesPerTrack; ++i) {
            const TVoice& v = TrackVoices[t].Voices[i];
            if (plays(v, xmMode, instrument, sample)) table_[std::size_t(t)][std::size_t(i)] = v.PositionInt;
        }
    }
    if (!xmMode && DrumsEnabled != 0) {
        for (int d = 0; d < static_cast<int>(std::size(DrumVoices)); ++d) {
            const TVoice& v = DrumVoices[d].Voices[0];
            // Drum rows follow the last track row in use: with 8 tracks, drum 5 goes to row 8 + 5
            // / 4 = 9, column 1.
            const int row = tracks + d / Columns;
            if (plays(v, false, 0, sample)) table_[std::size_t(row)][std::size_t(d % Columns)] = v.PositionInt;
        }
    }
    dropRepeats();
}

void PlayCursors::dropRepeats() {
    // Small: 136 entries at most, and most of them none.
    for (std::size_t r = 0; r < table_.size(); ++r) {
        for (std::size_t c = 0; c < Columns; ++c) {
            std::uint32_t& e = table_[r][c];
            if (e == NoPlayCursor) continue;
            bool seen = false;
            // k numbers the entries in reading order; for row 2, column 1 it runs over 0 to 8.
            for (std::size_t k = 0; k < r * Columns + c && !seen; ++k)
                seen = table_[k / Columns][k % Columns] == e;
            if (seen) e = NoPlayCursor;
        }
    }
}

void PlayCursors::ColumnsIn(const WaveView& view, std::vector<int>& columns) const {
    columns.clear();
    for (const auto& row : table_) {
        for (std::uint32_t position : row) {
            if (position == NoPlayCursor) continue;
            const std::int64_t c = view.ColumnOf(position);
            if (c >= 0 && c <= view.Width()) columns.push_back(static_cast<int>(c));
        }
    }
}

} // namespace qv2
