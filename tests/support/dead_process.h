// The id of a process that has ended, and the temporary file such a process leaves beside a target when it
// is killed in the middle of a write: for tests of what a later write or run removes.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace qv2::test {

// A child that exits at once, reaped: its id names no running process (until the system reuses it).
inline pid_t DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child < 0) std::abort();
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Plants the temporary that a write of `target` by process `pid` leaves: ".<name>.<kind><pid>-0" beside it,
// holding `content`. Returns its path.
inline std::filesystem::path PlantTemporary(const std::filesystem::path& target, pid_t pid,
                                            const std::string& content = "partial",
                                            const std::string& kind = "tmp") {
    const auto temp =
        target.parent_path() / ("." + target.filename().string() + "." + kind + std::to_string(pid) + "-0");
    WriteFileText(temp, content);
    return temp;
}

} // namespace qv2::test
