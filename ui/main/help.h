// Help: the page of a help context when the program ships one, else nothing; and the documents the homepage
// items open.
#pragma once

namespace qv2 {

inline constexpr int HelpContents = 0;

// The window property (an int) that holds a window's help context: F1 and the Help command there open its
// page; a window without one opens the contents.
inline constexpr char HelpContextProperty[] = "qv2HelpContext";
inline constexpr int HelpFirstRun = 10;

// Opens the help page of the context ("help/<context>.html" beside the program or in its shared data folder)
// with the desktop's viewer; does nothing when there is none.
void ShowHelp(int context);

// The help context of the active window (HelpContents when it has none).
int ActiveHelpContext();

// Opens shipped document i of the ? > homepage items (0..3); nothing when it is missing.
void ShowDocument(int index);

} // namespace qv2
