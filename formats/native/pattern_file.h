// Pattern files (".qvp", magic "QVP2"): one song pattern (native or XM-mode packing) or one drum pattern.
#pragma once

#include <string>

#include "core/song_types.h"

namespace qv2 {

// What a pattern file holds and what it is loaded into: the pattern commands pass ModuleMode, the drums
// window the drum kind.
enum PatternFileKind : u16 { PatternKindNative = 0, PatternKindXM = 1, PatternKindDrum = 2 };

// Loads the file into song pattern `pattern` (kinds 0 and 1) or drum pattern `pattern` (kind 2). A file of
// another kind, or whose header does not fit a pattern block, is refused as an invalid format; the pattern
// is replaced only when the whole file was read.
bool LoadPatternFile(const std::string& fileName, u8 pattern, u16 kind);
bool SavePatternFile(const std::string& fileName, u8 pattern, u16 kind);

} // namespace qv2
