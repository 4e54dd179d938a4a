// The named colour schemes of the options dialog (ColorSchemes: 32 records, a record with an empty name is
// free): the names the combo lists, the scheme the working colours match, saving under a name, deleting.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/config_colors.h"

namespace qv2 {

using SchemeColors = std::array<TColor, NumColors>;

// The records in use, in table order: their indexes.
std::vector<int> UsedSchemes();
std::string SchemeName(int record);
SchemeColors SchemeColorsOf(int record);

// The first record in use whose colours 0..10 equal these; -1 when none does.
int MatchingScheme(const SchemeColors& colors);

// A name as a record holds it: at most 32 bytes, cut before a character that would not fit whole (UTF-8).
std::string SchemeNameCut(std::string_view name);

// The colours saved under the name (cut to 32 bytes): into the record of that name, else the first free one.
// The record's index; -1 (nothing stored) for an empty name or when every record holds another name.
int SaveScheme(std::string_view name, const SchemeColors& colors);

// The record of that name removed, the later ones moved up one place and the last cleared. False when no
// record has the name.
bool DeleteScheme(std::string_view name);

} // namespace qv2
