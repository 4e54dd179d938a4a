// The song header and the order list of the main window (title, pattern, length, tempo controls, the order
// list and its follow switches). Filled by the song header when it is placed in the main window; until then
// every call does nothing.
#pragma once

#include <string_view>

#include "ui/main/commands.h"

namespace qv2 {

class SongHeaderEntry {
public:
    virtual ~SongHeaderEntry() = default;

    // The commands of the header and order list: loop start and end, follow position, follow line.
    virtual void Run(Cmd /*cmd*/) {}
    // The order list is drawn again.
    virtual void DrawOrderList() {}
    // The current pattern was chosen again or its length changed: the pattern and length edits, the caption
    // and the view follow.
    virtual void PatternSelected() {}
    // The header shows the song again (the window part of the mode refreshes).
    virtual void ModuleChanged(bool /*xmMode*/, int /*bpmControl*/, std::string_view /*bpmLabel*/) {}
    // The engine changed the tempo while playing (drained from the engine's notices).
    virtual void TempoChanged() {}
    // The display refresh's step for the order list: the playing position followed.
    virtual void FollowPlayPosition() {}
    // The module mode changed: the title's length, the speed label.
    virtual void ApplyModuleMode(bool /*xmMode*/) {}
    // The drum section was switched: the drum-order up-down follows.
    virtual void DrumsChanged(bool /*enabled*/) {}
    // The track count edit shows NumTracks again.
    virtual void TracksChanged() {}
    // The base octave or add step changed elsewhere: the tool bar edits follow.
    virtual void OctaveOrStepChanged() {}
    // The keys that step the header's numbers: the pattern number (255 and 0 wrap), the order position
    // (within the song), the first or last position, the order entry at the current position (as a byte).
    virtual void StepPatternNumber(int /*delta*/) {}
    virtual void StepPosition(int /*delta*/) {}
    virtual void JumpToPosition(bool /*last*/) {}
    virtual void StepOrderEntry(int /*delta*/) {}
    // The colour table changed.
    virtual void RefreshColours() {}
};

} // namespace qv2
