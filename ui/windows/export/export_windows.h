// The export and summary dialogs of the program: made at start-up (after the add-samples dialog), they live
// until exit. Making them installs the export command's dialog entry and the tool-bar restyling of the
// display change; destroying them takes both out again.
#pragma once

class QWidget;

namespace qv2 {

class TBuildForm;
class TSummaryForm;

void MakeExportDialogs(QWidget* mainWindow);
void DestroyExportDialogs();

// The dialogs while they exist, else nullptr.
TBuildForm* ExportDialog();
TSummaryForm* SummaryDialog();

} // namespace qv2
