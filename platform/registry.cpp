/*
 * Turns calls on a key handle into calls on the hive behind it, and holds a process's hives
 * together. A RegKey keeps a shared hive, a path from that hive's root and an access right, not a
 * pointer to a node, so the hive finds the key anew whenever it is read or changed. Calls that
 * change something pass writable() first; those that take a subkey path then build the full path
 * with childPath(), and only after that is the hive reached. A RegistryStore hands out the root
 * keys from which others are opened, and registry() picks the store in use.
 */
#include "platform/registry.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace qv2 {

namespace {

// Counted in bytes, so a UTF-8 name with multi-byte characters reaches the limit with fewer
// characters.
constexpr std::size_t MaxKeyNameLength = 255;

// Not owned. While it is null, registry() falls back to its own store.
RegistryStore* installedStore = nullptr;

std::span<const std::byte> TextBytes(std::string_view s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

} // namespace

// ---- RegKey ----

void RegKey::close() {
    hive_.reset();
    path_.clear();
}

// Appends the names in path to this key's own path: "a\b" under key x gives x, a, b, and an empty
// path gives x alone. A leading or doubled "\" leaves an empty name and so gives InvalidName.
// After a failure out may hold part of the path, so callers use it only on Success.
RegStatus RegKey::childPath(std::string_view path, RegPath& out) const {
    if (!hive_) return RegStatus::InvalidHandle;
    out = path_;
    while (!path.empty()) {
        const std::size_t sep = path.find('\\');
        const std::string_view name = path.substr(0, sep);
        if (name.empty() || name.size() > MaxKeyNameLength) return RegStatus::InvalidName;
        // Deeper keys could be written but not read back: the whole hive file would then count as damaged.
        if (out.size() == MaxKeyDepth) return RegStatus::InvalidName;
        out.emplace_back(name);
        if (sep == std::string_view::npos) break;
        path.remove_prefix(sep + 1); // a trailing "\" is allowed
    }
    return RegStatus::Success;
}

RegStatus RegKey::writable() const {
    if (!hive_) return RegStatus::InvalidHandle;
    return access_ == RegAccess::All ? RegStatus::Success : RegStatus::AccessDenied;
}

// out is replaced only on success; a failed open leaves the caller's handle as it was. The new
// handle gets the access asked for, whatever this key has.
RegStatus RegKey::openKey(std::string_view path, RegAccess access, RegKey& out) const {
    RegPath full;
    RegStatus s = childPath(path, full);
    if (s == RegStatus::Success) s = hive_->openKey(full);
    if (s != RegStatus::Success) return s;
    out = RegKey(hive_, std::move(full), access);
    return s;
}

// Write access is checked first, so a read-only handle gets AccessDenied even when the subkey
// already exists.
RegStatus RegKey::createKey(std::string_view path, RegKey& out, bool* created) const {
    RegPath full;
    RegStatus s = writable();
    if (s == RegStatus::Success) s = childPath(path, full);
    if (s == RegStatus::Success) s = hive_->createKey(full, created);
    if (s != RegStatus::Success) return s;
    out = RegKey(hive_, std::move(full), RegAccess::All);
    return s;
}

RegStatus RegKey::queryValue(std::string_view name, std::span<std::byte> buffer, std::uint32_t* size,
                             RegType* type) const {
    if (!hive_) return RegStatus::InvalidHandle;
    return hive_->queryValue(path_, name, buffer, size, type);
}

RegStatus RegKey::setValue(std::string_view name, RegType type, std::span<const std::byte> data) const {
    const RegStatus s = writable();
    return s == RegStatus::Success ? hive_->setValue(path_, name, type, data) : s;
}

RegStatus RegKey::setDword(std::string_view name, std::uint32_t value) const {
    std::byte le[4];
    // Lowest byte first on every machine: 0x12345678 is stored as 78 56 34 12, the order the
    // hive's text form expects.
    for (int i = 0; i < 4; ++i) le[i] = static_cast<std::byte>(value >> (8 * i));
    return setValue(name, RegType::Dword, le);
}

RegStatus RegKey::setString(std::string_view name, std::string_view text) const {
    std::string data(text);
    // The zero counts as data: "ab" is stored as 3 bytes and an empty text as 1.
    data.push_back('\0');
    return setValue(name, RegType::String, TextBytes(data));
}

RegStatus RegKey::enumValue(std::uint32_t index, std::string& name, std::span<std::byte> buffer,
                            std::uint32_t* size, RegType* type) const {
    if (!hive_) return RegStatus::InvalidHandle;
    return hive_->enumValue(path_, index, name, buffer, size, type);
}

RegStatus RegKey::enumKey(std::uint32_t index, std::string& name) const {
    if (!hive_) return RegStatus::InvalidHandle;
    return hive_->enumKey(path_, index, name);
}

RegStatus RegKey::deleteValue(std::string_view name) const {
    const RegStatus s = writable();
    return s == RegStatus::Success ? hive_->deleteValue(path_, name) : s;
}

// An empty path means this key itself, which the hive refuses only for its root.
RegStatus RegKey::deleteKey(std::string_view path) const {
    RegPath full;
    RegStatus s = writable();
    if (s == RegStatus::Success) s = childPath(path, full);
    return s == RegStatus::Success ? hive_->deleteKey(full, false) : s;
}

RegStatus RegKey::deleteTree(std::string_view path) const {
    RegPath full;
    RegStatus s = writable();
    if (s == RegStatus::Success) s = childPath(path, full);
    return s == RegStatus::Success ? hive_->deleteKey(full, true) : s;
}

RegStatus RegKey::flush() const {
    if (!hive_) return RegStatus::InvalidHandle;
    return hive_->flush();
}

// ---- RegistryStore ----

RegistryStore::RegistryStore(const std::filesystem::path& folder) {
    // The enum's value is the index into hives_. Handles share ownership, so a hive outlives the
    // store while a key is still open, and its last flush then waits for that key.
    for (RegHive h : {RegHive::CurrentUser, RegHive::LocalMachine})
        hives_[static_cast<int>(h)] = std::make_shared<RegHiveFile>(folder / hiveFileName(h));
}

std::filesystem::path RegistryStore::defaultFolder() {
    // Here and below, a variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("QV2_REGISTRY_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Tolvanix";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return std::filesystem::path(home) / ".config" / "Tolvanix";
}

std::filesystem::path RegistryStore::hiveFileName(RegHive hive) {
    return hive == RegHive::CurrentUser ? "user.reg" : "machine.reg";
}

RegKey RegistryStore::root(RegHive hive) {
    auto& h = hives_[static_cast<int>(hive)];
    h->openKey({}); // picks up a newer file
    return RegKey(h, {}, RegAccess::All);
}

std::filesystem::path RegistryStore::hiveFile(RegHive hive) const {
    return hives_[static_cast<int>(hive)]->file();
}

RegStatus RegistryStore::flush() {
    RegStatus result = RegStatus::Success;
    // A failure does not stop the loop, so the other hive is still flushed; the last failure is
    // the one returned.
    for (auto& h : hives_)
        if (RegStatus s = h->flush(); s != RegStatus::Success) result = s;
    return result;
}

void RegistryStore::setFaultHook(const RegFaultHook& hook) {
    for (auto& h : hives_) h->setFaultHook(hook);
}

RegistryStore& registry() {
    // Checked before the static, so the default store is not created by calls made while another
    // is installed.
    if (installedStore) return *installedStore;
    static RegistryStore store(RegistryStore::defaultFolder());
    return store;
}

// Remembers the store installed before, so scopes can nest. They must end in reverse order, and
// the store must outlive its scope.
ScopedRegistry::ScopedRegistry(RegistryStore& store) : saved_(installedStore) {
    installedStore = &store;
}
ScopedRegistry::~ScopedRegistry() {
    installedStore = saved_;
}

} // namespace qv2
