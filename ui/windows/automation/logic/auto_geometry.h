// The automation window's geometry: the track strip (buttons that wrap onto further rows), the envelope box's
// mapping of the mouse to (row, value), and the play line's place.
#pragma once

#include <vector>

#include "core/song_types.h"

namespace qv2 {

inline constexpr int StripButtonStep = 24; // a track number's button and its gap
inline constexpr int StripMasterStep = 56; // "MASTER"
inline constexpr int StripRowHeight = 16;
inline constexpr int TitleX = 200;
inline constexpr int TitleWidth = 48;
inline constexpr int BoxMargin = 4;

struct StripButton {
    int track;
    int x, y, width;
};

// The strip for a width: "MASTER", then "D0".."D7" while the drum section is on, then the song tracks; a
// button that does not fit on its row starts the next one, 16 pixels lower.
std::vector<StripButton> LayoutStrip(int width);
// The strip's height for that layout.
int StripHeight(const std::vector<StripButton>& strip);
// The track under (x, y), or -1.
int StripTrackAt(const std::vector<StripButton>& strip, int x, int y);

// The mouse in the box: row = (X − 4) / ((width − 8) / rows), value = MaxY − (Y − 4) / ((height − 8) /
// (MaxY − MinY)), each clamped to its range (unrounded: the editor rounds).
struct EnvelopeCoords {
    float row;
    float value;
};
EnvelopeCoords BoxToEnvelope(int x, int y, int width, int height, int rows, s32 minY, s32 maxY);

// The play line's x: the points' mapping, (PlayRow × Speed + PlayTick) × (width − 8) div (rows × Speed) + 4,
// Speed 0 counting as 1.
int PlayLineX(int playRow, int playTick, int speed, int rows, int width);

} // namespace qv2
