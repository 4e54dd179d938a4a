/*
 * Creates uniquely named files beside a target and clears away those left by processes that have
 * ended. The file name carries all the state: TemporaryOwner parses the process id back out of it,
 * and RemoveDeadTemporaries deletes the file when that process is gone. CreateTemporaryBeside does
 * this sweep before it opens a new file.
 */
#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <memory>

namespace qv2 {

namespace {

// TemporaryOwner recognises only these kinds, so files of a kind not listed here would never be
// swept.
constexpr std::string_view Kinds[] = {TemporaryKind, BackupKind};
constexpr int CreateAttempts = 100;

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// Reads the decimal number at the start of `text`; false when there is none or it overflows.
bool TakeNumber(std::string_view& text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and only tests for the process. An error such as EPERM means that
    // it exists under another user, so only ESRCH counts as ended.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent path, which opendir could not open.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

// For the target "a.qv2", ".a.qv2.tmp123-4" gives 123, while ".a.qv2.tmp123" and
// ".a.qv2.tmp123-4x" give 0.
pid_t TemporaryOwner(std::string_view fileName, std::string_view targetName) {
    if (targetName.empty() || !fileName.starts_with('.')) return 0;
    fileName.remove_prefix(1);
    if (!fileName.starts_with(targetName)) return 0;
    fileName.remove_prefix(targetName.size());
    if (!fileName.starts_with('.')) return 0;
    fileName.remove_prefix(1);
    for (const std::string_view kind : Kinds) {
        if (!fileName.starts_with(kind)) continue;
        std::string_view rest = fileName.substr(kind.size());
        long long pid = 0, serial = 0;
        // from_chars accepts a minus sign, hence the test for a positive number; the cast
        // comparison rejects ids too large for pid_t.
        if (!TakeNumber(rest, pid) || pid <= 0 || pid != static_cast<pid_t>(pid) || !rest.starts_with('-'))
            return 0;
        rest.remove_prefix(1);
        if (!TakeNumber(rest, serial) || !rest.empty()) return 0;
        return static_cast<pid_t>(pid);
    }
    return 0;
}

int RemoveDeadTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = FolderOf(target);
    const std::string name = target.filename().string();
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return 0;
    const int fd = ::dirfd(dir.get());
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const pid_t owner = TemporaryOwner(entry->d_name, name);
        if (owner == 0 || ProcessRuns(owner)) continue;
        if (::unlinkat(fd, entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

int CreateTemporaryBeside(const std::filesystem::path& target, std::string_view kind, std::string& name,
                          mode_t mode) {
    // Shared by all calls and atomic, so threads of one process get different serial numbers.
    static std::atomic<unsigned> counter{0};
    RemoveDeadTemporaries(target);
    const std::string prefix = (FolderOf(target) / ("." + target.filename().string() + ".")).string() +
                               std::string(kind) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        name = prefix + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a name already taken is worth another try; other errors return at once with errno
        // intact.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace qv2
