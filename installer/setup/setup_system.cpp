/*
 * Reads the state of a disk through statvfs and runs desktop cache tools as child processes. A
 * failed query yields the default DiskState, which reads as zero free bytes, and RunCacheTool
 * gives its caller no sign of whether the tool ran.
 */
#include "installer/setup/setup_system.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace qv2::setup {

DiskState SystemDiskProbe::query(const std::filesystem::path& path) {
    std::filesystem::path probe = path;
    std::error_code ec;
    // The install folder may not exist yet, so the search climbs to a parent that does; "/" is its
    // own parent and ends it.
    while (!std::filesystem::exists(probe, ec) && probe.has_parent_path() && probe.parent_path() != probe)
        probe = probe.parent_path();
    struct statvfs vfs {};
    if (::statvfs(probe.c_str(), &vfs) != 0) return {};
    DiskState state;
    state.readOnly = (vfs.f_flag & ST_RDONLY) != 0;
    // Both factors are widened first, so the product is not cut to 32 bits.
    state.freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
    return state;
}

void RunCacheTool(const std::string& tool, const std::filesystem::path& folder) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string arg0 = tool, arg1 = folder.string();
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return;
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    int status = 0;
    // Zero means the child still runs; its exit and a waitpid error both end the loop.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // The blocking waitpid after the kill reaps the child, so no zombie remains.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace qv2::setup
