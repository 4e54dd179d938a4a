#include "ui/windows/recorder/recorder_part.h"

#include <QPointer>

#include "engine/output/output_state.h"
#include "ui/windows/recorder/recorder_form.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

namespace {

// Owned by the main window, as its child; gone with it even when the program ends without DestroyWindows.
QPointer<RecorderForm>& made() {
    static QPointer<RecorderForm> form;
    return form;
}

// The recorder's call of the main window's tool-window entry: the scope takes a rebuilt palette.
class RecorderPart final : public ToolWindowsEntry {
public:
    void DisplayPaletteChanged() override {
        if (RecorderForm* form = made()) form->Scope()->update();
    }
};

RecorderPart& part() {
    static RecorderPart p;
    return p;
}

} // namespace

void MakeRecorder(QWidget& mainWindow) {
    // The inputs are the output's back-end's; without one there is nothing to record from, and no window.
    if (audio::AudioBackend* backend = AudioBackendInUse())
        made() = new RecorderForm(&mainWindow, *backend); // owned by the main window
    ToolWindowsHub::Instance().AddPart(part());
}

void DestroyRecorder() {
    ToolWindowsHub::Instance().RemovePart(part());
    delete made().data();
}

RecorderForm* RecorderWindow() {
    return made();
}

} // namespace qv2
