// Temporary files written beside a target and renamed over it when whole. Each is hidden and names its
// target, its kind and the process that made it: ".<name>.<kind><pid>-<n>" in the target's folder, so that a
// process killed in the middle of a write leaves a file that a later write of the same target recognises
// and removes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qv2 {

// The kinds in use: the new content of a file, and the copy that becomes its backup.
inline constexpr std::string_view TemporaryKind = "tmp";
inline constexpr std::string_view BackupKind = "bak";

// Removes the temporaries of `target` (of every kind) whose process no longer runs; the number removed.
// Those of running processes, this one included, stay.
int RemoveDeadTemporaries(const std::filesystem::path& target);

// Creates a new empty temporary of `kind` beside `target` (O_EXCL, with `mode`) after removing the dead
// ones of that target. Returns its descriptor and sets `name`, or returns -1 with errno set.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string_view kind, std::string& name,
                          mode_t mode = 0600);

// The process id a temporary's file name carries, when `fileName` is a temporary of the file named
// `targetName`; 0 otherwise.
pid_t TemporaryOwner(std::string_view fileName, std::string_view targetName);

} // namespace qv2
