// The groove window as the program makes it: after the clean-up dialog, a tool window of the drums window
// (which must exist), whose closing releases the drums window's Groove button.
#pragma once

namespace qv2 {

class TGrooveForm;

void MakeGrooveWindow();
void DestroyGrooveWindow();
TGrooveForm* GrooveWindow();

} // namespace qv2
