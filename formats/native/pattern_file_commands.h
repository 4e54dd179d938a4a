// Pattern > Load and Save: the file dialogs around the pattern-file reader and writer, for the current
// pattern in the current module mode's format.
#pragma once

#include <string>

#include "core/song_types.h"

namespace qv2 {

// "Pattern" + the number as two hexadecimal digits + ".qvp" (Pattern0A.qvp for pattern 10).
std::string DefaultPatternFileName(u8 pattern);

// The open dialog (LastPatternFolder), then the file into the current pattern. False when cancelled or the
// file was refused (the reader reports why).
bool LoadPatternCommand();
// The same for a pattern of a kind (the drums window: its drum pattern, PatternKindDrum).
bool LoadPatternCommand(u8 pattern, u16 kind);

// The save dialog with the default name; a name without an extension gets ".qvp". The current pattern, or
// the one given (the browser's Save).
bool SavePatternCommand();
bool SavePatternCommand(u8 pattern, u16 kind);
bool SavePatternCommand(u8 pattern);

} // namespace qv2
