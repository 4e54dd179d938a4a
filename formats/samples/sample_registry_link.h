// What the module and instrument readers need of the sample-format registry: the file-dialog filter texts
// and the entry that loads a sample file. The registry fills both when it starts (the filters after the
// extensions are loaded); until then the filters are empty (every file shows) and no sample file loads.
#pragma once

#include <string>

#include "core/song_types.h"

namespace qv2 {

enum FileFilterIndex : int {
    FilterModuleOpen = 0,
    FilterNativeSave = 1,
    FilterXMSave = 2,
    FilterText = 3,
    FilterPattern = 4,
    FilterSampleLoad = 5,
    FilterSampleSave = 6,
    FilterExport = 7,
    FilterInstrument = 8,
    FilterXMInstrument = 9,
    FilterEnvelope = 10,
    FileFilterCount = 11,
};

// "Description|*.ext|..." texts of the open and save dialogs.
inline std::string FileFilters[FileFilterCount];

// Loads a sample file into bank sample `slot` (kind 0) or sample `slot` of XM instrument `instrument`;
// maxBytes 0 loads whole, a positive value at most that many bytes, quietly. True on success.
using SampleFileLoader = bool (*)(const std::string& fileName, u8 instrument, u8 slot, u8 kind, s32 reserved,
                                  s32 maxBytes);
inline SampleFileLoader SampleLoader = nullptr;

} // namespace qv2
