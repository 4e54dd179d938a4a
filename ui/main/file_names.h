// The main window's rules for module file names, without a window: the extension Save corrects, the name Save
// As proposes, and the captions of the recent-file items.
#pragma once

#include <string>
#include <string_view>

namespace qv2 {

// The mode's extension: ".xm" (XM mode) or ".qv2".
std::string_view ModuleExtension(bool xmMode);

// The name with the mode's extension: an extension of the file name (after the last "/") that is not the
// mode's, in any case, is replaced; a name without one gets it appended. Empty stays empty.
std::string CorrectModuleExtension(std::string_view name, bool xmMode);

// The name Save As proposes: the current file name corrected; without one the song title with the extension
// when the title is not empty and holds no character refused in a file name (HasBadFileChar); else untitled
// (Msg[29]) with the extension.
std::string DefaultSaveName(std::string_view fileName, std::string_view title, std::string_view untitled,
                            bool xmMode);

// A name chosen in the save dialog without an extension gets ".xm" or ".qv2".
std::string WithSaveExtension(std::string_view chosen, bool xmMode);

// The recent-file item of entry i: "&" + i as one hex digit + " " + the file name without its folder.
std::string RecentCaption(int index, std::string_view path);

} // namespace qv2
