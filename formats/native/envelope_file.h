// Envelope files (".qve", magic "QVE2"): one automation envelope (format 0) or one instrument envelope
// (format 1).
#pragma once

#include <string>

#include "core/song_types.h"

namespace qv2 {

// Targets 0..8: automation envelope slot `target` of pattern `owner` and track `index`; target 32: envelope
// `index` (0 volume, 1 panning, 2 pitch, 3 filter) of instrument `owner`.
inline constexpr u8 EnvelopeTargetInstrument = 32;
inline constexpr u8 LastAutomationTarget = 8;

// The automation editor's view of the envelope, kept with an automation envelope file: its x range (the
// pattern's rows) and the parameter's value range.
struct EnvelopeEditorRange {
    u16 xRange = 0;
    u16 minY = 0;
    u16 maxY = 0;
};

bool LoadEnvelopeFile(const std::string& fileName, u8 owner, u8 index, u8 target);
bool SaveEnvelopeFile(const std::string& fileName, u8 owner, u8 index, u8 target,
                      const EnvelopeEditorRange& range = {});

} // namespace qv2
