// The browser's tree: the computer's drives and folders, listed when opened, and the song's node with its
// groups and instruments.
#include <QApplication>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/cp1252.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "platform/folder_reader.h"
#include "ui/windows/browser/browser_form.h"
#include "ui/windows/browser/browser_images.h"
#include "ui/windows/browser/browser_nodes.h"
#include "ui/windows/browser/browser_texts.h"
#include "ui/windows/browser/logic/browser_codes.h"
#include "ui/windows/browser/logic/browser_sort.h"
#include "ui/windows/shared/busy_cursor.h"

namespace qv2 {

namespace T = browser_texts;

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? home : "/";
}

struct SubFolder {
    std::string caption; // the name as it is on disk
    std::string path;
};

// When ReadFolder gives nothing the list is empty, the same as for a folder without subfolders, so
// the caller cannot tell the two apart. The sort is stable: names that compare as equal keep the
// order they were read in.
std::vector<SubFolder> subFolders(const std::string& folder) {
    std::vector<SubFolder> folders;
    if (const auto entries = ReadFolder(folder))
        for (const FolderEntry& e : *entries)
            if (e.kind == FolderEntryKind::Folder) folders.push_back({e.name, JoinPath(folder, e.name)});
    std::stable_sort(folders.begin(), folders.end(), [](const SubFolder& a, const SubFolder& b) {
        return CompareBrowserTexts(a.caption, b.caption) < 0;
    });
    return folders;
}

} // namespace

QTreeWidgetItem* TBrowserForm::addNode(QTreeWidgetItem* parent, const QString& text, const QIcon& icon,
                                       int type, u32 code, const std::string& path) {
    // Owned by its parent node, or by the tree for a root.
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    node->setText(0, text);
    node->setIcon(0, icon);
    node->setData(0, NodeTypeRole, type);
    node->setData(0, NodeCodeRole, code);
    // Kept as raw bytes, so a name that is not valid UTF-8 still leads back to its folder. For a
    // node without a path, NodePath gives an empty string.
    if (!path.empty()) node->setData(0, NodePathRole, QByteArray::fromStdString(path));
    return node;
}

void TBrowserForm::buildRoots() {
    const QSignalBlocker block(tree_);
    computer_ = addNode(nullptr, Tr(T::Computer), ComputerIcon(), NodeComputer, 0, {});
    struct Drive {
        QString text;
        QIcon icon;
        std::string path;
        bool fixed;
    };
    std::vector<Drive> drives = {
        {Tr(T::Home), HomeIcon(), homeFolder(), true},
        {Tr(T::FileSystem), FileSystemIcon(), "/", true},
    };
    for (const MountedVolume& v : MountedVolumes())
        drives.push_back(
            {QString::fromStdString(v.label), VolumeIcon(v.kind), v.mountPoint, v.kind == VolumeKind::Fixed});
    for (const Drive& d : drives) {
        QTreeWidgetItem* node = addNode(computer_, d.text, d.icon, NodeDrive, 0, d.path);
        node->setData(0, NodeFixedRole, d.fixed);
        // The drive has no children yet; the forced mark gives it an arrow to be opened by,
        // without reading the disk now.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // The last drive at "/" wins: if HOME gives "/" too, the home node is set first and then
        // replaced by the file system's.
        if (d.path == "/") fileSystem_ = node;
    }
    computer_->setExpanded(true);
}

