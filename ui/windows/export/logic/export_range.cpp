/*
 * Pure arithmetic on song positions, without access to controls or settings. Ranges are inclusive
 * at both ends, and a song length below 1 counts as 1, so position 0 is always valid.
 */
#include "ui/windows/export/logic/export_range.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace qv2 {

// The last position is clipped before the first is held to it: with 16 positions, 3..255 shows as
// 3..15 and 20..255 as 15..15.
PositionRange ShownRange(int from, int to, int songLength) {
    const int last = std::max(songLength, 1) - 1;
    const int shownTo = std::min(to, last);
    return {std::min(from, shownTo), shownTo};
}

RangeChoice RangeChoiceOf(const PositionRange& range, const SongPositions& song) {
    // The order settles ties: in a song of one position, 0..0 matches All before Pattern or Loop
    // is tried.
    for (const RangeChoice choice : {RangeChoice::All, RangeChoice::Pattern, RangeChoice::Loop})
        if (RangeOfChoice(choice, song, range) == range) return choice;
    return RangeChoice::Range;
}

PositionRange RangeOfChoice(RangeChoice choice, const SongPositions& song, const PositionRange& current) {
    switch (choice) {
    case RangeChoice::All: return {0, std::max(song.songLength, 1) - 1};
    case RangeChoice::Pattern: return {song.current, song.current};
    case RangeChoice::Loop: return {song.loopStart, song.loopEnd};
    case RangeChoice::Range: break;
    }
    return current;
}

int ReadPositionEdit(std::string_view text, PositionEdit edit, int songLength) {
    int value = edit == PositionEdit::From ? 0 : 2;
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed, 16);
    // The whole text must be a number: "1F" gives 31, while "1G" stops early and falls back to the
    // default. The default is clamped too, so 2 becomes 0 in a song of one position.
    if (!text.empty() && error == std::errc() && stop == end && parsed >= 0) value = parsed;
    return std::clamp(value, 0, std::max(songLength, 1) - 1);
}

std::string PositionText(int position) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(position));
    return text;
}

// The edit changed last wins: 5..3 gives 5 after a change of the first position, and 3 after a
// change of the last.
std::optional<int> PulledPosition(PositionEdit changed, const PositionRange& range) {
    if (range.from <= range.to) return std::nullopt;
    return changed == PositionEdit::From ? range.from : range.to;
}

} // namespace qv2
