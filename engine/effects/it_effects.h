// The Impulse Tracker set behind native command $10, as this engine plays it. Audio thread only.
#pragma once

#include "engine/effects/effect_call.h"

namespace qv2 {

// S by the parameter's high nibble (it_extended.cpp).
void ITExtendedEffect(const EffectCall& c);

} // namespace qv2
