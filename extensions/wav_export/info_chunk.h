// The summary as a RIFF "LIST" chunk of type "INFO": one zero-terminated text per chosen tag, in the order
// of the export settings' tag flags.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace wavexport {

// The tags in the order of the settings' IncludeTags flags.
enum InfoTag : int {
    TagTitle,
    TagArtist,
    TagCopyright,
    TagComments,
    TagCreationDate,
    TagGenre,
    InfoTagCount
};

struct InfoEntry {
    InfoTag tag;
    std::string text;
};

// The chunk; an empty text adds nothing, and with nothing to hold there is no chunk (an empty result).
std::vector<uint8_t> InfoChunk(const std::vector<InfoEntry>& entries);

// A date as the summary shows it: year, month and day without leading zeros, "2001-3-7".
std::string CreationDateText(const std::tm& date);

} // namespace wavexport
