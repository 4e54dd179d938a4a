// The filter texts of the program's open and save dialogs, in the "Description|*.a;*.b|..." form, and their
// translation into the form Qt's file dialogs take.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv2 {

enum FileFilterIndex : int {
    FilterModules = 0,      // module open dialog
    FilterNativeModule = 1, // native module save
    FilterXMModule = 2,     // XM save
    FilterText = 3,         // text files
    FilterPattern = 4,      // pattern files
    FilterSampleLoad = 5,   // built from the sample-format registry
    FilterSampleSave = 6,   // built from the sample-format registry
    FilterExport = 7,       // built from the export-format registry; empty without export formats
    FilterInstrument = 8,   // instrument load and native instrument save
    FilterXMInstrument = 9, // XM instrument save
    FilterEnvelope = 10,    // envelope files
};
inline constexpr int NumFileFilters = 11;
inline constexpr std::size_t MaxFilterBytes = 255;

// UTF-8 texts; set by InitFileFilters.
inline std::string FileFilters[NumFileFilters];

// Sets the constant texts in the interface language and builds entries 5, 6 and 7 from the registries.
// Once at start-up, after the extensions are loaded and the language is set.
void InitFileFilters();

// "Description (*.a)|*.a;*.b|All|*.a" becomes "Description (*.a *.b);;All (*.a)": each description's own
// bracketed part gives way to the patterns the pair really has, as Qt reads the patterns from the brackets.
// Qt's own file dialog matches them without regard to case; native dialogs may not.
std::string QtFileDialogFilter(std::string_view filter);

} // namespace qv2
