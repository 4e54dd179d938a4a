/*
 * Edits the automation envelopes stored in the song. An edit checks its pattern, track and slot,
 * finds or makes the track's block there, and then changes the slot's envelope in place.
 * AutomationMask says which slots are switched on and is separate from the points, so a slot can
 * be off and keep its envelope. Block pointers are swapped under GateGuard, while allocation and
 * freeing stay outside it. Copy stores the source's ranges with the points, and Paste uses them to
 * rescale through EnvelopeManager.
 */
#include "ui/windows/automation/logic/auto_edits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/envelope_manager.h"
#include "core/render_gate.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/text_routines.h"
#include "ui/windows/automation/logic/auto_slots.h"

namespace qv2 {
namespace {

// Guards every [pattern][track] index below; callers may pass anything.
bool ValidPlace(int pattern, int track) {
    return pattern >= 0 && pattern < MaxPatterns && track >= 0 && track < NumTrackEntries;
}

// Covers both the Slots index and the 1u << slot shift that makes a mask bit.
bool ValidSlot(u8 slot) {
    return slot < NumAutomationSlots;
}

// The envelope editor bound to an envelope and its ranges, as the edits use it.
EnvelopeManager Bound(TAutomationEnvelope& e, int rows, const SlotRange& r) {
    EnvelopeManager m;
    // The manager works directly on the envelope's own points, so the two point types must share
    // one layout. Its Count is a separate copy: a caller that changes the points must write Count
    // back to PointCount.
    m.Points = reinterpret_cast<TEnvelopePoint*>(e.Points);
    m.Capacity = MaxAutomationPoints;
    m.Count = static_cast<s32>(std::min<u32>(e.PointCount, MaxAutomationPoints));
    m.XRange = rows;
    m.MinY = r.min;
    m.MaxY = r.max;
    return m;
}

// Sixteen equal steps need seventeen points, and i / 8 − 1 then runs from −1 to 1.
constexpr int LogPoints = 17;

} // namespace

int AutomationRows(int pattern) {
    if (pattern < 0 || pattern >= MaxPatterns) return 1;
    return std::max<int>(PatternRows[pattern], 1);
}

// An existing block is returned untouched. The allocation comes before the gate, so the gate is
// held just for the pointer store. Null also means a place out of range.
TAutomationBlock* EnsureAutomationBlock(int pattern, int track) {
    if (!ValidPlace(pattern, track)) return nullptr;
    if (TAutomationBlock* block = AutomationData[pattern][track]) return block;
    TAutomationBlock* fresh = AllocAutomationBlock();
    if (fresh == nullptr) return nullptr;
    const GateGuard gate;
    AutomationData[pattern][track] = fresh;
    return fresh;
}

// Pointer and mask are cleared together inside the gate, and the inner scope ends before the block
// is freed. After this no mask bit is left for a block that is gone.
void FreeAutomationBlock(int pattern, int track) {
    if (!ValidPlace(pattern, track)) return;
    TAutomationBlock* old = nullptr;
    {
        const GateGuard gate;
        old = std::exchange(AutomationData[pattern][track], nullptr);
        AutomationMask[pattern][track] = 0;
    }
    FreeSongBlock(old);
}

bool EnableAutomationSlot(int pattern, int track, u8 slot) {
    if (!ValidPlace(pattern, track) || !ValidSlot(slot)) return false;
    // Read before the next call, which makes the block and would hide that it was missing.
    const bool hadBlock = AutomationData[pattern][track] != nullptr;
    if (EnsureAutomationBlock(pattern, track) == nullptr) return false;
    // The track's own effect is taken over just for a block made by this call. A block that
    // already existed keeps AutomationEffect 0, which then means effect slot 0.
    if (!hadBlock && AutomationEffect[pattern][track] == 0 && track < NumMixTracks)
        AutomationEffect[pattern][track] = TrackSettings[track].EffectSlot;
    AutomationMask[pattern][track] |= 1u << slot;
    return true;
}

// The points are not touched, so setting the bit again brings the same envelope back. True also
// comes back when the mask was already empty; a bad place or slot gives false.
bool DisableAutomationSlot(int pattern, int track, u8 slot) {
    if (!ValidPlace(pattern, track) || !ValidSlot(slot)) return false;
    AutomationMask[pattern][track] &= ~(1u << slot);
    return AutomationMask[pattern][track] == 0;
}

void RestoreAutomationSlot(int pattern, int track, u8 slot) {
    if (ValidPlace(pattern, track) && ValidSlot(slot)) AutomationMask[pattern][track] |= 1u << slot;
}

TAutomationEnvelope* AutomationEnvelope(int pattern, int track, u8 slot) {
    if (!ValidPlace(pattern, track) || !ValidSlot(slot)) return nullptr;
    TAutomationBlock* block = AutomationData[pattern][track];
    if (block == nullptr) return nullptr;
    TAutomationEnvelope& e = block->Slots[slot];
    // The limit is written back to the song, so later readers of this envelope can loop to
    // PointCount without leaving Points.
    e.PointCount = std::min<u32>(e.PointCount, MaxAutomationPoints);
    return &e;
}

// Works from the block and not from the mask, so a slot that is switched off can be copied too.
bool CopyAutomation(int pattern, int track, u8 slot) {
    const TAutomationEnvelope* e = AutomationEnvelope(pattern, track, slot);
    if (e == nullptr) return false;
    const SlotRange r = RangeOf(pattern, track, slot);
    AutomationClipboard = TAutomationClip{*e, 0, static_cast<u16>(AutomationRows(pattern)),
                                          static_cast<u16>(r.min), static_cast<u16>(r.max)};
    return true;
}

// The copy comes first: when it fails, the envelope keeps its points. Emptying sets the count
// alone.
bool CutAutomation(int pattern, int track, u8 slot) {
    if (!CopyAutomation(pattern, track, slot)) return false;
    TAutomationEnvelope* e = AutomationEnvelope(pattern, track, slot);
    if (e == nullptr) return false;
    e->PointCount = 0;
    return true;
}

bool PasteAutomation(int pattern, int track, u8 slot) {
    // Checked before a block is made, so pasting from an empty clipboard leaves the song as it
    // was.
    if (!AutomationClipboard || !ValidSlot(slot)) return false;
    if (EnsureAutomationBlock(pattern, track) == nullptr) return false;
    TAutomationEnvelope* target = AutomationEnvelope(pattern, track, slot);
    if (target == nullptr) return false;
    AutomationMask[pattern][track] |= 1u << slot;
    TAutomationEnvelope& e = *target;
    const TAutomationClip clip = *AutomationClipboard;
    e = clip.Envelope;
    e.PointCount = std::min<u32>(e.PointCount, MaxAutomationPoints);
    const int rows = AutomationRows(pattern);
    const SlotRange r = RangeOf(pattern, track, slot);
    EnvelopeManager m = Bound(e, rows, r);
    // A clip of the volume from a 64-row pattern, pasted to the master in a 32-row pattern, is
    // mapped from rows 0..64 to 0..32 and from values 0..65535 to 0..32768.
    m.Rescale(clip.Rows, rows, clip.MinY, clip.MaxY, r.min, r.max);
    e.PointCount = static_cast<u32>(m.Count);
    return true;
}

bool ApplyAutomationPreset(int pattern, int track, u8 slot, AutomationPreset preset) {
    if (!ValidSlot(slot) || EnsureAutomationBlock(pattern, track) == nullptr) return false;
    TAutomationEnvelope* target = AutomationEnvelope(pattern, track, slot);
    if (target == nullptr) return false;
    TAutomationEnvelope& e = *target;
    const int rows = AutomationRows(pattern);
    const SlotRange r = RangeOf(pattern, track, slot);
    const auto point = [](int row, s32 value) {
        return TAutomationPoint{static_cast<u16>(row), static_cast<u16>(value)};
    };
    // The old points go first; both kinds of preset then write from index 0.
    e = TAutomationEnvelope{};
    if (preset == AutomationPreset::LinearIn || preset == AutomationPreset::LinearOut) {
        const bool in = preset == AutomationPreset::LinearIn;
        e.Points[0] = point(0, in ? r.min : r.max);
        e.Points[1] = point(rows, in ? r.max : r.min);
        e.PointCount = 2;
        return true;
    }
    const bool in = preset == AutomationPreset::LogIn;
    const float rowStep = static_cast<float>(rows) / 16.0f;
    // The exponential runs from 1/e to e, so subtracting 1/e and multiplying by this scale spreads
    // it over min..max. With LogIn, 64 rows and 0..65535, i = 8 gives row 32 and power 0: (1 −
    // 0.36788) × 27882.46 truncates to 17625.
    const double e1 = std::numbers::e;
    const float scale = static_cast<float>((r.max - r.min) / (e1 - 1.0 / e1));
    u32 n = 0;
    for (int i = 0; i < LogPoints; ++i) {
        // With 8 rows the step is 0.5, so i = 0 and 1 both fall on row 0 and the second is
        // dropped; nine points remain, on rows 0 to 8.
        const int row = static_cast<int>(static_cast<float>(i) * rowStep);
        const double power = in ? i / 8.0 - 1.0 : 1.0 - i / 8.0;
        s32 value = static_cast<s32>((std::exp(power) - 1.0 / e1) * static_cast<double>(scale)) + r.min;
        // Truncation and rounding could leave the ends a unit off, so they are set outright.
        if (i == 0) value = in ? r.min : r.max;
        if (i == LogPoints - 1) value = in ? r.max : r.min;
        value = std::clamp(value, r.min, r.max);
        // Rows that coincide (fewer than 16 rows): the first point of a row stays, the last point wins its
        // row.
        if (n > 0 && e.Points[n - 1].Line >= row) {
            if (i == LogPoints - 1) e.Points[n - 1] = point(row, value);
            continue;
        }
        e.Points[n++] = point(row, value);
    }
    e.PointCount = n;
    return true;
}

// The range must have min <= max, as std::clamp requires. "50%" of 0..65535 gives 65535 × 50 / 100
// = 32767; "150%" counts as 100%. The 64-bit product cannot overflow for any 32-bit range.
s32 AutomationEditValue(std::string_view text, s32 min, s32 max) {
    const s64 digits = DigitsToInt(text);
    if (text.find('%') != std::string_view::npos) {
        const s64 p = std::clamp<s64>(digits, 0, 100);
        return static_cast<s32>((s64{max} - min) * p / 100 + min);
    }
    return static_cast<s32>(std::clamp<s64>(digits, min, max));
}

// Load needs neither a block nor the end of scale mode, and Paste asks for a clipboard but not for
// a slot. Slot 8 without a block therefore allows Load, and Paste once something was copied, but
// not Save, Cut, Copy or Scale.
AutomationCommands AllowedAutomationCommands(int pattern, int track, u8 slot, bool scaleMode) {
    const bool hasSlot = ValidSlot(slot);
    // Envelope files carry slots 0..8 only: the instrument parameters can be neither loaded nor saved.
    const bool fileSlot = hasSlot && slot <= VolumeSlot;
    const bool withBlock = hasSlot && AutomationEnvelope(pattern, track, slot) != nullptr && !scaleMode;
    const TAutomationEnvelope* e = withBlock ? AutomationEnvelope(pattern, track, slot) : nullptr;
    return {fileSlot,
            fileSlot && withBlock,
            withBlock,
            withBlock,
            AutomationClipboard.has_value() && !scaleMode,
            e != nullptr && e->PointCount >= 2};
}

} // namespace qv2
