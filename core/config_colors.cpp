#include "core/config_colors.h"

#include <algorithm>

#include "core/config_desktop.h"
#include "core/config_state.h"

namespace qv2 {

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;

// Keeps the configured flag 4 and key colours while they are the ones in use.
void KeepConfiguredColors() {
    SavedDisplay4 = Display[Disp256Colors];
    KeyColorBlack = ColorTable[ColKeyBlack];
    KeyColorWhite = ColorTable[ColKeyWhite];
}

void UseColorsForDepth() {
    const bool trueColor = ColorDepth >= MinTrueColorDepth;
    Display[Disp256Colors] = trueColor ? SavedDisplay4 : 0;
    ColorTable[ColKeyBlack] = trueColor ? KeyColorBlack : Black;
    ColorTable[ColKeyWhite] = trueColor ? KeyColorWhite : White;
}

u8 DepthFrom(int bitsPerPixel) {
    return static_cast<u8>(std::clamp(bitsPerPixel, 1, 32));
}

} // namespace

void InitColorDepth() {
    KeepConfiguredColors();
    ColorDepth = DepthFrom(configDesktop().screenBitsPerPixel());
    UseColorsForDepth();
}

void SetColorDepth(int bitsPerPixel) {
    // While the screen showed every colour, what is in use is what the user configured, possibly changed
    // since start-up: keep that, rather than bring back the colours of start-up.
    if (ColorDepth >= MinTrueColorDepth) KeepConfiguredColors();
    ColorDepth = DepthFrom(bitsPerPixel);
    UseColorsForDepth();
}

} // namespace qv2
