// Building the filter texts of the program's open and save dialogs (FileFilters, "Description|*.a;*.b|..."
// pairs in UTF-8), and their translation into the form Qt's file dialogs take.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/samples/sample_registry_link.h"

namespace qv2 {

inline constexpr std::size_t MaxFilterBytes = 255;

// Sets the constant texts in the interface language and builds entries 5, 6 and 7 from the registries.
// Once at start-up, after the extensions are loaded and the language is set.
void InitFileFilters();

// "Description (*.a)|*.a;*.b|All|*.a" becomes "Description (*.a *.b);;All (*.a)": each description's own
// bracketed part gives way to the patterns the pair really has, as Qt reads the patterns from the brackets.
// Qt's own file dialog matches them without regard to case; native dialogs may not.
std::string QtFileDialogFilter(std::string_view filter);

} // namespace qv2
