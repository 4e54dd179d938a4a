// No text box of the program takes drops: every line edit and text edit, as it is made ready to show, is
// told to accept none. A file dropped over one goes to the window beneath it instead (the main window loads a
// dropped module; elsewhere the drop is refused), and Qt's text controls never handle dropped data.
#pragma once

namespace qv2 {

// Installs the rule on the application, once, before any text box is shown.
void RefuseDropsOnTextBoxes();

} // namespace qv2
