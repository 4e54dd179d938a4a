// The browser's list: what the selected node holds, its order, the song item a selection makes current, and
// the item menu's Load, Save and Delete; the song operations' notices.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "core/config_state.h"
#include "core/cp1252.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "platform/folder_reader.h"
#include "ui/main/input/activation.h"
#include "ui/main/main_form.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/browser/browser_form.h"
#include "ui/windows/browser/browser_images.h"
#include "ui/windows/browser/browser_nodes.h"
#include "ui/windows/browser/logic/browser_actions.h"
#include "ui/windows/browser/logic/browser_codes.h"
#include "ui/windows/shared/busy_cursor.h"

namespace qv2 {

namespace {

constexpr int ItemCodeRole = Qt::UserRole;

// Decides how the number in a sample code is read: instrument × 256 + sample in this mode, a plain
// bank sample number otherwise.
bool xmMode() {
    return ModuleMode == 1;
}

QString textOf(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// The tree, both list views and selection_ must exist before this runs. Moving through the tree or
// the list selects, and a double click activates. Both views get the same handlers, and one
// selection handler serves them, so switching the view style needs no rewiring.
void TBrowserForm::connectHandlers() {
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        setFolderIcon(node, true);
        expandFolder(node);
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { setFolderIcon(node, false); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { nodeSelected(); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { selectItem(NodeCode(node), true, false); });
    connect(selection_, &QItemSelectionModel::selectionChanged, this, [this] { listSelectionChanged(); });
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { ActivateSelected(); });
        connect(view, &QWidget::customContextMenuRequested, this, &TBrowserForm::listContextMenu);
    }
    connect(details_->header(), &QHeaderView::sectionClicked, this, &TBrowserForm::ColumnClicked);
}

// The list is filled before the node's item becomes current. Neither flag is set, so walking over
// nodes opens no window and loads no file.
void TBrowserForm::nodeSelected() {
    FillContent();
    selectItem(NodeCode(tree_->currentItem()), false, false);
}

// The group nodes are recognised by pointer, the others by type. With no node, or one of another
// type, the list is emptied and shown with the Other columns.
void TBrowserForm::FillContent() {
    const QTreeWidgetItem* node = tree_->currentItem();
    ColumnSet set = ColumnSet::Other;
    items_.clear();
    if (node != nullptr && node == groups_[0]) {
        items_ = InstrumentItems();
        set = ColumnSet::Instruments;
    } else if (node != nullptr && node == groups_[1]) {
        items_ = SongSampleItems();
        set = ColumnSet::Samples;
    } else if (node != nullptr && node == groups_[2]) {
        items_ = PatternItems();
        set = ColumnSet::Patterns;
    } else if (NodeType(node) == NodeInstrument) {
        items_ = InstrumentSampleItems(NumberOf(NodeCode(node)));
        set = ColumnSet::Samples;
    } else if (IsFolderNode(node)) {
        const BusyCursor busy;
        const std::string folder = NodePath(node);
        // A folder that cannot be read leaves items_ empty, and the empty list is still shown with
        // the folder columns.
        if (const auto entries = ReadFolder(folder)) items_ = FolderItems(folder, *entries);
        SortBrowserItems(items_, 1, sort_.t);
        set = ColumnSet::Folder;
    }
    showItems(set);
}

void TBrowserForm::setColumns(ColumnSet set) {
    const std::vector<BrowserColumn> columns = ColumnsOf(set);
    // The count comes before the captions, because the model refuses header data for a column it
    // does not have. The width of column 0 is left to fitNames, which needs the rows in place.
    model_->setColumnCount(static_cast<int>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c)
        model_->setHeaderData(static_cast<int>(c), Qt::Horizontal, textOf(columns[c].caption));
    columns_ = set;
    for (std::size_t c = 1; c < columns.size(); ++c)
        details_->setColumnWidth(static_cast<int>(c), columns[c].width);
}

void TBrowserForm::fitNames() {
    // The Name column: wide enough for the longest name, never narrower than the set's own width.
    const QAbstractItemView& view = *details_;
    // Called through the base class reference because QTreeView makes its own sizeHintForColumn
    // protected.
    details_->setColumnWidth(0, std::max(ColumnsOf(columns_)[0].width, view.sizeHintForColumn(0)));
    // The small icons' columns: as wide as the longest name, up to a limit past which names are cut.
    if (style_ == LargeIcons) {
        icons_->setGridSize(QSize(96, 64));
    } else if (style_ == SmallIcons) {
        constexpr int MaxNameWidth = 240;
        const QFontMetrics metrics(icons_->font());
        int widest = 0;
        for (int r = 0; r < model_->rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(model_->item(r, 0)->text()));
        // The 32 pixels beside the name leave room for the icon: a longest name of 300 pixels
        // gives cells of 240 + 32 = 272.
        icons_->setGridSize(QSize(std::min(widest, MaxNameWidth) + 32, std::max(metrics.height(), 16) + 4));
    } else {
        // An empty size switches the grid off, so the view spaces items by their own sizes.
        icons_->setGridSize(QSize());
    }
}

// Rebuilds the model from items_ so that row r shows items_[r]; selection, renaming and deleting
// all index by that rule. The selection is lost, and a caller that wants it back must restore it,
// as ColumnClicked does.
void TBrowserForm::showItems(ColumnSet set) {
    filling_ = true;
    {
        // Silences selection_ during the rebuild. filling_ stays set through fitNames as well, so
        // listSelectionChanged never makes an item current from a half-built list.
        const QSignalBlocker block(selection_);
        selection_->clear();
        model_->removeRows(0, model_->rowCount());
        setColumns(set);
        for (const BrowserItem& item : items_) {
            QList<QStandardItem*> row;
            // Owned by the model once the row is appended.
            auto* name = new QStandardItem(BrowserImageIcon(item.image), textOf(item.caption));
            name->setData(item.code, ItemCodeRole);
            row.append(name);
            // Each row gets a cell for every column: missing details become empty cells, and
            // details beyond the last column are dropped.
            for (std::size_t c = 0; c + 1 < static_cast<std::size_t>(model_->columnCount()); ++c)
                row.append(new QStandardItem(c < item.details.size() ? textOf(item.details[c]) : QString()));
            for (QStandardItem* cell : row) cell->setEditable(false);
            model_->appendRow(row);
        }
    }
    fitNames();
    filling_ = false;
    updateStatus();
}

std::vector<int> TBrowserForm::SelectedRows() const {
    // A row counts when its name is selected: the icon and list views show (and select) that column only.
    std::vector<int> rows;
    for (const QModelIndex& index : selection_->selectedIndexes())
        if (index.column() == 0) rows.push_back(index.row());
    // The selection lists indexes in its own order; sorting makes front() the topmost row, which
    // Save and ActivateSelected rely on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Whole rows are selected so that the details view marks every column, and rows outside the model
// are skipped.
void TBrowserForm::SelectRows(const std::vector<int>& rows) {
    QItemSelection chosen;
    for (const int r : rows)
        if (r >= 0 && r < model_->rowCount())
            chosen.select(model_->index(r, 0), model_->index(r, model_->columnCount() - 1));
    selection_->select(chosen, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the keyboard position without disturbing the selection just made.
    if (!rows.empty())
        selection_->setCurrentIndex(model_->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

void TBrowserForm::updateStatus() {
    status_->setText(textOf(BrowserStatusText(model_->rowCount(), static_cast<int>(SelectedRows().size()))));
}

void TBrowserForm::listSelectionChanged() {
    if (filling_) return;
    updateStatus();
    const std::vector<int> rows = SelectedRows();
    // Just a single selected row makes its item current; a multiple selection leaves the current
    // instrument and sample alone.
    if (rows.size() == 1) selectItem(items_[static_cast<std::size_t>(rows[0])].code, false, true);
}

// The selection is noted by old row before the sort, since showItems clears it. order[r] is the
// old index of the item now at row r: with old row 0 selected and order {2, 0, 1}, row 1 is
// selected afterwards.
void TBrowserForm::ColumnClicked(int column) {
    const std::vector<int> rows = SelectedRows();
    std::vector<bool> selected(items_.size(), false);
    for (const int r : rows) selected[static_cast<std::size_t>(r)] = true;
    const std::vector<std::size_t> order = qv2::ColumnClicked(items_, column, sort_);
    showItems(columns_);
    std::vector<int> again;
    for (std::size_t r = 0; r < order.size(); ++r)
        if (selected[order[r]]) again.push_back(static_cast<int>(r));
    // Without the blocker, restoring a single row would run listSelectionChanged and make its item
    // current again. The status text then has to be refreshed by hand.
    const QSignalBlocker block(selection_);
    SelectRows(again);
    updateStatus();
}

ItemMenuState TBrowserForm::CheckSelected() const {
    std::vector<u32> codes;
    for (const int r : SelectedRows()) codes.push_back(items_[static_cast<std::size_t>(r)].code);
    // The qualified name reaches the free function, which this method's own name hides.
    return qv2::CheckSelected(codes);
}

// The common end of the tree's and the list's handlers. activate stands for a double click, and
// listItem tells a list row from a tree node. The current number is set before the main window is
// told, so the handlers called there find the new value.
void TBrowserForm::selectItem(u32 code, bool activate, bool listItem) {
    const int n = NumberOf(code);
    switch (KindOf(code)) {
    case KindInstrument:
        CurInstrument = static_cast<u16>(n);
        ui().instrumentNumberChanged();
        if (activate) Entries().toolWindows->BringForward(ToolWindow::InstrumentEditor);
        break;
    case KindSample:
        if (xmMode()) {
            // The high byte is the instrument and the low byte the sample: 515 (2 × 256 + 3) is
            // sample 3 of instrument 2. The instrument is set and announced first, because the
            // sample number counts within it.
            CurInstrument = static_cast<u16>(n >> 8);
            ui().instrumentNumberChanged();
            CurSample = static_cast<u16>(n & 0xFF);
            ui().xmSampleNumberChanged();
        } else {
            CurSample = static_cast<u16>(n & 0xFF);
            ui().sampleNumberChanged();
        }
        Entries().toolWindows->SampleEditorReset();
        if (activate) Entries().toolWindows->BringForward(ToolWindow::SampleEditor);
        break;
    case KindPattern:
        // Merely selecting a pattern leaves CurPattern as it is; it takes a double click to
        // switch.
        if (!activate) break;
        CurPattern = static_cast<u16>(n);
        ui().patternSelected();
        // The pattern is shown either inside the main window or in a frame of its own, and
        // whichever holds it is brought to the front. If the main window is not a TQV2Form, the
        // frame step is skipped.
        if (PatternInMain != 0) {
            ActivateWindow(MainWindow());
        } else if (auto* form = qobject_cast<TQV2Form*>(MainWindow())) {
            PatternFrame& frame = form->PatternWindowFrame();
            frame.show();
            frame.raise();
            frame.activateWindow();
        }
        break;
    // listItem keeps a double click on a tree folder from starting a load; there it just expands
    // or collapses the node.
    default:
        // Loads what the item menu's Load would (never several modules one over the other).
        if (listItem && activate && IsFileItem(code) && CheckSelected().load) Load();
        break;
    }
}

// Opens the topmost selected row alone. A file is the exception: selectItem passes on to Load,
// which takes the whole selection.
void TBrowserForm::ActivateSelected() {
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty()) selectItem(items_[static_cast<std::size_t>(rows.front())].code, true, true);
}

void TBrowserForm::Load() {
    // A copy: a module load rebuilds the song tree, and the list may change under the walk.
    std::vector<BrowserItem> chosen;
    for (const int r : SelectedRows()) chosen.push_back(items_[static_cast<std::size_t>(r)]);
    // The song tree shows the instruments just loaded.
    if (LoadBrowserFiles(chosen, Options[OptBrowserReplace] != 0)) BuildSongTree();
}

void TBrowserForm::Save() {
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty()) SaveBrowserItem(items_[static_cast<std::size_t>(rows.front())].code);
}

void TBrowserForm::Delete() {
    const BusyCursor busy;
    // The codes are copied out first, so the deletion does not depend on items_, which ItemDeleted
    // may shorten.
    std::vector<u32> codes;
    for (const int r : SelectedRows()) codes.push_back(items_[static_cast<std::size_t>(r)].code);
    const DeletedKinds gone = DeleteBrowserItems(codes);
    if (gone.instruments) {
        FillInstrumentList();
        ui().instrumentNumberChanged();
        BuildSongTree();
    }
    if (gone.samples) {
        if (xmMode())
            ui().xmSampleNumberChanged();
        else
            ui().sampleNumberChanged();
    }
    // Comes last because it reads the tree's current node, and BuildSongTree may just have
    // replaced the song nodes.
    FillContent();
}

int TBrowserForm::rowOfCode(u32 code) const {
    for (std::size_t r = 0; r < items_.size(); ++r)
        if (items_[r].code == code) return static_cast<int>(r);
    return -1;
}

namespace {

// The code and name of a renamed or deleted item.
struct Noticed {
    u32 code;
    std::string name;
};

// Builds the code the same way selectItem takes it apart, so it can be compared with the codes in
// items_. The name is empty when a number is out of range; instruments count from 1, samples from
// 0. For an instrument the sample number is ignored.
Noticed noticed(BrowserItemKind kind, int instrument, int sample) {
    if (kind == BrowserItemKind::Instrument)
        return {InstrumentCode + static_cast<u32>(instrument),
                instrument >= 1 && instrument <= MaxInstruments
                    ? Cp1252ToUtf8(InstrumentNames[instrument].view())
                    : ""};
    if (xmMode()) {
        const bool valid = instrument >= 1 && instrument <= MaxXMInstruments && sample >= 0 &&
                           sample < XMSamplesPerInstrument;
        return {SampleCode + static_cast<u32>(instrument * 256 + sample),
                valid ? Cp1252ToUtf8(XMSampleNames[instrument][sample].view()) : ""};
    }
    const bool valid = sample >= 0 && sample < NumBankSamples;
    return {SampleCode + static_cast<u32>(sample), valid ? Cp1252ToUtf8(SampleNames[sample].view()) : ""};
}

} // namespace

// Tells whether the list on screen can hold the item: instruments appear under the first group,
// samples under the second or under their own instrument's node. The notices below do nothing when
// it is false.
bool TBrowserForm::Lists(BrowserItemKind kind, int instrument) const {
    const QTreeWidgetItem* node = tree_->currentItem();
    if (node == nullptr) return false;
    if (kind == BrowserItemKind::Instrument) return node == groups_[0];
    return node == groups_[1] || NodeCode(node) == InstrumentCode + static_cast<u32>(instrument);
}

void TBrowserForm::ItemRenamed(BrowserItemKind kind, int instrument, int sample) {
    if (!Lists(kind, instrument)) return;
    const Noticed n = noticed(kind, instrument, sample);
    for (std::size_t r = 0; r < items_.size(); ++r) {
        if (items_[r].code != n.code) continue;
        // items_ and the model are changed together, because a later sort rebuilds the rows from
        // items_ and would bring the old name back.
        items_[r].caption = n.name;
        model_->item(static_cast<int>(r), 0)->setText(textOf(n.name));
    }
    fitNames();
    if (kind == BrowserItemKind::Instrument)
        for (int i = 0; i < groups_[0]->childCount(); ++i)
            if (NodeCode(groups_[0]->child(i)) == n.code) groups_[0]->child(i)->setText(0, textOf(n.name));
}

// The row is searched again after each removal, since the rows below move up. items_ and the model
// lose it in the same step to stay aligned.
void TBrowserForm::ItemDeleted(BrowserItemKind kind, int instrument, int sample) {
    if (!Lists(kind, instrument)) return;
    const Noticed n = noticed(kind, instrument, sample);
    // Removing a selected row changes the selection; without the flag, listSelectionChanged could
    // make a neighbouring item current.
    filling_ = true;
    for (int r = rowOfCode(n.code); r >= 0; r = rowOfCode(n.code)) {
        items_.erase(items_.begin() + r);
        model_->removeRow(r);
    }
    filling_ = false;
    // Walks backwards so that taking a child does not shift those still to be checked. takeChild
    // hands over ownership, and the unique_ptr deletes the node.
    if (kind == BrowserItemKind::Instrument)
        for (int i = groups_[0]->childCount() - 1; i >= 0; --i)
            if (NodeCode(groups_[0]->child(i)) == n.code)
                const std::unique_ptr<QTreeWidgetItem> gone(groups_[0]->takeChild(i));
    updateStatus();
}

} // namespace qv2
