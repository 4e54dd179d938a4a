// Makes the pattern editor with the main window (its pane, its pattern window frame, its commands) and
// installs it as the main window's pattern editor entry; and takes it down before the main window goes.
#pragma once

namespace qv2 {

class TQV2Form;
class TPatternForm;

void MakePatternEditor(TQV2Form& form);
void DestroyPatternEditor();
// The pattern editor of the program, nil before it is made.
TPatternForm* PatternEditor();

} // namespace qv2
