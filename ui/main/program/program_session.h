// The program's windows and services for one run: the desktop for the configuration, the prompter, the event
// filter, the main window with its hooks, the start-up sequence, the other windows and the notice pump.
// The program block makes one; so do development tools that run the real start-up (screenshots).
#pragma once

#include <memory>

#include "app/app_init.h"
#include "core/config_desktop.h"
#include "core/services.h"
#include "ui/main/main_form.h"
#include "ui/main/program/notice_pump.h"
#include "ui/main/program/program_style.h"
#include "ui/main/services/program_hooks.h"
#include "ui/main/services/qt_desktop.h"
#include "ui/main/services/qt_prompter.h"

namespace qv2 {

class ProgramSession {
public:
    // Runs the start-up on the back-ends, makes the windows and shows the song in them.
    explicit ProgramSession(const AppBackends& backends);
    // The release steps when they have not run, then the windows go.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    TQV2Form& Form() { return form_; }
    QtPrompter& Prompter() { return prompter_; }

    // Shows the main window as stored (full screen or not), then its first showing with the arguments.
    void Show(const QStringList& arguments);

private:
    // First, so that every window of the session is made in it.
    struct ProgramStyleInstalled {
        ProgramStyleInstalled() { InstallProgramStyle(); }
    } style_;
    QtDesktop desktop_;
    ScopedConfigDesktop scopedDesktop_{desktop_};
    QtPrompter prompter_;
    TQV2Form form_; // its menus exist before the start-up runs
    ProgramHooks hooks_{form_};
    ScopedServices services_;
    NoticePump notices_;
};

} // namespace qv2
