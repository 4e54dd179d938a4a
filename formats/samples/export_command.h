// File > Export: renders the song, or a range of its order positions, through an export format that an
// extension registered, handing its export procedure the file name, the engine's render routine and the
// number of frames the range lasts at the export rate. UI thread.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// The export dialog's result codes.
enum ExportDialogResult : int { ExportCancelled = 0, ExportNow = 6, ExportClosed = 7 };

// The export dialog, shown modally; returns its result code. The window layer installs it; while it does
// not exist the command does nothing.
using ExportDialogEntry = int (*)();
inline ExportDialogEntry ShowExportDialog = nullptr;

// The rate an export renders at when `asked` for: within what the engine takes.
u32 ExportRateOf(u32 asked);

// Frames of positions FromPosition..ToPosition of ExportSettings at its rate, as the export plays them from
// the song's start tempo. The positions before the range are walked first and the song takes the speed,
// rows per beat and tempo reached there (they stay after the export).
u32 PrepareExportRange();

// The command. Without Shift the dialog first (only "export now" goes on; the dialog has asked about
// overwriting); with Shift the settings as they are, the range kept inside the song, after the overwrite
// question. A file name no export format claims gets "Unable to create" and nothing is written.
void BuildExport();

} // namespace qv2
