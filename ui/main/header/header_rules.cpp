/*
 * Holds the number rules of the song header: reading and formatting its edits, mapping order list
 * clicks to positions, stepping the up-downs, and following tempo changes. The text and click
 * functions depend on their arguments alone; ApplyTempoNotice reads the shared tempo values and
 * may write BPM.
 */
#include "ui/main/header/header_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/song_state.h"
#include "core/tempo.h"

namespace qv2 {

namespace {

// The whole text as a number of the base, within 32 bits.
bool parseWhole(std::string_view text, int base, long long& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, base);
    // The range spans both signed and unsigned 32 bits so that ReadHexEdit can take "FFFFFFFF";
    // ReadDecimalEdit narrows it again to the signed maximum.
    return ec == std::errc() && ptr == last && value >= std::numeric_limits<s32>::min() &&
           value <= std::numeric_limits<u32>::max();
}

} // namespace

int ReadHexEdit(std::string_view text, int fallback) {
    if (text.empty()) return 0; // "$0"
    // from_chars would accept a minus sign, so signs are refused here first.
    if (text.front() == '-' || text.front() == '+') return fallback;
    long long value = 0;
    if (!parseWhole(text, 16, value)) return fallback;
    return static_cast<int>(
        static_cast<s32>(static_cast<u32>(value))); // "$FFFFFFFF" is -1, as 32-bit reads it
}

int ReadDecimalEdit(std::string_view text, int fallback) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    if (!parseWhole(text, 10, value) || value > std::numeric_limits<s32>::max()) return fallback;
    return static_cast<int>(value);
}

std::string HexText(int value) {
    char text[16];
    // Two digits are a minimum: 5 gives "05", 256 gives "100".
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
    return text;
}

std::string PatternLengthText(int rows, bool hexadecimal) {
    return hexadecimal ? HexText(rows) : std::to_string(rows);
}

int ReadPatternLength(std::string_view text, bool hexadecimal) {
    return hexadecimal ? ReadHexEdit(text, 0) : ReadDecimalEdit(text, 0);
}

int OrderClickPosition(OrderSide box, int y, int current, int songLength) {
    // With current 5, a click above at y = 4 gives 3 and at y = 13 gives 4. Both directions stop
    // at the ends of the song, and an empty song gives 0 below.
    if (box == OrderSide::Above) return std::max(0, current - (y < 13 ? 2 : 1));
    return std::min(std::max(0, songLength - 1), current + (y < 11 ? 1 : 2));
}

int UpDownStep(double secondsHeld) {
    int step = UpDownAccel[0].step;
    for (const UpDownAccelStep& s : UpDownAccel)
        if (secondsHeld >= s.seconds) step = s.step;
    return step;
}

TempoNoticeResult ApplyTempoNotice(const TempoControls& controls, bool xmMode) {
    TempoNoticeResult result{controls, false};
    const u16 speed = Speed.load(std::memory_order_relaxed);
    const u16 lpb = LPB.load(std::memory_order_relaxed);
    const u32 tick = SamplesPerTick44k.load(std::memory_order_relaxed);
    // The tick length the control's BPM would give; a tempo command changed it when it differs.
    const u32 fromControl = SongTempoValue(xmMode, speed, lpb, static_cast<u16>(std::max(controls.bpm, 1)));
    if (fromControl != tick) {
        const long long bpm = BpmFromTickLength(xmMode);
        // A negative result leaves both BPM and the shown value as they were.
        if (bpm >= 0) {
            // BPM is capped just to fit 16 bits, while the control gets the value clamped to
            // MinBpm..MaxBpm, so the two can differ.
            BPM.store(static_cast<u16>(std::min<long long>(bpm, std::numeric_limits<u16>::max())),
                      std::memory_order_relaxed);
            result.shown.bpm = static_cast<int>(std::clamp<long long>(bpm, MinBpm, MaxBpm));
            result.bpmChanged = true;
        }
    }
    // Speed and LPB are taken over on every call; bpmChanged reports the tempo alone.
    result.shown.lpb = lpb;
    result.shown.speed = speed;
    return result;
}

} // namespace qv2
