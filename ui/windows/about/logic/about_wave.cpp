/*
 * Computes the About box's fading trace without any drawing of its own: each frame dims the
 * picture's palette indexes, then plots the signal's points over what is left at their row's
 * brightness. The caller passes in the picture state and the phase counter, and the phase sets
 * both how often the picture fades and whether points are added.
 */
#include "ui/windows/about/logic/about_wave.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv2 {
namespace {

constexpr s32 FastFadeEnd = 256;
constexpr s32 PlotEnd = 512;
constexpr s32 PhaseWrap = 544;
constexpr s32 PhaseRestart = -256;

// The runs of the brightness table's upper half: (index, rows); the middle 136 rows of 15 lie half above the
// mirror line.
struct Run {
    u8 index;
    int rows;
};
constexpr Run UpperHalf[] = {{1, 1},  {2, 1},  {4, 1},  {6, 1},  {8, 1},  {9, 1},
                             {10, 2}, {11, 2}, {12, 4}, {13, 6}, {14, 8}, {15, 68}};

std::array<u8, AboutWaveHeight> MakeBrightness() {
    std::array<u8, AboutWaveHeight> table{};
    int row = 0;
    for (const Run& run : UpperHalf)
        for (int i = 0; i < run.rows; ++i) table[static_cast<std::size_t>(row++)] = run.index;
    for (int r = 0; r < AboutWaveHeight / 2; ++r)
        table[static_cast<std::size_t>(AboutWaveHeight - 1 - r)] = table[static_cast<std::size_t>(r)];
    return table;
}

// Fading slows as the phase rises: each frame below 256, then one frame in 2, in 4 and in 8, so
// that the last points linger. The restart at -256 falls in the fast range.
bool FadesAt(s32 c) {
    if (c < FastFadeEnd) return true;
    if (c < 264) return c % 2 == 0;
    if (c < 272) return c % 4 == 0;
    return c % 8 == 0;
}

u32 Component(TColor c, int shift) {
    return (c >> shift) & 0xFF;
}

} // namespace

std::array<TColor, 16> AboutPalette(TColor face, TColor trackOff) {
    std::array<TColor, 16> palette{};
    palette[0] = face & 0xFFFFFF;
    palette[15] = trackOff & 0xFFFFFF;
    for (int i = 1; i < 15; ++i) {
        const float t = static_cast<float>(i) / 15.0F;
        const float cube = t * t * t;
        TColor c = 0;
        for (const int shift : {0, 8, 16}) {
            const auto a = static_cast<float>(Component(face, shift));
            const auto b = static_cast<float>(Component(trackOff, shift));
            // nearbyint rounds halves to even in the default rounding mode.
            const auto v = static_cast<s32>(a + std::nearbyint((b - a) * cube));
            c |= static_cast<TColor>(v) << shift;
        }
        palette[static_cast<std::size_t>(i)] = c;
    }
    return palette;
}

const std::array<u8, AboutWaveHeight>& AboutBrightness() {
    static const std::array<u8, AboutWaveHeight> table = MakeBrightness();
    return table;
}

void AboutWaveFrame(AboutWave& wave, s32& phase, const MasterSignal& signal) {
    const s32 c = phase;
    ++wave.frames;
    // With the output closed the phase does not wrap, so it stops at the maximum instead of
    // overflowing.
    if (phase < std::numeric_limits<s32>::max()) ++phase;
    if (FadesAt(c))
        for (u8& p : wave.pixels)
            if (p != 0) --p;
    if (signal.outputOpen) {
        if (phase >= PhaseWrap) phase = PhaseRestart;
        if (phase < PlotEnd && signal.frames != nullptr) {
            const std::array<u8, AboutWaveHeight>& brightness = AboutBrightness();
            const u32 frames = std::min<u32>(signal.frameCount, 2 * AboutWaveHeight);
            for (u32 f = 0; f < frames; ++f) {
                const std::int64_t sum = std::int64_t{signal.frames[2 * f]} + signal.frames[2 * f + 1];
                // The 64-bit sum holds two full-scale samples. A sum of 3 × 2^20 gives column 19,
                // and -1 shifts to -1, column 15.
                const std::int64_t column = (sum >> 20) + AboutColumnCentre;
                if (column < 0 || column >= AboutWaveWidth) continue;
                const u32 row = f / 2;
                wave.pixels[row * AboutWaveWidth + static_cast<u32>(column)] = brightness[row];
            }
        }
    }
    if (wave.frames == AboutLabelFrame) {
        wave.labelShown = true;
        wave.frames = 0;
    }
}

} // namespace qv2
