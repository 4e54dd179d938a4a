// The program's windows by name, from their titles in either language: where the tester's actions landed.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv2::monkey {

// The name of the window with this title ("main window", "mixer", ...); a modal window tells the add-samples
// dialog from the sample editor, whose English titles are alike. A title of no known window (a file dialog,
// a message box) gives "other: <title>".
std::string WindowName(std::string_view title, bool modal);

// Every name WindowName gives for a known window, in the order the end of a run lists them.
std::span<const std::string_view> KnownWindowNames();

} // namespace qv2::monkey
