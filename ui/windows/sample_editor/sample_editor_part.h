// Making the sample editor (after the instrument editor, in the program's order) and taking it away again;
// its part of the tool-window entry and its editor keys are installed with it.
#pragma once

class QWidget;

namespace qv2 {

class SampleEditorForm;

void MakeSampleEditor(QWidget& mainWindow);
void DestroySampleEditor();
// The window while it exists (tests, screenshots).
SampleEditorForm* SampleEditor();

} // namespace qv2
