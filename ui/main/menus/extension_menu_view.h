// The extension host's menu records in the main window: the Extensions menu (one About item per library,
// the menu shown only when there is one), the Pattern-menu commands (a separator before each library's
// first) and the Export-menu commands, appended after the table's own items.
#pragma once

#include <QPointer>
#include <vector>

class QAction;

namespace qv2 {

class MainMenus;

class ExtensionMenuView {
public:
    // Drops the items shown before and shows the host's records as they are now.
    void Rebuild(MainMenus& menus);

private:
    std::vector<QPointer<QAction>> added_;
};

} // namespace qv2
