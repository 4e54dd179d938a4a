// The instrument editor's values: the ranges and defaults of its controls (a typed value is clamped into
// its range before it is stored), the new-note action packed into NewNoteAction, and the lines of its
// sample list.
#pragma once

#include <array>
#include <vector>

#include "core/song_types.h"
#include "ui/windows/shared/logic/sample_lines.h"

namespace qv2 {

struct ValueRange {
    int min;
    int max;
    int initial;
    int clamp(int v) const { return v < min ? min : v > max ? max : v; }
};

inline constexpr ValueRange FadeoutRange{0, 4096, 128};
inline constexpr ValueRange VibratoDepthRange{0, 16, 0};
inline constexpr ValueRange VibratoRateRange{0, 64, 0};
inline constexpr ValueRange VibratoSweepRange{0, 255, 0};
inline constexpr ValueRange SlotVolumeRange{0, 255, 128};
inline constexpr ValueRange SlotPitchRange{-128, 127, 0};
inline constexpr ValueRange CutoffRange{100, 11000, 4000};
inline constexpr ValueRange ResonanceRange{0, 128, 64};
inline constexpr ValueRange AttackRange{0, 128, 0};
inline constexpr ValueRange DecayRange{0, 128, 0};

// NewNoteAction's three fields: the action (bits 0-7), the duplicate check type (8-11) and its action
// (12-15). Each list offers indexes 0..3.
enum class NoteActionField : int { Action = 0, CheckType = 1, CheckAction = 2 };
inline constexpr int NoteActionChoices = 4;

// The field's index as its list shows it; -1 for a stored value the list does not offer.
int NoteActionIndex(u16 newNoteAction, NoteActionField field);
// newNoteAction with the field set to index (0..3).
u16 WithNoteAction(u16 newNoteAction, NoteActionField field, int index);

// The sample list: XM mode 16 lines "k name" (k one hexadecimal digit, data k) whatever the slot count;
// native mode one line per slot, "NN name" of the slot's bank sample (data the sample number).
std::vector<SampleLine> InstrumentSampleLines(u8 instrument, bool xmMode);

} // namespace qv2
