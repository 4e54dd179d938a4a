// The main window's menu bar, built from the menu table: every command's QAction (its Cmd in data()), the
// menus by object name, and the recent-file items between LS1 and LS2.
#pragma once

#include <QObject>
#include <map>
#include <string>
#include <vector>

#include "ui/main/commands.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace qv2 {

class MainMenus final : public QObject {
    Q_OBJECT
public:
    // Fills the bar in the language (0 French, 1 English).
    MainMenus(QMenuBar& bar, int language);

    QAction* Action(Cmd cmd) const;
    QMenu* Menu(const std::string& name) const;
    // Every command action, in table order.
    const std::vector<QAction*>& Actions() const { return actions_; }

    // The captions of every menu and item again, in the language.
    void SetLanguage(int language);

    // The recent-file items, in order: each its caption ("&" + hex digit + " " + file name) and its Tag (the
    // index in RecentFiles).
    void SetRecentItems(const std::vector<std::pair<int, std::string>>& items);
    std::vector<QAction*> RecentItems() const;

signals:
    // A command was chosen (menu item; the recent items give their index).
    void command(qv2::Cmd cmd);
    void recentChosen(int index);

private:
    QMenuBar& bar_;
    std::map<Cmd, QAction*> byCmd_;
    std::map<std::string, QMenu*> menus_;
    std::vector<QAction*> actions_;
    std::vector<std::pair<QObject*, int>> captioned_; // object and its table row, for SetLanguage
    QAction* recentTop_ = nullptr;
    QAction* recentEnd_ = nullptr;
    QMenu* fileMenu_ = nullptr;
};

} // namespace qv2
