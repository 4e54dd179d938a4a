// What a node of the browser's tree carries: its code (browser_codes.h), the real path of a drive or folder,
// its type, and whether a drive is a local fixed disk.
#pragma once

#include <QTreeWidgetItem>
#include <string>

#include "core/song_types.h"

namespace qv2 {

enum BrowserNodeRole : int {
    NodeCodeRole = Qt::UserRole,
    NodePathRole, // QByteArray: the path's own bytes
    NodeTypeRole,
    NodeFixedRole,
};

enum BrowserNodeType : int { NodeComputer, NodeDrive, NodeFolder, NodeSong, NodeGroup, NodeInstrument };

inline u32 NodeCode(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, NodeCodeRole).toUInt() : 0;
}
inline int NodeType(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, NodeTypeRole).toInt() : -1;
}
inline std::string NodePath(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, NodePathRole).toByteArray().toStdString() : std::string();
}
inline bool IsFolderNode(const QTreeWidgetItem* node) {
    return NodeType(node) == NodeDrive || NodeType(node) == NodeFolder;
}

} // namespace qv2
