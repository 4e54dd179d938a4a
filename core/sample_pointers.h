// The header pointer table (SamplePtrs) that the engine and extensions read samples through, for the
// current module mode.
#pragma once

namespace qv2 {

// XM mode: entry i (0..2047) addresses sample i mod 16 of XM instrument i div 16 + 1; native mode: entry i
// (0..256) the bank header i. Entry 2048 is the preview header in both.
void RebuildSamplePtrs();

} // namespace qv2
