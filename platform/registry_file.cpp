// The file side of a hive: loading, setting a damaged file aside, and durable flushes under the
// inter-process lock.
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/registry_hive.h"
#include "platform/registry_text.h"

namespace qv2 {

namespace {

// A hive file this large is not one the program wrote.
constexpr off_t MaxHiveFileBytes = 16 * 1024 * 1024;

int RetryOnEintr(auto&& call) {
    int r;
    do r = call();
    while (r < 0 && errno == EINTR);
    return r;
}

// The exclusive inter-process lock of a hive file, held while it lives.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& lockFile) {
        fd_ = RetryOnEintr([&] { return ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); });
        if (fd_ >= 0 && RetryOnEintr([&] { return ::flock(fd_, LOCK_EX); }) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

std::filesystem::path WithSuffix(const std::filesystem::path& p, const char* suffix) {
    return std::filesystem::path(p.native() + suffix);
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    const int fd = RetryOnEintr([&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        result = ReadResult::Failed;
    } else if (st.st_size > MaxHiveFileBytes) {
        out.assign("(too large)"); // parsed as damaged
    } else {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        for (;;) {
            if (done == out.size()) out.resize(done + 4096); // the file grew: read on
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = ReadResult::Failed;
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        out.resize(done);
    }
    ::close(fd);
    return result;
}

bool WriteAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = RetryOnEintr([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool RegHiveFile::FileStamp::operator==(const FileStamp& o) const {
    return known == o.known && exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
}

RegHiveFile::FileStamp RegHiveFile::statFile() const {
    FileStamp s;
    s.known = true;
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    return s;
}

RegHiveFile::LoadResult RegHiveFile::loadLocked(RegNode& base, bool lockHeld) {
    std::string text;
    switch (ReadWholeFile(file_, text)) {
    case ReadResult::Missing: AddPredefinedKeys(base); return LoadResult::Missing;
    case ReadResult::Failed: return LoadResult::Unreadable;
    case ReadResult::Ok: break;
    }
    if (ReadHiveText(text, base)) {
        AddPredefinedKeys(base);
        return LoadResult::Loaded;
    }
    // Damaged: keep it for whoever wants to look (only under the lock: another process may be replacing it),
    // and start from the defaults.
    std::error_code ec;
    if (lockHeld) std::filesystem::rename(file_, WithSuffix(file_, ".damaged"), ec);
    base = RegNode{};
    AddPredefinedKeys(base);
    return LoadResult::SetAside;
}

void RegHiveFile::refreshLocked() {
    FileStamp now = statFile();
    if (now == stamp_) return;
    if (!now.exists) {
        if (stamp_.known &&
            stamp_.exists) { // deleted by someone else: what is left is this process's changes
            root_ = RegNode{};
            AddPredefinedKeys(root_);
            for (const auto& change : journal_) ApplyChange(root_, change);
        }
        stamp_ = now;
        return;
    }
    // Without the lock (a folder we may not write to) the file can still be read: it is only ever replaced
    // whole.
    FileLock lock(WithSuffix(file_, ".lock"));
    RegNode base;
    if (loadLocked(base, lock.held()) == LoadResult::Unreadable) return;
    for (const auto& change : journal_) ApplyChange(base, change);
    root_ = std::move(base);
    stamp_ = statFile();
}

RegStatus RegHiveFile::flush() {
    std::lock_guard guard(mutex_);
    if (journal_.empty()) return RegStatus::Success;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return RegStatus::IoError;
    FileLock lock(WithSuffix(file_, ".lock"));
    if (!lock.held()) return RegStatus::IoError;
    RegNode base;
    if (loadLocked(base, true) == LoadResult::Unreadable)
        return RegStatus::IoError; // never overwrite what we cannot read
    for (const auto& change : journal_) ApplyChange(base, change);
    const std::string text = WriteHiveText(base);
    // A file this large would read back as damaged: the old one stays, and the changes stay pending.
    if (text.size() > static_cast<std::size_t>(MaxHiveFileBytes)) return RegStatus::IoError;
    if (!writeDurablyLocked(text)) return RegStatus::IoError;
    root_ = std::move(base);
    journal_.clear();
    stamp_ = statFile();
    return RegStatus::Success;
}

bool RegHiveFile::writeDurablyLocked(const std::string& text) {
    std::string temp = file_.native() + ".XXXXXX";
    const int fd = fault(RegFaultPoint::CreateTemp) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok;
    if (fault(RegFaultPoint::Write)) {
        WriteAll(fd, text.data(), text.size() / 2);
        ok = false;
    } else {
        ok = WriteAll(fd, text.data(), text.size());
    }
    ok = ok && !fault(RegFaultPoint::Sync) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && !fault(RegFaultPoint::Rename) && ::rename(temp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(file_.parent_path());
    return true;
}

} // namespace qv2
