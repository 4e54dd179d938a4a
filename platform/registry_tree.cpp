/*
 * Searches and edits the in-memory key tree and applies recorded changes to it. Lookups are linear
 * scans through RegNamesEqual, so names that differ only in ASCII case mean the same entry.
 * addSubkey and setValue search before they append, which keeps siblings unique as long as entries
 * are added through them. ApplyChange is built from these operations: make where a change may
 * create keys, find where it must not.
 */
#include "platform/registry_tree.h"

#include <algorithm>
#include <utility>

namespace qv2 {

namespace {

// Only a to z are shifted, so bytes from 0x80 compare exactly and the locale has no influence.
char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Node>
Node* FindSubkey(Node& node, std::string_view key) {
    for (const auto& k : node.subkeys)
        if (RegNamesEqual(k->name, key)) return k.get();
    return nullptr;
}

// The result points into the vector, so adding or removing a value can invalidate it.
template <class Node>
auto* FindValue(Node& node, std::string_view valueName) {
    auto it = std::find_if(node.values.begin(), node.values.end(),
                           [&](const RegValue& v) { return RegNamesEqual(v.name, valueName); });
    return it == node.values.end() ? nullptr : &*it;
}

// An empty path gives the root itself; the first missing key ends the walk with null.
template <class Node>
Node* FindPath(Node& root, const RegPath& path) {
    Node* node = &root;
    for (const auto& key : path) {
        node = node->subkey(key);
        if (!node) return nullptr;
    }
    return node;
}

} // namespace

bool RegNamesEqual(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

std::string RegFoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = FoldCase(c);
    return folded;
}

RegNode* RegNode::subkey(std::string_view key) {
    return FindSubkey(*this, key);
}
const RegNode* RegNode::subkey(std::string_view key) const {
    return FindSubkey(*this, key);
}

// Nodes live on the heap and the vector moves only their pointers, so the returned reference
// survives later additions. It ends when the key or one of its parents is removed.
RegNode& RegNode::addSubkey(std::string_view key) {
    if (RegNode* existing = subkey(key)) return *existing;
    auto node = std::make_unique<RegNode>();
    node->name = std::string(key);
    subkeys.push_back(std::move(node));
    return *subkeys.back();
}

bool RegNode::removeSubkey(std::string_view key) {
    auto it = std::find_if(subkeys.begin(), subkeys.end(),
                           [&](const auto& k) { return RegNamesEqual(k->name, key); });
    if (it == subkeys.end()) return false;
    subkeys.erase(it);
    return true;
}

RegValue* RegNode::value(std::string_view valueName) {
    return FindValue(*this, valueName);
}
const RegValue* RegNode::value(std::string_view valueName) const {
    return FindValue(*this, valueName);
}

void RegNode::setValue(std::string_view valueName, RegType type, RegBytes data) {
    if (RegValue* existing = value(valueName)) {
        existing->type = type;
        existing->data = std::move(data);
        return;
    }
    values.push_back(RegValue{std::string(valueName), type, std::move(data)});
}

bool RegNode::removeValue(std::string_view valueName) {
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const RegValue& v) { return RegNamesEqual(v.name, valueName); });
    if (it == values.end()) return false;
    values.erase(it);
    return true;
}

RegNode* RegNode::find(const RegPath& path) {
    return FindPath(*this, path);
}
const RegNode* RegNode::find(const RegPath& path) const {
    return FindPath(*this, path);
}

RegNode& RegNode::make(const RegPath& path) {
    RegNode* node = this;
    for (const auto& key : path) node = &node->addSubkey(key);
    return *node;
}

void ApplyChange(RegNode& root, const RegChange& change) {
    using Kind = RegChange::Kind;
    switch (change.kind) {
    case Kind::CreateKey: root.make(change.path); break;
    case Kind::SetValue: root.make(change.path).setValue(change.name, change.type, change.data); break;
    case Kind::DeleteValue:
        // Uses find, not make, so that deleting a value never creates its key.
        if (RegNode* node = root.find(change.path)) node->removeValue(change.name);
        break;
    case Kind::DeleteKey:
    case Kind::DeleteTree: {
        if (change.path.empty()) break; // the root is never deleted
        // For {"Software", "X"} this is {"Software"}; for a single name it is empty, and find then
        // returns the root.
        RegPath parentPath(change.path.begin(), change.path.end() - 1);
        RegNode* parent = root.find(parentPath);
        if (!parent) break;
        const RegNode* node = parent->subkey(change.path.back());
        if (!node || (change.kind == Kind::DeleteKey && !node->subkeys.empty())) break;
        // Erasing the owning pointer frees the whole subtree, so node dangles from here on.
        parent->removeSubkey(change.path.back());
        break;
    }
    }
}

// Does nothing when the key is already there, because addSubkey then returns the existing one.
void AddPredefinedKeys(RegNode& root) {
    root.addSubkey("Software");
}

} // namespace qv2
