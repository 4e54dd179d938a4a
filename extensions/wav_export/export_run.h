// The export procedure of the ".WAV" format: renders TotalFrames frames of the export range through the
// program's render routine into a PCM Wave file, with the export settings' quality, gain and summary.
#pragma once

#include "qv2/extension.h"

namespace wavexport {

extern "C" void ExportWave(const char* fileName, TRenderRoutine render, uint32_t totalFrames);

} // namespace wavexport
