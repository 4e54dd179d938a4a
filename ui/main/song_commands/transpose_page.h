// The main window's transpose page (tpage): four rows (track, pattern, block, song) of +1, -1, +12 and -12
// buttons and the "All instruments" check box.
#pragma once

#include <functional>

namespace qv2 {

class TQV2Form;

// A button's Tag: scope * 256 + the semitones as a byte.
inline constexpr int TransposeTag(int scope, int semitones) {
    return scope * 256 + (semitones & 0xFF);
}

// Builds the page's controls once; a button calls transpose(tag, all instruments checked).
void FillTransposePage(TQV2Form& form, const std::function<void(int tag, bool allInstruments)>& transpose);

} // namespace qv2
