#include "ui/windows/recorder/recorder_part.h"

#include <QPointer>

#include "engine/output/output_state.h"
#include "ui/windows/recorder/recorder_form.h"

namespace qv2 {

namespace {

// Owned by the main window, as its child; gone with it even when the program ends without DestroyWindows.
QPointer<RecorderForm>& made() {
    static QPointer<RecorderForm> form;
    return form;
}

} // namespace

void MakeRecorder(QWidget& mainWindow) {
    // The inputs are the output's back-end's; without one there is nothing to record from, and no window.
    if (audio::AudioBackend* backend = AudioBackendInUse())
        made() = new RecorderForm(&mainWindow, *backend); // owned by the main window
}

void DestroyRecorder() {
    delete made().data();
}

RecorderForm* RecorderWindow() {
    return made();
}

} // namespace qv2
