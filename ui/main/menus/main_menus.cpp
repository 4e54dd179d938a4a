/*
 * Turns the flat menu table into Qt menus and actions and sends each choice on as a signal. The
 * constructor walks the table once and records every object with its row index; SetLanguage then
 * uses these indices to set the captions, at the start and on each change. The recent files are
 * not in the table: SetRecentItems replaces whatever stands between the two separators.
 */
#include "ui/main/menus/main_menus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "ui/main/menu_table.h"

namespace qv2 {

MainMenus::MainMenus(QMenuBar& bar, int language) : QObject(&bar), bar_(bar) {
    const std::span<const MenuRow> table = MainMenuTable();
    std::vector<QMenu*> stack; // the open menus by depth
    std::map<int, QActionGroup*> groups;
    for (size_t i = 0; i < table.size(); ++i) {
        const MenuRow& row = table[i];
        // Closes the menus deeper than this row, which leaves its parent on top. After mnewft at
        // depth 2 the stack is mfile, mnew; mopen at depth 1 cuts it to mfile.
        stack.resize(static_cast<size_t>(row.depth));
        QMenu* parent = row.depth == 0 ? nullptr : stack.back();
        if (row.kind == MenuRowKind::Menu) {
            QMenu* menu = parent == nullptr ? bar_.addMenu(QString()) : parent->addMenu(QString());
            menu->setObjectName(row.name);
            menus_[row.name] = menu;
            captioned_.emplace_back(menu, static_cast<int>(i));
            stack.push_back(menu);
            continue;
        }
        // Only menus can stand on the bar itself, so another kind of row at depth 0 is dropped.
        if (parent == nullptr) continue;
        if (row.kind == MenuRowKind::Separator || row.kind == MenuRowKind::RecentTop ||
            row.kind == MenuRowKind::RecentEnd) {
            QAction* sep = parent->addSeparator();
            sep->setObjectName(row.name);
            if (row.kind == MenuRowKind::RecentTop) {
                recentTop_ = sep;
                fileMenu_ = parent;
            } else if (row.kind == MenuRowKind::RecentEnd) {
                recentEnd_ = sep;
                sep->setVisible(false);
            }
            continue;
        }
        QAction* action = parent->addAction(QString());
        if (row.name[0] != '\0') action->setObjectName(row.name);
        action->setData(static_cast<int>(row.cmd));
        action->setCheckable(row.kind != MenuRowKind::Item);
        if (row.kind == MenuRowKind::Radio) {
            // A reference into the map, so the group made below is stored for the later rows of
            // the same number.
            QActionGroup*& group = groups[row.group];
            if (group == nullptr) {
                group = new QActionGroup(this); // owned by the menus
                // The transport group is set by code: none checked is allowed.
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        const Cmd cmd = row.cmd;
        // Qt emits triggered for a user's choice but not for setChecked, so code can update check
        // marks without sending commands.
        connect(action, &QAction::triggered, this, [this, cmd] { emit command(cmd); });
        byCmd_[cmd] = action;
        actions_.push_back(action);
        captioned_.emplace_back(action, static_cast<int>(i));
    }
    SetLanguage(language);
}

// Returns nullptr for a command that has no row, so callers must test the result.
QAction* MainMenus::Action(Cmd cmd) const {
    const auto it = byCmd_.find(cmd);
    return it == byCmd_.end() ? nullptr : it->second;
}

QMenu* MainMenus::Menu(const std::string& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// Recent files and extension items are not in captioned_ and keep their text.
void MainMenus::SetLanguage(int language) {
    const std::span<const MenuRow> table = MainMenuTable();
    for (const auto& [object, row] : captioned_) {
        const MenuRow& r = table[static_cast<size_t>(row)];
        if (auto* menu = qobject_cast<QMenu*>(object))
            menu->setTitle(QString::fromUtf8(MenuCaption(r, language)));
        else if (auto* action = qobject_cast<QAction*>(object))
            action->setText(QString::fromUtf8(MenuActionText(r, language)));
    }
}

std::vector<QAction*> MainMenus::RecentItems() const {
    std::vector<QAction*> items;
    if (fileMenu_ == nullptr) return items;
    const QList<QAction*> all = fileMenu_->actions();
    const qsizetype top = all.indexOf(recentTop_);
    const qsizetype end = all.indexOf(recentEnd_);
    for (qsizetype i = top + 1; i < end; ++i) items.push_back(all[i]);
    return items;
}

void MainMenus::SetRecentItems(const std::vector<std::pair<int, std::string>>& items) {
    if (fileMenu_ == nullptr) return;
    // RecentItems returns a list of its own, so removing actions does not disturb the loop.
    for (QAction* old : RecentItems()) {
        fileMenu_->removeAction(old);
        old->deleteLater();
    }
    for (const auto& [index, caption] : items) {
        auto* item = new QAction(QString::fromUtf8(caption), fileMenu_); // owned by the menu
        item->setData(index);
        connect(item, &QAction::triggered, this, [this, index] { emit recentChosen(index); });
        // Each item goes in just before LS2, so the given order is kept: a, then b, gives LS1, a,
        // b, LS2.
        fileMenu_->insertAction(recentEnd_, item);
    }
    recentEnd_->setVisible(!items.empty());
}

} // namespace qv2
