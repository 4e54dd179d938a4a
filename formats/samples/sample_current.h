// The sample the pages and their commands work on: bank sample CurSample in native mode, sample CurSample
// of CurInstrument in XM mode.
#pragma once

#include <optional>

#include "formats/samples/sample_target.h"

namespace qv2 {

bool XMModeOn();
// nullopt when the numbers are outside the mode's tables.
std::optional<SampleTarget> CurrentSampleTarget();
// The UI hook that shows the current sample of the mode again.
void ShowCurrentSample();

} // namespace qv2
