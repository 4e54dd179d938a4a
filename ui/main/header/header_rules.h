// The song header's value rules, without widgets: how the edits read and show their values, where a click in
// the order list goes, how fast a held up-down steps, and what a tempo notice changes in the controls.
#pragma once

#include <string>
#include <string_view>

#include "core/song_types.h"
#include "core/tempo.h"

namespace qv2 {

// A hexadecimal edit reads "$0" + text: "" is 0, "40" is 64, anything not a number (or too large for 32
// bits) is fallback.
int ReadHexEdit(std::string_view text, int fallback);
// A decimal edit: an optional sign and digits; anything else is fallback.
int ReadDecimalEdit(std::string_view text, int fallback);

// Two hexadecimal digits, capitals ("0F"); values above 255 take more.
std::string HexText(int value);
// The pattern-length edit: hexadecimal when the hexadecimal display is on, else decimal.
std::string PatternLengthText(int rows, bool hexadecimal);
int ReadPatternLength(std::string_view text, bool hexadecimal);

// The order list's side boxes: a click in the box above the current row goes back 2 positions in its upper
// 12 pixels (y < 13) and 1 below; in the box below forward 1 (y < 11) or 2; never outside the song.
enum class OrderSide { Above, Below };
int OrderClickPosition(OrderSide box, int y, int current, int songLength);

// Held up-down arrows step 1 at first, 4 after 2 seconds, 16 after 4 seconds.
struct UpDownAccelStep {
    int seconds;
    int step;
};
inline constexpr UpDownAccelStep UpDownAccel[3] = {{0, 1}, {2, 4}, {4, 16}};
int UpDownStep(double secondsHeld);

// The BPM control's range; a BPM outside it (from a tempo command) is shown clamped.
inline constexpr int MinBpm = MinSongBpm;
inline constexpr int MaxBpm = MaxSongBpm;

// A tempo notice while playing: what the header controls show afterwards. bpmChanged when the BPM control's
// value no longer gives the song's tick length: BPM was set from the tick length (the control shows it
// clamped) and the hint is redone.
struct TempoControls {
    int speed;
    int lpb;
    int bpm;
};
struct TempoNoticeResult {
    TempoControls shown;
    bool bpmChanged;
};
// Reads the song's Speed, LPB and tick length; may write BPM.
TempoNoticeResult ApplyTempoNotice(const TempoControls& controls, bool xmMode);

} // namespace qv2
