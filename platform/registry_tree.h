// The registry's data in memory: a tree of keys that hold typed values. Names compare without case (ASCII),
// keep the case they were created with, and keys and values keep the order in which they were added.
// A process also keeps the changes it made since its last flush, so that they can be replayed onto a newer
// copy of the hive file that another process wrote meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv2 {

// Value types, numbered as the program's stored data expects; other numbers pass through unchanged.
enum class RegType : std::uint32_t { None = 0, String = 1, Binary = 3, Dword = 4 };

enum class RegStatus {
    Success,
    NotFound,      // no such key or value
    MoreData,      // the caller's buffer is too small; nothing was copied
    NoMoreItems,   // enumeration index past the last item
    AccessDenied,  // a write through a handle opened for reading
    InvalidHandle, // a closed or never opened key handle
    KeyDeleted,    // the handle's key was deleted
    InvalidName,   // an empty or over-long key name in a path, or a path nested too deep
    HasSubkeys,    // deleteKey on a key that still has subkeys
    IoError,       // the hive file could not be written
};

// Keys nest at most this deep (a deeper path is an InvalidName). A hive file with deeper keys is damaged: the
// tree is walked recursively.
inline constexpr std::size_t MaxKeyDepth = 512;

using RegBytes = std::vector<std::byte>;
using RegPath = std::vector<std::string>; // key names from the hive's root

bool RegNamesEqual(std::string_view a, std::string_view b);
// The name as RegNamesEqual compares it: equal names give equal folded names.
std::string RegFoldedName(std::string_view name);

struct RegValue {
    std::string name; // empty: the key's default (unnamed) value
    RegType type = RegType::None;
    RegBytes data;
};

struct RegNode {
    std::string name;
    std::vector<RegValue> values;
    std::vector<std::unique_ptr<RegNode>> subkeys;

    RegNode* subkey(std::string_view key);
    const RegNode* subkey(std::string_view key) const;
    RegNode& addSubkey(std::string_view key); // the existing subkey of that name, or a new last one
    bool removeSubkey(std::string_view key);

    RegValue* value(std::string_view valueName);
    const RegValue* value(std::string_view valueName) const;
    // Replaces the data of an existing value in its place (keeping its name's case), or appends a new value.
    void setValue(std::string_view valueName, RegType type, RegBytes data);
    bool removeValue(std::string_view valueName);

    RegNode* find(const RegPath& path);
    const RegNode* find(const RegPath& path) const;
    RegNode& make(const RegPath& path); // creates the missing keys along the path
};

// One change a process made to a hive.
struct RegChange {
    enum class Kind { CreateKey, SetValue, DeleteValue, DeleteKey, DeleteTree };
    Kind kind = Kind::CreateKey;
    RegPath path;     // the key changed, created or deleted
    std::string name; // the value's name (SetValue, DeleteValue)
    RegType type = RegType::None;
    RegBytes data;
};

// Applies a change to a tree. Replayed onto another process's newer tree, a change recreates the keys it
// needs; a DeleteKey leaves a key alone that has gained subkeys meanwhile.
void ApplyChange(RegNode& root, const RegChange& change);

// A fresh hive holds the predefined key "Software", as every hive of the program's platform does.
void AddPredefinedKeys(RegNode& root);

} // namespace qv2
