// A dialog made with the windows and freed with them, with the part of the tool-window entry through which
// the main window reaches it (its command, its UiHooks).
#pragma once

#include <QWidget>
#include <memory>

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
    std::unique_ptr<Dialog> dialog_;
};

} // namespace qv2
