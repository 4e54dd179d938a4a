/*
 * Output goes to a uniquely named temporary file, which close() syncs, closes and renames over the
 * final path in that order. The first error stays in error_ and blocks the rename, so a failed
 * write keeps the old file even when the caller ignores its result and calls close() anyway.
 */
#include "formats/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv2 {

namespace {
std::atomic<unsigned> tempCounter{0};
} // namespace

std::unique_ptr<ReplacingFileSink> ReplacingFileSink::create(const std::string& path, std::string& error) {
    // A name of our own beside the file, so the rename stays on one file system.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%d-%u.tmp", static_cast<int>(::getpid()), tempCounter++);
        std::string temp = path + suffix;
        // O_EXCL refuses a name already in use, and only that error moves on to the next counter
        // value.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::unique_ptr<ReplacingFileSink>(new ReplacingFileSink(fd, path, std::move(temp)));
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return nullptr;
        }
    }
    error = std::strerror(EEXIST);
    return nullptr;
}

ReplacingFileSink::~ReplacingFileSink() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) ::unlink(temp_.c_str());
}

bool ReplacingFileSink::failWith(int err) {
    if (error_.empty()) error_ = std::strerror(err);
    return false;
}

bool ReplacingFileSink::write(std::span<const u8> bytes) {
    if (fd_ < 0) return failWith(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so it is reported as a full disk; a short write
        // just continues from done.
        if (n <= 0) return failWith(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFileSink::close() {
    if (fd_ < 0) return placed_ && error_.empty();
    // EINVAL means the file cannot be synced at all and is not counted as a failure.
    if (::fsync(fd_) != 0 && errno != EINVAL) failWith(errno);
    if (::close(fd_) != 0 && errno != EINTR) failWith(errno);
    fd_ = -1;
    if (!error_.empty()) return false;
    if (::rename(temp_.c_str(), path_.c_str()) != 0) return failWith(errno);
    placed_ = true;
    return true;
}

} // namespace qv2
