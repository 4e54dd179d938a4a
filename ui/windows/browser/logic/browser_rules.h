// The browser's small rules: which item-menu commands a selection allows, the status line, and how the tree
// keeps its share of the width.
#pragma once

#include <string>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

// The item menu (Load, Save, Delete) for the codes selected: only song items allow Delete, and Save when
// there is one; only files allow Load, unless several are selected and one is a module; a mixed selection
// allows nothing.
struct ItemMenuState {
    bool load = false;
    bool save = false;
    bool remove = false;
    bool operator==(const ItemMenuState&) const = default;
};
ItemMenuState CheckSelected(const std::vector<u32>& codes);

// "n item(s)" with nothing selected, else "n selected item(s)" (French "objet(s)", "objet(s)
// sélectionné(s)").
std::string BrowserStatusText(int count, int selected);

// The tree's width after the window's client width changed: the width scaled by new / remembered, rounded;
// when that is at least MinTreeWidth the new client width is remembered, else the tree is MinTreeWidth wide
// and the remembered width stays.
inline constexpr int MinTreeWidth = 128;
struct TreeWidth {
    int tree;
    int remembered;
    bool operator==(const TreeWidth&) const = default;
};
TreeWidth ResizeTree(int treeWidth, int rememberedClient, int newClient);

} // namespace qv2
