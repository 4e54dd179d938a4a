// The track-effects window's pages and controls as data: which page a registry slot shows, every control
// of the built-in pages with its parameter, range, steps and text form, the rows of the Common page, and the
// values that pass between a control and its parameter (Delay in ticks or lines, the dB edits).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/song_types.h"

namespace qv2 {

// The pages, numbered as the built-in slots they show; Common for every other slot.
enum class FxPage : int { NoEffect, Delay, StereoDelay, Filter, Flange, AnalogFilter, Distortion, Common };
inline constexpr int FxPageCount = 8;

// The page of a registry slot: a built-in slot that still holds its built-in effect has its own page; any
// other slot (an extension's, or a built-in slot an extension replaced) the Common page.
FxPage PageOfSlot(int slot);

enum class FxControlKind {
    Bar,       // track bar with its edit; the edit acts while typing
    DelayBar,  // Delay: ticks or lines (the unit list)
    DbBar,     // shown as value − 60 followed by " dB"; typed as a signed number
    PeriodBar, // the edit acts only on Enter or on leaving it
    FilterType,
    Wave,
};

struct FxControlSpec {
    FxPage page;
    int param;
    const char* label;  // English
    const char* french; // UTF-8
    int min;
    int max;
    FxControlKind kind;
};

// Every control of the built-in pages, page by page in the order they show.
std::span<const FxControlSpec> FxControlSpecs();

// Page size and tick spacing of a bar: round((max − min) / 10), at least 1.
int BarStep(int min, int max);

// Whether a control shows for these parameters: Resonance of the Filter for types from "Band-pass" (2) on,
// Width for "Bi-notch" (4) and "Bi-peak" (6); every other control always.
bool FxControlShown(const FxControlSpec& spec, int filterType);

// ---- Delay in ticks or lines (Speed 0 counts as 1; LPB 0 as 1) ----
struct BarRange {
    int min, max, pageStep, tickInterval;
};
BarRange DelayBarRange(bool lines, int speed, int lpb);
// The bar showing P0: P0 (at most 128) in ticks, round(P0 / Speed) in lines (at most 32).
int DelayBarOf(int p0, bool lines, int speed);
// P0 of a bar value: the value in ticks, value × Speed in lines.
int DelayParamOf(int bar, bool lines, int speed);

// ---- Edits ----
// The edit text of a value: "n", or for a dB control "v − 60 dB".
std::string FxEditText(FxControlKind kind, int value);
// The bar value an edit's text gives, clamped to min..max: its digits, or for a dB control the signed number
// (the " dB" ignored) + 60.
int FxEditValue(FxControlKind kind, std::string_view text, int min, int max);

// ---- The Common page ----
struct CommonRow {
    bool shown = false; // the parameter exists (Min < Max)
    std::string name;
    int min = 0, max = 0, step = 1;
};
// The 8 rows for the effect in `slot`.
std::array<CommonRow, 8> CommonRows(int slot);

// The filter type names and the wave names, in English and in French (UTF-8).
inline constexpr std::array<const char*, 8> FilterTypeNames = {"Low-pass", "Hi-pass", "Band-pass", "Notch",
                                                               "Bi-notch", "Peak",    "Bi-peak",   "Phaser"};
inline constexpr std::array<const char*, 8> FrenchFilterTypeNames = {
    "Passe-bas", "Passe-haut", "Passe-bande", "Réjecteur", "Double réjecteur", "Pic", "Double pic", "Phaser"};
inline constexpr const char* SineWaveName = "Sine";
inline constexpr const char* FrenchSineWaveName = "Sinus";

// The picture of a filter type's response or of the sine wave: for each of 32 columns the row 0..15 (0 at
// the top) the curve passes through.
std::array<int, 32> FilterResponseRows(int type);
std::array<int, 32> SineRows();

} // namespace qv2
