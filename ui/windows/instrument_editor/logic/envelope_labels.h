// The texts under the envelope graph: the tick, and the value by envelope type (volume as it is, panning
// "MID", "L"n or "R"n around 32, pitch around 32, filter in Hz from the instrument's cutoff).
#pragma once

#include <string>

namespace qv2 {

std::string EnvelopeValueText(int type, int value, int cutoff);

} // namespace qv2
