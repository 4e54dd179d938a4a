/*
 * Plots summed stereo samples as traces in a one-byte-per-pixel image and turns mouse positions
 * and presses into tracks and actions. ScopeLayoutFor splits the image into two rows of cells;
 * ScopeCellOf places a track from that layout and ScopeTrackAt reverses it, so both must follow
 * the same rule. TrackTraceWindow picks the frames that DrawTrackTrace then plots. No state is
 * kept between calls.
 */
#include "ui/main/displays/scope_logic.h"

#include <algorithm>

namespace qv2 {

namespace {

constexpr int CellHeight = 32;
constexpr int HotSpotX = 240;
constexpr int HotSpotY = 56;
constexpr u8 Bright = 7;
constexpr u8 Highlight = 8;

// Arithmetic shift with the rounding bit below it.
int scaled(s64 sum, int shift) {
    // Halves round up, also below zero: with shift 18, 393216 (1.5 steps) gives 2 and -393216
    // gives -1.
    return static_cast<int>((sum >> shift) + ((sum >> (shift - 1)) & 1));
}

} // namespace

void FadeOutputScope(u8* pixels, bool fade) {
    for (int i = 0; i < ScopeBytes; ++i) {
        const u8 p = pixels[i];
        // The intensity stops at 0 without borrowing from the highlight bit: 0x0F becomes 0x0E,
        // 0x08 stays 0x08.
        pixels[i] = fade ? static_cast<u8>((p & ~7) | ((p & 7) != 0 ? (p & 7) - 1 : 0)) : 0;
    }
}

void FadeTrackScopes(u8* pixels, bool fade) {
    for (int i = 0; i < ScopeBytes; ++i)
        pixels[i] = fade && pixels[i] != 0 ? static_cast<u8>(pixels[i] - 1) : 0;
}

int OutputScopeRow(s64 sum) {
    // A zero sum lies on row 32 and positive sums go up: 1 << 24 gives row 0, its negative gives
    // 64, clamped to 63.
    return std::clamp(32 - scaled(sum, 19), 0, ScopeHeight - 1);
}

int TrackScopeRow(s64 sum) {
    return std::clamp(16 - scaled(sum, 18), 0, CellHeight - 1);
}

void DrawOutputTrace(u8* pixels, const s32* master, u32 frames) {
    if (!master) return;
    const int columns = static_cast<int>(std::min<u32>(frames, ScopeWidth));
    for (int x = 0; x < columns; ++x) {
        // Widening before the addition keeps two large s32 samples from overflowing.
        const s64 sum = s64{master[2 * x]} + master[2 * x + 1];
        pixels[OutputScopeRow(sum) * ScopeWidth + x] = Bright;
    }
}

ScopeLayout ScopeLayoutFor(int numTracks) {
    // An odd track goes to the upper row: 5 tracks give 3 cells of 85 pixels, with pixel column
    // 255 left over. The minimum of 1 avoids dividing by zero when there are no tracks.
    const int perRow = std::max((numTracks + 1) / 2, 1);
    return {perRow, ScopeWidth / perRow};
}

ScopeCell ScopeCellOf(int track, const ScopeLayout& layout) {
    if (track < layout.perRow) return {track * layout.cellWidth, 0};
    return {(track - layout.perRow) * layout.cellWidth, CellHeight};
}

TraceWindow TrackTraceWindow(u32 scopePos, u32 ringFrames, int cellWidth) {
    // w - 1 columns read frames first, first + 2, ...: a span of 2w - 3 frames.
    int columns = std::max(cellWidth - 1, 0);
    // The cap keeps span within ringFrames, so the subtraction below cannot wrap.
    columns = static_cast<int>(std::min<u32>(static_cast<u32>(columns), (ringFrames + 1) / 2));
    if (columns == 0) return {0, 0};
    const u32 span = static_cast<u32>(2 * columns - 1);
    const u32 back = static_cast<u32>(cellWidth);
    u32 first = scopePos > back ? scopePos - back : 0;
    // With 1024 ring frames, scopePos 1000 and cell width 64, first drops from 936 to 899, so the
    // last of 63 columns reads frame 1023.
    first = std::min(first, ringFrames - span);
    return {first, columns};
}

void DrawTrackTrace(u8* pixels, const s32* ring, const TraceWindow& window, ScopeCell cell) {
    if (!ring) return;
    for (int c = 0; c < window.columns; ++c) {
        const u32 frame = window.first + 2u * static_cast<u32>(c);
        const s64 sum = s64{ring[2 * frame]} + ring[2 * frame + 1];
        const int x = cell.x + c;
        // Going on would write at the left edge of the next pixel row.
        if (x >= ScopeWidth) break;
        pixels[(cell.y + TrackScopeRow(sum)) * ScopeWidth + x] = Bright;
    }
}

void MarkHotSpot(u8* pixels) {
    for (int y = HotSpotY; y < ScopeHeight; ++y)
        for (int x = HotSpotX; x < ScopeWidth; ++x) pixels[y * ScopeWidth + x] |= Highlight;
}

void OrMark(u8* pixels, const u16 (&rows)[16], int x, int y) {
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const int px = x + c, py = y + r;
            if (px < 0 || py < 0 || px >= ScopeWidth || py >= ScopeHeight) continue;
            if (rows[r] & (0x8000 >> c)) pixels[py * ScopeWidth + px] |= Bright;
        }
}

bool InHotSpot(int x, int y) {
    return x >= HotSpotX && y >= HotSpotY;
}

int ScopeTrackAt(int x, int y, int numTracks) {
    if (x < 0 || y < 0 || x >= ScopeWidth || y >= ScopeHeight || InHotSpot(x, y)) return -1;
    const ScopeLayout l = ScopeLayoutFor(numTracks);
    // Above 512 tracks the cell width is 0, hence the minimum for the divisor.
    const int column = x / std::max(l.cellWidth, 1);
    if (column >= l.perRow) return -1;
    const int track = column + (y >= CellHeight ? l.perRow : 0);
    return track < numTracks ? track : -1;
}

bool PlainPress(bool shift, bool ctrl, bool alt, bool otherButton, bool doubleClick) {
    return !shift && !ctrl && !alt && !otherButton && !doubleClick;
}

LogoAction LogoPressAction(int mode, LogoButton button, int track, bool plain) {
    const bool onTrack = mode == 3 && track >= 0;
    switch (button) {
    case LogoButton::Right:
        // Off the tracks, a right press changes the mode whether plain or not.
        if (!onTrack) return LogoAction::NextMode;
        return plain ? LogoAction::ToggleArmed : LogoAction::SoloOrReset;
    case LogoButton::Left:
        if (!onTrack) return LogoAction::None;
        return plain ? LogoAction::MuteOrSolo : LogoAction::SoloOrReset;
    case LogoButton::Middle: return onTrack ? LogoAction::SoloOrReset : LogoAction::None;
    }
    return LogoAction::None;
}

bool LogoDoubleClickOpensAbout(int mode, int x, int y) {
    return mode != 3 || InHotSpot(x, y);
}

DisplayControl DecodeDisplayControl(u32 wParam) {
    switch ((wParam >> 8) & 0xFF) {
    // For example, 0x0102 sets mode 2 and leaves fade empty.
    case 1: return {static_cast<int>(wParam & 3), std::nullopt};
    case 2: return {std::nullopt, (wParam & 0xFF) != 0};
    default: return {};
    }
}

} // namespace qv2
