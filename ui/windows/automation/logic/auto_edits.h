// The automation window's edits of the song, without a widget: blocks made and published under the render
// gate, the "Enabled" switch of a slot, the window's clipboard (Copy, Cut, Paste with the ranges mapped),
// the presets, the value edit, and which commands may run.
#pragma once

#include <optional>
#include <string_view>

#include "core/song_types.h"

namespace qv2 {

#pragma pack(push, 1)
// The window's own clipboard: the envelope (260 bytes), a reserved word (0), then the source's row range,
// value minimum and value maximum.
struct TAutomationClip {
    TAutomationEnvelope Envelope;
    u16 Reserved;
    u16 Rows;
    u16 MinY;
    u16 MaxY;
};
#pragma pack(pop)
static_assert(sizeof(TAutomationClip) == 268);

inline std::optional<TAutomationClip> AutomationClipboard;

// The block of (pattern, track), made zeroed and published under the render gate when it has none; nil when
// memory is short.
TAutomationBlock* EnsureAutomationBlock(int pattern, int track);
// The block of (pattern, track) detached under the render gate, then freed; the mask is emptied.
void FreeAutomationBlock(int pattern, int track);

// "Enabled" switched on for `slot`: its bit is set, a missing block is made, and AutomationEffect takes the
// track's effect slot when it was 0. False when no block could be made (nothing changed).
bool EnableAutomationSlot(int pattern, int track, u8 slot);
// "Enabled" switched off: the bit is cleared. True when the mask is now empty: the caller asks whether to
// delete the automation, and either frees the block or puts the bit back (RestoreAutomationSlot).
bool DisableAutomationSlot(int pattern, int track, u8 slot);
void RestoreAutomationSlot(int pattern, int track, u8 slot);

// The envelope of a slot in the block, or nil (no block, slot out of range). Its PointCount is at most 64.
TAutomationEnvelope* AutomationEnvelope(int pattern, int track, u8 slot);

// The clipboard := the envelope and its ranges.
bool CopyAutomation(int pattern, int track, u8 slot);
// Copy, then the envelope empties (its bit stays).
bool CutAutomation(int pattern, int track, u8 slot);
// The clipboard into the slot: a block when missing, the bit set, the 260 bytes, the points mapped from the
// clipboard's row and value ranges to the slot's.
bool PasteAutomation(int pattern, int track, u8 slot);

enum class AutomationPreset { LinearIn, LinearOut, LogIn, LogOut };
// The preset's points into the slot's envelope (a block made when missing; the bit is the caller's, through
// the check box): Linear 2 points (0, min)..(rows, max) or reversed; Logarithmic 17 points at rows
// trunc(i × rows / 16), values trunc((e^(i/8 − 1) − 1/e) × (max − min) / (e − 1/e)) + min (fade-out
// e^(1 − i/8)), the two factors in single precision, the end points exactly min and max.
bool ApplyAutomationPreset(int pattern, int track, u8 slot, AutomationPreset preset);

// The value edit's text on leaving it: its digits, as a percentage 0..100 of the range when it holds "%"
// (trunc((max − min) × p / 100) + min), else clamped to min..max.
s32 AutomationEditValue(std::string_view text, s32 min, s32 max);

// The menu's rules (whatever route runs a command).
struct AutomationCommands {
    bool load, save, cut, copy, paste, scale;
};
AutomationCommands AllowedAutomationCommands(int pattern, int track, u8 slot, bool scaleMode);

// The row range of a pattern as the envelopes see it (at least 1).
int AutomationRows(int pattern);

} // namespace qv2
