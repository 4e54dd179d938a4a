// The export dialog's positions: the range the dialog shows for the stored one, the range button that
// matches it, the range each button sets, what a typed hexadecimal position gives, and how one position
// edit pulls the other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv2 {

struct PositionRange {
    int from;
    int to;
    bool operator==(const PositionRange&) const = default;
};

// The range buttons, in the dialog's order.
enum class RangeChoice { All, Pattern, Loop, Range };

// Where the song stands: its length and the positions the buttons take.
struct SongPositions {
    int songLength; // 1..256
    int current;    // CurPosition
    int loopStart;  // LoopStartPosition
    int loopEnd;    // LoopEndPosition
};

// The stored range as the dialog shows it: a last position at or past the song's end becomes the last
// position of the song, a first position above the last becomes the last.
PositionRange ShownRange(int from, int to, int songLength);

// The button a range selects: All, else Pattern, else Loop, else Range.
RangeChoice RangeChoiceOf(const PositionRange& range, const SongPositions& song);
// The range a button sets; Range keeps the one given.
PositionRange RangeOfChoice(RangeChoice choice, const SongPositions& song, const PositionRange& current);

enum class PositionEdit { From, To };
// The position a typed text gives (hexadecimal): text that is not a number gives 0 for the first position
// and 2 for the last; the result lies within the up-down's range 0..songLength - 1.
int ReadPositionEdit(std::string_view text, PositionEdit edit, int songLength);
// Two hexadecimal digits, capitals.
std::string PositionText(int position);

// After one edit changed: the position the other edit is pulled to (a first position above the last pulls
// the last up to it, a last position below the first pulls the first down), or nothing (the estimate is
// shown).
std::optional<int> PulledPosition(PositionEdit changed, const PositionRange& range);

} // namespace qv2
