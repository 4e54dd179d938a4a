// A tool window made with the other windows and its part of the main window's entry (the calls it answers),
// added to the hub when made and taken out before the window goes.
#pragma once

#include <memory>

#include "ui/main/program/static_owned.h"
#include "ui/windows/tool_windows_hub.h"

class QWidget;

namespace qv2 {

template <typename Form, typename Part>
class InstalledWindow {
public:
    Form* Get() const { return form_.get(); }
    void Make(QWidget& mainWindow) {
        if (form_) return;
        form_ = std::make_unique<Form>(&mainWindow);
        part_ = std::make_unique<Part>(*form_);
        ToolWindowsHub::Instance().AddPart(*part_);
    }
    void Destroy() {
        if (part_) ToolWindowsHub::Instance().RemovePart(*part_);
        part_.reset();
        form_.reset();
    }

private:
    StaticOwned<Form> form_;
    std::unique_ptr<Part> part_;
};

} // namespace qv2
