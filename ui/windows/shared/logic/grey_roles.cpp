/*
 * Sorts colours into palette roles and averages them channel by channel; both functions ignore the
 * bits above the lowest 24.
 */
#include "ui/windows/shared/logic/grey_roles.h"

namespace qv2 {

GreyRole GreyRoleOf(u32 rgb) {
    const u32 r = (rgb >> 16) & 0xFF;
    const u32 g = (rgb >> 8) & 0xFF;
    const u32 b = rgb & 0xFF;
    if (r != g || g != b) return GreyRole::Keep;
    // Level 0xD0 gives 0xD0D0D0, one below the Midlight limit, so it is Button; Midlight starts at
    // level 0xD1.
    const u32 c = g * 0x010101u; // the grey as a colour value
    if (c == 0xFFFFFF) return GreyRole::Light;
    if (c >= 0xD0D0D1) return GreyRole::Midlight;
    if (c >= 0xB0B0B1) return GreyRole::Button;
    if (c >= 0x707071) return GreyRole::Dark;
    if (c == 0) return GreyRole::Shadow;
    return GreyRole::Keep;
}

u32 AverageColor(u32 a, u32 b) {
    u32 out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
    return out;
}

} // namespace qv2
