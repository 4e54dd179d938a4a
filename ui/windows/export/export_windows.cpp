/*
 * Keeps the two dialogs in one owned object and connects them to the rest of the program.
 * MakeExportDialogs builds them, registers the tool-bar part with the hub and points
 * ShowExportDialog at runExportDialog. DestroyExportDialogs takes these links out before the
 * objects go, so nothing is left pointing at them.
 */
#include "ui/windows/export/export_windows.h"

#include <memory>

#include "formats/samples/export_command.h"
#include "ui/main/program/static_owned.h"
#include "ui/windows/export/export_form.h"
#include "ui/windows/export/summary_form.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

namespace {

// What the main window asks of the export dialog: its tool bar follows the display options.
class ExportPart final : public ToolWindowsEntry {
public:
    void ExportToolbarStyle() override {
        if (TBuildForm* dialog = ExportDialog()) dialog->ApplyToolbarStyle();
    }
};

// Member order matters: members are destroyed in reverse, so the export dialog goes before the
// summary dialog whose pointer it was given.
struct ExportDialogs {
    std::unique_ptr<TSummaryForm> summary;
    std::unique_ptr<TBuildForm> build;
    ExportPart part;
};
StaticOwned<ExportDialogs> dialogs;

int runExportDialog() {
    return dialogs ? dialogs->build->Run() : int{ExportCancelled};
}

} // namespace

void MakeExportDialogs(QWidget* mainWindow) {
    // A second call replaces the earlier dialogs; without any, this does nothing.
    DestroyExportDialogs();
    dialogs = std::make_unique<ExportDialogs>();
    dialogs->summary = std::make_unique<TSummaryForm>(mainWindow);
    dialogs->build = std::make_unique<TBuildForm>(mainWindow, dialogs->summary.get());
    ToolWindowsHub::Instance().AddPart(dialogs->part);
    ShowExportDialog = runExportDialog;
}

void DestroyExportDialogs() {
    if (!dialogs) return;
    // Cleared only while it still holds this file's function, so an entry installed by others
    // survives.
    if (ShowExportDialog == runExportDialog) ShowExportDialog = nullptr;
    ToolWindowsHub::Instance().RemovePart(dialogs->part);
    dialogs.reset();
}

TBuildForm* ExportDialog() {
    return dialogs ? dialogs->build.get() : nullptr;
}

TSummaryForm* SummaryDialog() {
    return dialogs ? dialogs->summary.get() : nullptr;
}

} // namespace qv2
