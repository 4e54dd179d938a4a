// Our own grey pictures (faders, buttons, lamps) take the system's colours: each grey level stands for one
// colour role of the palette, compared as the colour value $00BBGGRR is.
#pragma once

#include "core/song_types.h"

namespace qv2 {

enum class GreyRole { Keep, Light, Midlight, Button, Dark, Shadow };

// White → Light (button highlight), ≥ $D0D0D1 → Midlight (3-D light), ≥ $B0B0B1 → Button (face),
// ≥ $707071 → Dark (button shadow), black → Shadow (3-D dark shadow). Pixels that are not grey (lamps) and
// the greys between black and $707071 keep their colour. `rgb` is 0x..RRGGBB.
GreyRole GreyRoleOf(u32 rgb);

// The per-channel average of two colours 0x..RRGGBB (the effect name of a track whose effect is off: the
// average of the button text and the button face).
u32 AverageColor(u32 a, u32 b);

} // namespace qv2
