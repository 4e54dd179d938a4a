/*
 * Brings up the resources, main window and other windows in order of dependency, leaves showing
 * the form to a separate call, and releases the form before the windows go.
 */
#include "ui/main/program/program_session.h"

#include "core/config_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "ui/main/input/event_filter.h"
#include "ui/main/input/menu_focus.h"
#include "ui/main/program/make_windows.h"
#include "ui/main/program/resources_init.h"

namespace qv2 {

ProgramSession::ProgramSession(const AppBackends& backends) : services_(&prompter_, &hooks_, &clock()) {
    InitResources();
    AppEventFilter::Install();
    WatchMenusClosing();
    prompter_.SetParent(&form_);
    form_.Create(backends);
    MakeWindows(form_, WindowMaking::OnFirstUse);
    // The header and the windows show the song from the start.
    if (ModuleMode == 1)
        RefreshAfterModuleChangeXM();
    else
        RefreshAfterModuleChange();
}

ProgramSession::~ProgramSession() {
    // Runs while the other windows still exist; the members are destroyed only after this body,
    // notices_ first.
    form_.Release();
    DestroyWindows();
}

void ProgramSession::Show(const QStringList& arguments) {
    if (Display[DispFullScreen] != 0) {
        // Set before showing, because changing a window flag hides a widget that is already
        // visible.
        form_.setWindowFlag(Qt::FramelessWindowHint, true);
        form_.showMaximized();
    } else {
        form_.show();
    }
    form_.FirstShow(arguments);
}

} // namespace qv2
