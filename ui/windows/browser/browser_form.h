// The file browser (`TBrowserForm`): a tree of the computer's folders and of the song (instruments, samples,
// patterns) beside a list of what the selected node holds. Selecting a song item makes it current, a double
// click opens its editor; listed files load into the song (a module replaces it); song items save and delete
// from the item menu. The list shows as large or small icons, a list or details (with sortable columns).
// Made at start-up, lives until exit; the keys go to the editors while it is active.
#pragma once

#include <string>
#include <vector>

#include "core/ui_hooks.h"
#include "ui/windows/browser/logic/browser_items.h"
#include "ui/windows/browser/logic/browser_rules.h"
#include "ui/windows/browser/logic/browser_sort.h"
#include "ui/windows/tool_window.h"

class QAction;
class QItemSelectionModel;
class QLabel;
class QListView;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv2 {

class TBrowserForm final : public ToolWindowBase {
    Q_OBJECT
public:
    static constexpr int HelpContextBrowser = 0;
    static constexpr int InitialTreeWidth = 192;
    static constexpr int MinWidth = 256;
    static constexpr int MinHeight = 192;

    // The list's view styles, as the View items' tags.
    enum ViewStyle { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    explicit TBrowserForm(QWidget* mainWindow);

    bool LetsWheelThrough() const override { return true; }

    // The song node again (after module loads and the browser's own deletions of instruments).
    void BuildSongTree();
    // The song operations' notices.
    void ItemRenamed(BrowserItemKind kind, int instrument, int sample);
    void ItemDeleted(BrowserItemKind kind, int instrument, int sample);

    // The list's contents for the selected node, then the status line.
    void FillContent();
    void SetViewStyle(ViewStyle style);
    ViewStyle Style() const { return style_; }
    // A click on column c of the details.
    void ColumnClicked(int column);
    // The item menu's commands, on the selected items.
    void Load();
    void Save();
    void Delete();
    ItemMenuState CheckSelected() const;
    // A double click in the list: the first selected item, activated.
    void ActivateSelected();

    // Expands the tree from the file system's node down to a folder and selects it (the folder must exist);
    // the node, or null.
    QTreeWidgetItem* RevealFolder(const std::string& path);

    // ---- For tests and the screenshot tool ----
    QTreeWidget& tree() const { return *tree_; }
    QTreeView& details() const { return *details_; }
    QListView& icons() const { return *icons_; }
    QStandardItemModel& model() const { return *model_; }
    QItemSelectionModel& selection() const { return *selection_; }
    QLabel& status() const { return *status_; }
    QMenu& itemMenu() const { return *ipopup_; }
    QMenu& viewMenu() const { return *cpopup_; }
    QAction& loadAction() const { return *pload_; }
    QAction& saveAction() const { return *psave_; }
    QAction& deleteAction() const { return *pdelete_; }
    QSplitter& splitter() const { return *split_; }
    QTreeWidgetItem* songNode() const { return songNode_; }
    QTreeWidgetItem* groupNode(int group) const {
        return groups_[group];
    } // 0 instruments, 1 samples, 2 patterns
    QTreeWidgetItem* fileSystemNode() const { return fileSystem_; }
    const std::vector<BrowserItem>& items() const { return items_; }
    // The list's rows selected, in list order.
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    // Shows a popup as a right click at the list's point does (tests and screenshots take it from here).
    QMenu& PopupFor() const;

protected:
    void DefaultPlacement() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildViews();
    void buildMenus();
    void buildRoots();
    void connectHandlers();

    // ---- Tree ----
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, const QIcon& icon, int type,
                             u32 code, const std::string& path);
    void expandFolder(QTreeWidgetItem* node);
    void nodeSelected();
    void setFolderIcon(QTreeWidgetItem* node, bool open);

    // ---- List ----
    void showItems(ColumnSet columns);
    void setColumns(ColumnSet set);
    void fitNames();
    void listSelectionChanged();
    void updateStatus();
    void selectItem(u32 code, bool activate, bool listItem);
    void listContextMenu(const QPoint& at);
    int rowOfCode(u32 code) const;
    // Whether the selected node lists the items a notice names: the instruments group for an instrument, the
    // samples group or the instrument's node for a sample.
    bool Lists(BrowserItemKind kind, int instrument) const;

    QSplitter* split_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QTreeView* details_ = nullptr;
    QListView* icons_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QItemSelectionModel* selection_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* cpopup_ = nullptr;
    QMenu* viewSubmenu_ = nullptr;
    QMenu* ipopup_ = nullptr;
    QAction* pload_ = nullptr;
    QAction* psave_ = nullptr;
    QAction* pdelete_ = nullptr;
    QAction* styles_[4] = {};

    QTreeWidgetItem* computer_ = nullptr;
    QTreeWidgetItem* fileSystem_ = nullptr;
    QTreeWidgetItem* songNode_ = nullptr;
    QTreeWidgetItem* groups_[3] = {};

    std::vector<BrowserItem> items_;
    ColumnSet columns_ = ColumnSet::Other;
    SortState sort_;
    ViewStyle style_ = Details;
    int rememberedClient_ = 0;
    bool filling_ = false;
};

} // namespace qv2
