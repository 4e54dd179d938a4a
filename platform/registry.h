// The registry: a store of keys, subkeys and typed values with the model and the reading rules the program's
// settings code was written against, kept in a text file per hive (registry_text.h) under
// $XDG_CONFIG_HOME/Tolvanix/ (QV2_REGISTRY_DIR names another folder, for tests).
//
// The tracker and the Setup program both use it. Each process has its own RegistryStore; a change becomes
// visible to the other process when it is flushed (RegKey::flush, RegistryStore::flush, or when the store
// goes away), and a flush never loses the other process's flushed changes (registry_hive.h). A key opened or
// created afterwards sees them.
//
// Reading rules the settings code relies on:
// - queryValue copies a value whole into the caller's buffer and sets *size to its length. A value longer
// than
//   the buffer gives MoreData, leaves the buffer untouched and sets *size to the length needed; a shorter one
//   fills only the first bytes. A buffer without storage (empty span, null data) asks for the size alone.
// - enumValue and enumKey go by index, in the order in which the values and keys were added; a changed value
//   keeps its place. The key's default (unnamed) value is enumerated like the others, with an empty name.
// - Names of keys and values compare without case (ASCII) and keep the case they were created with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry_hive.h"

namespace qv2 {

enum class RegHive { CurrentUser, LocalMachine };
enum class RegAccess { Read, All };

class RegistryStore;

// An open key. Closing it (or letting it go) releases nothing but the handle: changes stay pending in the
// hive until a flush. A default-constructed handle is closed, and every call on it gives InvalidHandle.
class RegKey {
public:
    RegKey() = default;

    bool valid() const { return hive_ != nullptr; }
    explicit operator bool() const { return valid(); }
    void close();

    // Subkey paths are relative to this key, with "\" between names; an empty path names this key again.
    RegStatus openKey(std::string_view path, RegAccess access, RegKey& out) const;
    RegStatus createKey(std::string_view path, RegKey& out, bool* created = nullptr) const;

    RegStatus queryValue(std::string_view name, std::span<std::byte> buffer, std::uint32_t* size = nullptr,
                         RegType* type = nullptr) const;
    RegStatus setValue(std::string_view name, RegType type, std::span<const std::byte> data) const;
    RegStatus setDword(std::string_view name, std::uint32_t value) const;
    // A string value: the text and its terminating zero.
    RegStatus setString(std::string_view name, std::string_view text) const;

    RegStatus enumValue(std::uint32_t index, std::string& name, std::span<std::byte> buffer,
                        std::uint32_t* size = nullptr, RegType* type = nullptr) const;
    RegStatus enumKey(std::uint32_t index, std::string& name) const;

    RegStatus deleteValue(std::string_view name) const;
    RegStatus deleteKey(std::string_view path) const; // only a key without subkeys
    RegStatus deleteTree(std::string_view path) const;

    RegStatus flush() const;

private:
    friend class RegistryStore;
    RegKey(std::shared_ptr<RegHiveFile> hive, RegPath path, RegAccess access)
        : hive_(std::move(hive)), path_(std::move(path)), access_(access) {}
    RegStatus childPath(std::string_view path, RegPath& out) const;
    RegStatus writable() const;

    std::shared_ptr<RegHiveFile> hive_;
    RegPath path_;
    RegAccess access_ = RegAccess::Read;
};

// One process's registry: the hives of one folder.
class RegistryStore {
public:
    explicit RegistryStore(const std::filesystem::path& folder);

    // QV2_REGISTRY_DIR when set, else $XDG_CONFIG_HOME/Tolvanix, else ~/.config/Tolvanix.
    static std::filesystem::path defaultFolder();
    static std::filesystem::path hiveFileName(RegHive hive); // "user.reg", "machine.reg"

    // The hive's root key, opened with full access.
    RegKey root(RegHive hive);
    std::filesystem::path hiveFile(RegHive hive) const;
    RegStatus flush(); // both hives
    void setFaultHook(const RegFaultHook& hook);

private:
    std::shared_ptr<RegHiveFile> hives_[2];
};

// The store the program's code uses: created on first use in defaultFolder(), unless a ScopedRegistry has
// put another in place.
RegistryStore& registry();

class ScopedRegistry {
public:
    explicit ScopedRegistry(RegistryStore& store);
    ~ScopedRegistry();
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    RegistryStore* saved_;
};

} // namespace qv2
