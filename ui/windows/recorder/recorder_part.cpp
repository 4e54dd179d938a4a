#include "ui/windows/recorder/recorder_part.h"

#include <memory>

#include "engine/output/output_state.h"
#include "ui/windows/recorder/recorder_form.h"

namespace qv2 {

namespace {

std::unique_ptr<RecorderForm>& made() {
    static std::unique_ptr<RecorderForm> form;
    return form;
}

} // namespace

void MakeRecorder(QWidget& mainWindow) {
    // The inputs are the output's back-end's; without one there is nothing to record from, and no window.
    if (audio::AudioBackend* backend = AudioBackendInUse())
        made() = std::make_unique<RecorderForm>(&mainWindow, *backend);
}

void DestroyRecorder() {
    made().reset();
}

RecorderForm* RecorderWindow() {
    return made().get();
}

} // namespace qv2
