// One hive of the registry, backed by its text file (registry_text.h).
//
// The hive's keys and values live in memory; every change is applied there at once and also kept in a
// journal. flush() makes the journal durable: under an inter-process lock (flock on "<file>.lock") it
// re-reads the file, replays the journal onto what it found, so that changes another process flushed
// meanwhile survive, writes a temporary file in the same folder, syncs it and renames it over the old one. A
// write that fails at any point leaves the old file whole and keeps the journal for the next flush.
//
// Opening or creating a key picks up a newer file that another process wrote (the journal is replayed onto
// it). A file that cannot be parsed is set aside as "<file>.damaged" and the hive starts empty, so the
// program's defaults apply.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/registry_tree.h"

namespace qv2 {

// Points of a flush at which a test can make the write fail, as a crash or a full disk would.
// A failure at Write stops after half of the text is written.
enum class RegFaultPoint { CreateTemp, Write, Sync, Rename };
using RegFaultHook = std::function<bool(RegFaultPoint)>;

class RegHiveFile {
public:
    explicit RegHiveFile(std::filesystem::path file);
    ~RegHiveFile(); // flushes what is still pending, as well as it can
    RegHiveFile(const RegHiveFile&) = delete;
    RegHiveFile& operator=(const RegHiveFile&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Key operations by path from the hive's root. Queries follow the stored-data rules of RegKey
    // (registry.h).
    RegStatus openKey(const RegPath& path);
    RegStatus createKey(const RegPath& path, bool* created);
    RegStatus queryValue(const RegPath& key, std::string_view name, std::span<std::byte> buffer,
                         std::uint32_t* size, RegType* type);
    RegStatus setValue(const RegPath& key, std::string_view name, RegType type,
                       std::span<const std::byte> data);
    RegStatus enumValue(const RegPath& key, std::uint32_t index, std::string& name,
                        std::span<std::byte> buffer, std::uint32_t* size, RegType* type);
    RegStatus enumKey(const RegPath& key, std::uint32_t index, std::string& name);
    RegStatus deleteValue(const RegPath& key, std::string_view name);
    RegStatus deleteKey(const RegPath& path, bool tree); // path names the key deleted

    RegStatus flush();
    bool hasPendingChanges() const;
    void setFaultHook(RegFaultHook hook);

private:
    struct FileStamp {
        bool known = false; // false until the file was first looked at
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        std::timespec mtime{};
        bool operator==(const FileStamp& o) const;
    };
    enum class LoadResult { Loaded, Missing, SetAside, Unreadable };

    // registry_file.cpp: the file side, each called with mutex_ held.
    void refreshLocked();
    LoadResult loadLocked(RegNode& base, bool lockHeld); // sets a damaged file aside only when lockHeld
    bool writeDurablyLocked(const std::string& text);
    FileStamp statFile() const;
    bool fault(RegFaultPoint point) const { return faultHook_ && faultHook_(point); }

    void record(RegChange change);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    RegNode root_;
    std::vector<RegChange> journal_;
    FileStamp stamp_;
    RegFaultHook faultHook_;
};

} // namespace qv2
