// The mixer's meters: the level table of a 60 dB scale over 128 pixels, a meter's lit height by style, and
// the peaks taken from the renderer (copied, then halved without losing a raise that lands meanwhile).
#pragma once

#include <array>
#include <atomic>

#include "core/song_types.h"

namespace qv2 {

inline constexpr int MeterLevelCount = 1024;

// MeterLevels[i] = round(128 + (128 / 60) × 20 × log10(i / 1024)) limited to 0..127; entry 0 is 0.
const std::array<u8, MeterLevelCount>& MeterLevels();

// The lit pixels of a meter showing `level`: MeterLevels[level >> 5] (index at most 1023), rounded down to a
// multiple of 2 in styles 0 and 2 and of 4 in style 1 (the style as shown).
int MeterHeight(s32 level, int style);

// When `ready` is set (taken by exchange): display[i] := peaks[i], then each peak is halved by a
// compare-exchange loop, so a raise between the copy and the halving is kept (halved). True when taken.
bool TakePeaks(std::atomic<u8>& ready, std::atomic<s32>* peaks, s32* display, int count);

// What the clip lamp's step of the refresh did.
struct ClipLampStep {
    bool redrawMaster = false; // the lamp differs from what the master column shows
    bool gainLowered = false;  // automatic gain took Amplification down one step
};
// More than 7 clips light ClipLamp. When the lamp differs from `lampShown` the master column is redrawn; when
// it has just lit and automatic gain is on with Amplification above 0, Amplification drops by one and the
// lamp, `lampShown` and ClipCount go to 0. `lampShown` follows the lamp.
ClipLampStep StepClipLamp(u8& lampShown);

} // namespace qv2
