// The play cursors of the sample editor: where the voices playing the current sample are. Rows 0 .. NumTracks
// − 1 hold the song tracks' four voices; in native mode with the drum section on, two more rows hold the
// first voice of drum tracks 0..3 and 4..7. Each position is kept once: an entry equal to one before it (in
// an earlier row, or earlier in its own) is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/windows/sample_editor/logic/wave_view.h"

namespace qv2 {

inline constexpr std::uint32_t NoPlayCursor = 0xFFFFFFFF;

class PlayCursors {
public:
    static constexpr int Rows = 34;
    static constexpr int Columns = 4;

    // Reads the voices: native mode the voices of bank sample `sample`; XM mode those of slot `sample` of
    // `instrument`. Only voices with data count; the preview voices never do.
    void Collect(bool xmMode, std::uint16_t instrument, std::uint16_t sample);
    std::uint32_t At(int row, int column) const { return table_[std::size_t(row)][std::size_t(column)]; }
    void Clear();

    // The columns of the box at which a line is drawn (each once, in table order): (position − start) / zoom
    // within 0..W.
    void ColumnsIn(const WaveView& view, std::vector<int>& columns) const;

private:
    void dropRepeats();
    std::array<std::array<std::uint32_t, Columns>, Rows> table_ = {};
};

} // namespace qv2
