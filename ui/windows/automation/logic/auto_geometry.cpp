/*
 * Turns the window's sizes into positions and mouse points into track numbers or envelope values.
 * LayoutStrip places the buttons, and the height and hit test read that same list, so it must be
 * laid out again when the width or the tracks change. The box functions share BoxMargin on both
 * sides.
 */
#include "ui/windows/automation/logic/auto_geometry.h"

#include <algorithm>

#include "core/song_state.h"

namespace qv2 {

// At width 100 "MASTER" takes 0..55 and the next button 56..79; the third would end at 104, so it
// moves to (0, 16).
std::vector<StripButton> LayoutStrip(int width) {
    std::vector<int> tracks{MasterTrack};
    if (DrumsEnabled != 0)
        for (int d = 0; d < NumDrumTracks; ++d) tracks.push_back(FirstDrumTrack + d);
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t) tracks.push_back(t);
    std::vector<StripButton> strip;
    int x = 0;
    int y = 0;
    for (int track : tracks) {
        const int w = track == MasterTrack ? StripMasterStep : StripButtonStep;
        if (x > 0 && x + w > width) {
            x = 0;
            y += StripRowHeight;
        }
        strip.push_back({track, x, y, w});
        x += w;
    }
    return strip;
}

int StripHeight(const std::vector<StripButton>& strip) {
    return strip.empty() ? StripRowHeight : strip.back().y + StripRowHeight;
}

int StripTrackAt(const std::vector<StripButton>& strip, int x, int y) {
    for (const StripButton& b : strip)
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + StripRowHeight) return b.track;
    return -1;
}

EnvelopeCoords BoxToEnvelope(int x, int y, int width, int height, int rows, s32 minY, s32 maxY) {
    const float cellX =
        static_cast<float>(std::max(width - 2 * BoxMargin, 1)) / static_cast<float>(std::max(rows, 1));
    const float span = static_cast<float>(maxY - minY);
    // An empty value range has no scale; 1 avoids dividing by zero, and the clamp then returns
    // minY.
    const float cellY = span != 0 ? static_cast<float>(std::max(height - 2 * BoxMargin, 1)) / span : 1.0f;
    const float row = std::clamp(static_cast<float>(x - BoxMargin) / cellX, 0.0f, static_cast<float>(rows));
    const float value =
        std::clamp(static_cast<float>(maxY) - static_cast<float>(y - BoxMargin) / cellY,
                   static_cast<float>(std::min(minY, maxY)), static_cast<float>(std::max(minY, maxY)));
    return {row, value};
}

// Row 32, tick 3, speed 6, 64 rows, width 392: 195 × 384 / 384 + 4 = 199.
int PlayLineX(int playRow, int playTick, int speed, int rows, int width) {
    const s64 s = std::max(speed, 1);
    const s64 span = s64{std::max(rows, 1)} * s;
    const s64 at = (s64{playRow} * s + playTick) * std::max(width - 2 * BoxMargin, 0);
    return static_cast<int>(at / span) + BoxMargin;
}

} // namespace qv2
