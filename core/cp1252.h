// Song texts (titles, names) are stored as Windows-1252 bytes; the windows show and edit them as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qv2 {

// Every byte has a character (the five unassigned ones map to themselves, as C1 controls).
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become "?"; broken UTF-8 sequences too.
std::string Utf8ToCp1252(std::string_view utf8);

} // namespace qv2
