// The names the built-in registry entries show in the French interface: the effect commands, the track
// effects (long and short names) and their parameters, the instrument's automation targets and the mixing
// methods. The registries keep their English names (stored songs, the native format and the extensions read
// them); only what the interface shows changes. A name an extension registers is shown as it gives it.
#pragma once

#include <string_view>

namespace qv2 {

// The French name (UTF-8) of a built-in entry's English name, or nullptr when `english` names none.
const char* FrenchRegistryName(std::string_view english);

// A registry name as the interface shows it: the French name of a built-in entry when the interface is
// French (Language 0, or `english` false), otherwise `name` itself.
std::string_view ShownRegistryName(std::string_view name);
std::string_view ShownRegistryName(std::string_view name, bool english);

} // namespace qv2