// Replaces the whole song node, then puts the highlight back. The old nodes are deleted on the
// way, so the old place is first noted as plain values: a group's index or an instrument's code,
// where 0 means none.
void TBrowserForm::BuildSongTree() {
    // What the tree highlights under the song: the song node, a group, or an instrument (by its code).
    const QTreeWidgetItem* current = tree_->currentItem();
    const bool inSong = songNode_ != nullptr && current != nullptr &&
                        (current == songNode_ || current->parent() == songNode_ ||
                         (current->parent() != nullptr && current->parent()->parent() == songNode_));
    int selectedGroup = -1;
    for (int g = 0; g < 3; ++g)
        if (inSong && current == groups_[g]) selectedGroup = g;
    const u32 selectedInstrument = inSong && NodeType(current) == NodeInstrument ? NodeCode(current) : 0;
    {
        const QSignalBlocker block(tree_);
        if (songNode_ != nullptr) {
            // takeTopLevelItem hands over ownership, and old deletes the node with its groups and
            // instruments at the end of this block. After that current must not be read, nor
            // groups_ until it is filled again.
            const std::unique_ptr<QTreeWidgetItem> old(
                tree_->takeTopLevelItem(tree_->indexOfTopLevelItem(songNode_)));
        }
        const bool xm = ModuleMode == 1;
        const QString title = ModuleTitle.empty() ? QString::fromUtf8(Msg[MsgUntitled])
                                                  : QString::fromStdString(Cp1252ToUtf8(ModuleTitle.view()));
        songNode_ = addNode(nullptr, title, BrowserImageIcon(SongNodeImage(ModuleFileName.view(), xm)),
                            NodeSong, 0, {});
        const UiText names[3] = {T::Instruments, T::Samples, T::Patterns};
        for (int g = 0; g < 3; ++g)
            groups_[g] = addNode(songNode_, Tr(names[g]), BrowserImageIcon(ImageFolder), NodeGroup, 0, {});
        for (const BrowserItem& i : InstrumentNodes())
            addNode(groups_[0], QString::fromStdString(i.caption), BrowserImageIcon(i.image), NodeInstrument,
                    i.code, {});
        songNode_->setExpanded(true);
        // With the highlight outside the song, or nowhere, the selection is not touched and the
        // list is not refilled.
        if (!inSong) return;
        // The same place in the new song: its instrument when it has one, else the instruments.
        QTreeWidgetItem* again = selectedGroup >= 0 ? groups_[selectedGroup] : songNode_;
        if (selectedInstrument != 0) {
            again = groups_[0];
            for (int i = 0; i < groups_[0]->childCount(); ++i)
                if (NodeCode(groups_[0]->child(i)) == selectedInstrument) again = groups_[0]->child(i);
            groups_[0]->setExpanded(true);
            setFolderIcon(groups_[0], true);
        }
        tree_->setCurrentItem(again);
    }
    // The list shows the new song's items (quietly: looking at the tree again changes no current item).
    FillContent();
}

void TBrowserForm::setFolderIcon(QTreeWidgetItem* node, bool open) {
    if (NodeType(node) == NodeFolder || NodeType(node) == NodeGroup)
        node->setIcon(0, BrowserImageIcon(open ? ImageFolderOpen : ImageFolder));
}

// Reads the folder afresh on each call and drops the nodes listed before. Only one level is
// listed: a subfolder gets an arrow if it holds folders itself, but its own children wait for a
// call of their own.
void TBrowserForm::expandFolder(QTreeWidgetItem* node) {
    if (!IsFolderNode(node)) return;
    const BusyCursor busy;
    const QSignalBlocker block(tree_);
    // takeChildren only detaches the nodes; the unique_ptr deletes each with all below it, so
    // pointers to former descendants are dead after this line.
    for (QTreeWidgetItem* child : node->takeChildren()) const std::unique_ptr<QTreeWidgetItem> gone(child);
    const std::vector<SubFolder> folders = subFolders(NodePath(node));
    for (const SubFolder& f : folders) {
        QTreeWidgetItem* child =
            addNode(node, QString::fromUtf8(f.caption), BrowserImageIcon(ImageFolder), NodeFolder, 0, f.path);
        child->setChildIndicatorPolicy(HoldsFolder(f.path) ? QTreeWidgetItem::ShowIndicator
                                                           : QTreeWidgetItem::DontShowIndicator);
    }
    if (!folders.empty()) return;
    // Nothing found: the node closes again; it keeps its mark (to be tried again later) unless it is the root
    // of a local fixed disk.
    node->setExpanded(false);
    const bool fixed = NodeType(node) == NodeDrive && node->data(0, NodeFixedRole).toBool();
    node->setChildIndicatorPolicy(fixed ? QTreeWidgetItem::DontShowIndicator
                                        : QTreeWidgetItem::ShowIndicator);
    // The blocked tree sends no signal when the node closes, so the icon is changed here. On a
    // drive this does nothing.
    setFolderIcon(node, false);
}

// Walks down from the file system's node one name at a time. If a name is not found it returns
// null without setting a current item, and the nodes opened so far are not closed again. The path
// "/" selects the starting node itself.
QTreeWidgetItem* TBrowserForm::RevealFolder(const std::string& path) {
    QTreeWidgetItem* node = fileSystem_;
    if (node == nullptr || path.empty() || path[0] != '/') return nullptr;
    std::string at = "/";
    std::size_t start = 1;
    while (start < path.size()) {
        // For "/usr/lib", start 1 and end 4 cut out usr; then start is 5, find gives npos and the
        // minimum makes end 8, cutting out lib. A doubled or closing slash makes end equal start
        // and is passed over.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            // Joined as in subFolders, so the text can match the path stored in the child byte for
            // byte.
            at = JoinPath(at, path.substr(start, end - start));
            // The children are searched right below, so they must have been listed by the time
            // this returns. A node already open is searched with the children it has.
            node->setExpanded(true);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < node->childCount() && next == nullptr; ++i)
                if (NodePath(node->child(i)) == at) next = node->child(i);
            if (next == nullptr) return nullptr;
            node = next;
        }
        start = end + 1;
    }
    tree_->setCurrentItem(node);
    tree_->scrollToItem(node);
    return node;
}

} // namespace qv2
