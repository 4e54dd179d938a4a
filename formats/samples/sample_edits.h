// The sample editor's edits of the current sample's data: cut, paste, and the change of bit depth or channel
// count. Each first clamps the editor's cursor and selection (SmpCursor, SmpSelStart, SmpSelEnd, in that
// order) to the sample, since they may still be another sample's; each builds the new data in a new block
// first and hands it over through PendingSample (the old data detached, its voices silenced, the new swapped
// in, the old freed), so that a failure changes nothing. When the frames change, the loop end is lowered to
// the frames and the loop start to the loop end.
#pragma once

#include <vector>

#include "formats/samples/sample_commands.h"
#include "formats/samples/sample_target.h"

namespace qv2 {

// SmpCursor and SmpSelStart into 0..frames, then SmpSelEnd into SmpSelStart..frames.
void ClampSampleSelection(u32 frames);

// The clipboard image of the selection, or of the whole sample without one (8-bit data unsigned); empty when
// the sample has no data.
std::vector<u8> CopySampleSelection(const SampleTarget& target);

// The selection goes to the clipboard and out of the sample; the data after it moves down, and a sample left
// without bytes has no data block. Then SmpSelEnd and SmpCursor := SmpSelStart. False (nothing changed)
// without a selection or data, or when memory is short ("Out of memory!").
bool CutSampleSelection(const SampleTarget& target, WaveClipboard& clipboard);

enum class PasteResult {
    Nothing,  // no clip, or a clip refused ("The file format is not valid!"), or memory short
    Inserted, // into a sample with data: converted to its format, over the selection, the pasted frames
              // selected
    Filled,   // into an empty sample: it took the clip's format and rate (its view starts anew)
};

// A clip's data is cut to whole frames. Into a sample with data the clip's rate is ignored; an empty sample
// takes format and rate, a volume of 0 becomes unity, and the selection covers it (native mode) or is empty
// (XM mode).
PasteResult PasteIntoSample(const SampleTarget& target, const WaveClipboard& clipboard);

enum class SampleFormatChange { Bits, Channels };

// Bytes per sample := 1 + wide (Bits), or channels := 1 + wide (Channels). convert: the data is converted;
// otherwise its bytes are kept and read in the new format (whole frames). False when nothing changed: the
// header already says so, or a conversion failed ("Out of memory!").
bool ChangeSampleFormat(const SampleTarget& target, SampleFormatChange change, bool wide, bool convert);

} // namespace qv2
