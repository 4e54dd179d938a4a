// The song's XM samples brought to what an XM file holds before they are written.
#pragma once

namespace qv2 {

// Some sample of instruments 1..instruments (those below each instrument's SlotCount) is stereo, has a rate
// other than 8363 Hz or a volume above 64.
bool XMSamplesNeedConversion(int instruments);

// Sample j of XM instrument i mono, at 8363 Hz (the rate folded into RelativeNote and FineTune) and at most
// 64 loud. False, after "Out of memory!", when the mono data cannot be had; the sample then stays stereo.
bool ConvertSampleForXM(int i, int j);

} // namespace qv2
