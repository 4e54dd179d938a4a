// Help: the page of a help context when the program ships one, else nothing; and the documents the homepage
// items open.
#pragma once

namespace qv2 {

inline constexpr int HelpContents = 0;
inline constexpr int HelpFirstRun = 10;

// Opens the help page of the context ("help/<context>.html" beside the program or in its shared data folder)
// with the desktop's viewer; does nothing when there is none.
void ShowHelp(int context);

// Opens shipped document i of the ? > homepage items (0..3); nothing when it is missing.
void ShowDocument(int index);

} // namespace qv2
