// The clean-up: what the song does not use is freed, and sample data are trimmed. UI thread; the renderer may
// be playing meanwhile (blocks it may read are detached under the render gate and freed once no render can
// still read them).
#pragma once

#include <cstdint>

#include "core/song_types.h"

namespace qv2 {

// The steps to run, in this order.
struct CleanupSteps {
    bool patterns = true;    // patterns the order list does not name lose their block
    bool instruments = true; // instruments no cell of a used pattern names stop existing
    bool samples = true;     // samples no used instrument (nor the drum section) names lose their data
    bool silences = false;   // trailing silent frames are cut
    bool loops = false;      // data more than 32 frames after a loop's end are cut
};

// Bytes of `byteCount` bytes of frames of `frameSize` bytes without the trailing frames whose bytes are all
// zero, keeping at least one frame; whole frames only. 0 for a frame size of 0.
std::uint64_t TrimmedLength(const s8* data, u32 frameSize, std::uint64_t byteCount);

// Runs the chosen steps on the song of the current mode, then the windows show the song again (instrument
// list, pattern view, sample panel and editors, browser tree, drums sample list).
void RunCleanup(const CleanupSteps& steps);

} // namespace qv2
