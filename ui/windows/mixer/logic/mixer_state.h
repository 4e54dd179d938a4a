// What the mixer window shows and remembers between refreshes: the column map and the visible part, the
// selected fader, and what each column drew last (volume, buttons, effect, output), so that the periodic
// refresh redraws only what changed, wherever the change came from.
#pragma once

#include <array>

#include "core/song_types.h"
#include "ui/windows/mixer/logic/mixer_layout.h"

namespace qv2 {

// What a column's buttons and labels show.
struct ColumnLook {
    u8 on = 0;
    u8 solo = 0;
    u8 soloMode = 0;
    u8 effectSlot = 0;
    u8 effectEnabled = 0;
    u8 output = 0;
    u8 lamp = 0;       // the master: the clip lamp
    u8 drumSwitch = 0; // the master: "DR" shown and on
    bool operator==(const ColumnLook&) const = default;
};

// The look of track 0..39, or of the master (40), from the song and the mixer's own switches.
ColumnLook LookOfTrack(int track, bool showDrumColumns);

inline constexpr u32 NotDrawn = 0xFFFFFFFFu;

struct MixerState {
    std::array<u8, MixerMaxColumns + 1> columnMap{};
    int columnCount = 0;
    int visible = 0;
    int firstColumn = 0;
    int selected = MixerNoFader; // a column, MixerMaster, or MixerNoFader
    bool dragging = false;
    bool showDrumColumns = true;
    bool compact = false; // the XM-compatible layout
    u8 lampShown = 0;
    std::array<s32, MixerMaxColumns + 2> displayPeaks{}; // tracks 0..39, master left and right
    std::array<u32, MixerMaxColumns + 1> faderDrawn{};   // by track; NotDrawn forces a redraw
    std::array<ColumnLook, MixerMaxColumns + 1> lookDrawn{};

    // The track of a column or of the master.
    int TrackOf(int column) const { return column == MixerMaster ? MixerMaster : columnMap[column]; }
    // The column that shows a track, or -1 (the master: MixerMaster).
    int ColumnOfTrack(int track) const;
    bool ColumnVisible(int column) const {
        return column == MixerMaster || (column >= firstColumn && column < firstColumn + visible);
    }
    // Everything is drawn again on the next refresh.
    void ForgetDrawn();
};

// The column map from the song (native mode with the drum section on shows the drum columns when
// `showDrumColumns`), the first column clamped, a selection beyond the columns dropped.
void RebuildColumns(MixerState& s);
// The width snaps to whole columns; returns what the window applies (visible count, width, scroll bar).
MixerResize ApplyResize(MixerState& s, int clientWidth);

} // namespace qv2
