// A dialog made with the windows and freed with them, with the part of the tool-window entry through which
// the main window reaches it (its command, its UiHooks). Held only by variables of static storage: the dialog
// is left to the process's end when a library ends the process while it is open (see StaticOwned).
#pragma once

#include <QWidget>
#include <memory>

#include "ui/main/program/static_owned.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

template <class Dialog>
class DialogHolder {
public:
    explicit DialogHolder(ToolWindowsEntry& part) : part_(part) {}

    void Make(QWidget& mainWindow) {
        dialog_ = std::make_unique<Dialog>(&mainWindow);
        ToolWindowsHub::Instance().AddPart(part_);
    }
    void Destroy() {
        ToolWindowsHub::Instance().RemovePart(part_);
        dialog_.reset();
    }
    // The dialog while it exists.
    Dialog* get() const { return dialog_.get(); }

private:
    ToolWindowsEntry& part_;
    StaticOwned<Dialog> dialog_;
};

} // namespace qv2
