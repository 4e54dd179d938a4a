// The export dialog's file rules: whether "Save Summary" may be chosen for a file name, the name Browse
// proposes and the extension it adds, and the check that the file can be written, which leaves the disk as
// it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv2 {

// For a file name whose extension an export format claims: whether that format writes a summary
// (capability bit 0). Nothing when no format claims it (the check box stays as it is).
std::optional<bool> SummaryEnabling(std::string_view fileName);

// The name Browse proposes: the edit's text, or when empty the song title (UTF-8) when it is not empty and
// holds no character a file name refuses, else untitled; then the extension of the first export format.
std::string ExportBrowseName(std::string_view editText, std::string_view title, std::string_view untitled);
// A name whose extension no export format claims (none included) gets the first format's extension in
// lower case (".wav" without formats); an empty name and a folder's ("/" last) stay as they are.
std::string WithExportExtension(std::string_view chosen);

// Whether the file can be written: 0 when it can, else the system's error number (ENOENT for no name). An
// existing file is opened for writing without being truncated, a missing one is created and removed again.
// Nothing on disk changes either way.
int ExportFileError(const std::string& fileName);

} // namespace qv2
