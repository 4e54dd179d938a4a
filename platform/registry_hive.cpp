/*
 * Answers the key and value operations of one hive from a tree in memory, under one mutex. A
 * change goes through record(), which applies it to root_ and adds it to journal_; the file side
 * later replays that journal onto whatever the file then holds. Only openKey and createKey look
 * for a newer file first, the other operations here work on the tree as it stands. Since a refresh
 * can replace the whole tree, nodes are looked up by path under the lock and no pointer to one is
 * kept between calls.
 */
#include "platform/registry_hive.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qv2 {

namespace {

// Copies a value's data the way the stored-data rules say: all of it, or nothing when it does not fit.
RegStatus CopyOut(const RegValue& v, std::span<std::byte> buffer, std::uint32_t* size, RegType* type) {
    const auto needed = static_cast<std::uint32_t>(v.data.size());
    // Set before the checks below, so the caller learns the length on MoreData too: a 5-byte value
    // and a 4-byte buffer give *size 5 and copy nothing.
    if (size) *size = needed;
    if (type) *type = v.type;
    if (buffer.data() == nullptr) return RegStatus::Success; // a size query
    if (buffer.size() < v.data.size()) return RegStatus::MoreData;
    // An empty value may have a null data pointer, which memcpy must not be given even for a
    // length of 0.
    if (!v.data.empty()) std::memcpy(buffer.data(), v.data.data(), v.data.size());
    return RegStatus::Success;
}

} // namespace

RegHiveFile::RegHiveFile(std::filesystem::path file) : file_(std::move(file)) {
    // Gives the tree its predefined keys before the file is first read, which happens on the first
    // openKey or createKey.
    AddPredefinedKeys(root_);
}

RegHiveFile::~RegHiveFile() {
    // The check releases the mutex before flush() takes it again; holding it across both would
    // deadlock, as it is not recursive. A failure cannot be reported from here.
    if (hasPendingChanges()) flush();
}

bool RegHiveFile::hasPendingChanges() const {
    std::lock_guard lock(mutex_);
    return !journal_.empty();
}

void RegHiveFile::setFaultHook(RegFaultHook hook) {
    std::lock_guard lock(mutex_);
    faultHook_ = std::move(hook);
}

// Call with mutex_ held and the change already checked. It is applied before it is moved into the
// journal, since the move empties it.
void RegHiveFile::record(RegChange change) {
    ApplyChange(root_, change);
    journal_.push_back(std::move(change));
}

RegStatus RegHiveFile::openKey(const RegPath& path) {
    std::lock_guard lock(mutex_);
    refreshLocked();
    return root_.find(path) ? RegStatus::Success : RegStatus::NotFound;
}

RegStatus RegHiveFile::createKey(const RegPath& path, bool* created) {
    std::lock_guard lock(mutex_);
    refreshLocked();
    const bool exists = root_.find(path) != nullptr;
    if (created) *created = !exists;
    // A key that already exists adds nothing to the journal, so opening settings this way does not
    // cause a write on the next flush.
    if (!exists) record(RegChange{RegChange::Kind::CreateKey, path, {}, RegType::None, {}});
    return RegStatus::Success;
}

RegStatus RegHiveFile::queryValue(const RegPath& key, std::string_view name, std::span<std::byte> buffer,
                                  std::uint32_t* size, RegType* type) {
    std::lock_guard lock(mutex_);
    const RegNode* node = root_.find(key);
    if (!node) return RegStatus::KeyDeleted;
    const RegValue* v = node->value(name);
    if (!v) return RegStatus::NotFound;
    return CopyOut(*v, buffer, size, type);
}

RegStatus RegHiveFile::setValue(const RegPath& key, std::string_view name, RegType type,
                                std::span<const std::byte> data) {
    std::lock_guard lock(mutex_);
    // The handle's path may no longer lead anywhere, after a delete here or a refresh that brought
    // in another process's delete.
    if (!root_.find(key)) return RegStatus::KeyDeleted;
    record(RegChange{RegChange::Kind::SetValue, key, std::string(name), type,
                     RegBytes(data.begin(), data.end())});
    return RegStatus::Success;
}

RegStatus RegHiveFile::enumValue(const RegPath& key, std::uint32_t index, std::string& name,
                                 std::span<std::byte> buffer, std::uint32_t* size, RegType* type) {
    std::lock_guard lock(mutex_);
    const RegNode* node = root_.find(key);
    if (!node) return RegStatus::KeyDeleted;
    if (index >= node->values.size()) return RegStatus::NoMoreItems;
    const RegValue& v = node->values[index];
    // Filled in even when the data does not fit, so the caller can enlarge its buffer and ask for
    // the same index again.
    name = v.name;
    return CopyOut(v, buffer, size, type);
}

RegStatus RegHiveFile::enumKey(const RegPath& key, std::uint32_t index, std::string& name) {
    std::lock_guard lock(mutex_);
    const RegNode* node = root_.find(key);
    if (!node) return RegStatus::KeyDeleted;
    if (index >= node->subkeys.size()) return RegStatus::NoMoreItems;
    name = node->subkeys[index]->name;
    return RegStatus::Success;
}

RegStatus RegHiveFile::deleteValue(const RegPath& key, std::string_view name) {
    std::lock_guard lock(mutex_);
    const RegNode* node = root_.find(key);
    if (!node) return RegStatus::KeyDeleted;
    if (!node->value(name)) return RegStatus::NotFound;
    record(RegChange{RegChange::Kind::DeleteValue, key, std::string(name), RegType::None, {}});
    return RegStatus::Success;
}

RegStatus RegHiveFile::deleteKey(const RegPath& path, bool tree) {
    std::lock_guard lock(mutex_);
    if (path.empty()) return RegStatus::AccessDenied; // a hive's root stays
    const RegNode* node = root_.find(path);
    // NotFound rather than KeyDeleted, because the path names the key to delete, not the one the
    // caller has open.
    if (!node) return RegStatus::NotFound;
    if (!tree && !node->subkeys.empty()) return RegStatus::HasSubkeys;
    record(RegChange{
        tree ? RegChange::Kind::DeleteTree : RegChange::Kind::DeleteKey, path, {}, RegType::None, {}});
    return RegStatus::Success;
}

} // namespace qv2
