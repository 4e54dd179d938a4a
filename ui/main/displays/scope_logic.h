// The logo area's pure rules: the two scopes drawn into the 256 x 64 palette-index image (bits 0..2 the
// intensity, bit 3 a highlight), the track-scope layout and its hits, the plain-press rule, what a mouse
// press does, and the display-control notice. No widget: the display layer composes with these.
#pragma once

#include <optional>

#include "core/song_types.h"

namespace qv2 {

inline constexpr int ScopeWidth = 256;
inline constexpr int ScopeHeight = 64;
inline constexpr int ScopeBytes = ScopeWidth * ScopeHeight;

// ---- Drawing ----

// Mode 2: every pixel's intensity lowered by one, its highlight kept (fade), or cleared.
void FadeOutputScope(u8* pixels, bool fade);
// Mode 3: every pixel's whole value lowered by one (fade), or cleared.
void FadeTrackScopes(u8* pixels, bool fade);
// The row of a summed frame: mode 2 (>> 19, rounded on bit 18) within 0..63, mode 3 (>> 18 on bit 17)
// within the 32-row cell.
int OutputScopeRow(s64 sum);
int TrackScopeRow(s64 sum);
// Mode 2's trace from the master buffer: at most `frames` columns (never past the buffer).
void DrawOutputTrace(u8* pixels, const s32* master, u32 frames);

struct ScopeLayout {
    int perRow = 1;    // cells per row
    int cellWidth = 0; // pixels
};
ScopeLayout ScopeLayoutFor(int numTracks);
// Top-left of a track's cell.
struct ScopeCell {
    int x = 0;
    int y = 0;
};
ScopeCell ScopeCellOf(int track, const ScopeLayout& layout);

// Where mode 3 reads a track: the first frame and the columns drawn (one frame per column, the next skipped),
// kept inside the ring of ringFrames frames.
struct TraceWindow {
    u32 first = 0;
    int columns = 0;
};
TraceWindow TrackTraceWindow(u32 scopePos, u32 ringFrames, int cellWidth);
// One track's trace into its cell.
void DrawTrackTrace(u8* pixels, const s32* ring, const TraceWindow& window, ScopeCell cell);
// Bit 3 added over the About hot spot (x 240..255, y 56..63).
void MarkHotSpot(u8* pixels);
// A 16 x 16 mark (1 bits set pixels to 7) ORed into the image at (x, y), clipped.
void OrMark(u8* pixels, const u16 (&rows)[16], int x, int y);

// ---- Mouse ----

bool InHotSpot(int x, int y);
// The track under a press in mode 3, or -1 (outside the cells, at or above numTracks, or in the hot spot).
int ScopeTrackAt(int x, int y, int numTracks);

enum class LogoButton { Left, Right, Middle };
// A plain press: no Shift, Ctrl or Alt, no other button held, not the second press of a double click.
bool PlainPress(bool shift, bool ctrl, bool alt, bool otherButton, bool doubleClick);

enum class LogoAction { None, NextMode, ToggleArmed, MuteOrSolo, SoloOrReset };
// What a press does in the display mode; track from ScopeTrackAt (-1 none).
LogoAction LogoPressAction(int mode, LogoButton button, int track, bool plain);
// Whether a double click opens the About box (mode 3: only inside the hot spot).
bool LogoDoubleClickOpensAbout(int mode, int x, int y);

// ---- Notice ----

struct DisplayControl {
    std::optional<int> mode;
    std::optional<bool> fade;
};
// wParam bits 8..15 = 1: mode := bits 0..1; = 2: fade := bits 0..7 != 0; else nothing.
DisplayControl DecodeDisplayControl(u32 wParam);

} // namespace qv2
