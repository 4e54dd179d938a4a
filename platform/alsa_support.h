// What every user of libasound here shares: library messages kept off the terminal (the program reports
// failures itself, in its boxes), and the text for an error code.
#pragma once

#include <string>

namespace qv2 {

// Installs a silent handler for libasound's own diagnostics; harmless to call again.
void quietAlsaLibrary();

// The text for a negative errno or libasound error code.
std::string alsaErrorText(int error);

} // namespace qv2
