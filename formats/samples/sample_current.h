// The sample the pages and their commands work on: bank sample CurSample in native mode, sample CurSample
// of CurInstrument in XM mode.
#pragma once

#include <optional>

#include "formats/samples/sample_target.h"

namespace qv2 {

bool XMModeOn();
// nullopt when the numbers are outside the mode's tables.
std::optional<SampleTarget> CurrentSampleTarget();
// An XM-mode sample slot that received data counts among its instrument's samples (the instrument's slot
// count, its used flag and the song's instrument count grow to take it in). Nothing for a bank sample.
void CountXMSampleSlot(const SampleTarget& target);
// The UI hook that shows the current sample of the mode again.
void ShowCurrentSample();

} // namespace qv2
