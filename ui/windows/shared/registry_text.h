// A registry name, read from its stored bytes, as the interface shows it.
#pragma once

#include <QString>
#include <cstring>
#include <string_view>

#include "core/config_state.h"
#include "ui/windows/shared/logic/registry_names.h"

namespace qv2 {

// A built-in entry's French name in the French interface; otherwise the stored bytes (Latin-1), as an
// extension gives them.
inline QString ShownRegistryText(std::string_view name) {
    if (Language == 0)
        if (const char* french = FrenchRegistryName(name)) return QString::fromUtf8(french);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The same for a fixed-size name field, ended by its first zero byte or by its size.
template <std::size_t N>
QString ShownRegistryText(const char (&name)[N]) {
    return ShownRegistryText(std::string_view(name, strnlen(name, N)));
}

} // namespace qv2
