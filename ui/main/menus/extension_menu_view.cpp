/*
 * Shows the extension host's records as actions in three menus that MainMenus finds by name. Each
 * Rebuild first takes away what the last one added, then appends the current records, so it can be
 * called again after any change.
 */
#include "ui/main/menus/extension_menu_view.h"

#include <QAction>
#include <QMenu>

#include "app/extensions/extension_host.h"
#include "ui/main/menus/main_menus.h"

namespace qv2 {

namespace {

// The action captures the item's position, not the item, so Rebuild must run again when the list
// changes or a click runs another command.
void AddCommands(QMenu& menu, const std::vector<ExtensionCommandItem>& items, ExtensionMenu which,
                 std::vector<QPointer<QAction>>& added) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].separatorBefore) added.emplace_back(menu.addSeparator());
        const int index = static_cast<int>(i);
        QAction* action = menu.addAction(QString::fromStdString(items[i].caption),
                                         [which, index] { RunExtensionCommand(which, index); });
        added.emplace_back(action);
    }
}

} // namespace

void ExtensionMenuView::Rebuild(MainMenus& menus) {
    // An entry is null once Qt has destroyed its action. For the others, removal clears the menu
    // at once, while deleteLater keeps an action alive until its own signal handler has returned.
    for (const QPointer<QAction>& action : added_) {
        if (action.isNull()) continue;
        if (auto* menu = qobject_cast<QMenu*>(action->parent())) menu->removeAction(action);
        action->deleteLater();
    }
    added_.clear();

    const ExtensionMenus& records = ExtensionMenuRecords();
    if (QMenu* about = menus.Menu("mexts")) {
        for (const ExtensionAboutItem& item : records.about) {
            const int slot = item.slot;
            added_.emplace_back(
                about->addAction(QString::fromStdString(item.caption), [slot] { RunExtensionAbout(slot); }));
        }
        // Always shown; usable once an extension has put its item there.
        about->menuAction()->setEnabled(!records.about.empty());
    }
    if (QMenu* pattern = menus.Menu("mpattern"))
        AddCommands(*pattern, records.pattern, ExtensionMenu::Pattern, added_);
    if (QMenu* exports = menus.Menu("mexport"))
        AddCommands(*exports, records.exports, ExtensionMenu::Export, added_);
}

} // namespace qv2
