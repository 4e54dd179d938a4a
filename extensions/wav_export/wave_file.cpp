/*
 * Streams sample data into a temporary file, then completes the header and renames the file over
 * its target. The calls run open, write as often as needed, then finish or abandon; the descriptor
 * and the temporary name record what is still to be cleaned up. Every system failure passes
 * through fail, which latches a flag that stops later writes.
 */
#include "wave_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wavexport {

namespace {

constexpr int MaxTempAttempts = 100;

// ".name.<pid>-<n>.tmp" in the target's folder: the same file system, so the rename replaces the target in
// one step.
std::string tempName(const std::string& target, int attempt) {
    // With process id 12, "/a/b.wav" gives "/a/.b.wav.12-0.tmp" on the first attempt; a target
    // without a slash gives a name in the current folder.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

// 0 when the target is missing or a file that may be written, else why not.
int targetRefusal(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    // A rename needs write permission on the folder, not on the file it replaces, so without this
    // test a read-only target would be overwritten.
    return ::access(target.c_str(), W_OK) == 0 ? 0 : errno;
}

} // namespace

WaveFileWriter::~WaveFileWriter() {
    abandon();
}

bool WaveFileWriter::open(const std::string& target, const WaveFormat& format) {
    abandon();
    failed_ = false;
    error_ = 0;
    dataBytes_ = 0;
    format_ = format;
    target_ = target;
    if (target.empty() || target.back() == '/') return fail(EISDIR);
    if (const int refusal = targetRefusal(target); refusal != 0) return fail(refusal);
    // O_EXCL refuses a name that is already taken, and only that refusal moves on to the next
    // number. Any other error would recur, so it ends the loop and is reported.
    for (int attempt = 0; attempt < MaxTempAttempts && fd_ < 0; ++attempt) {
        temp_ = tempName(target, attempt);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        // Saved before anything else can change errno.
        const int why = errno;
        temp_.clear();
        return fail(why);
    }
    // Both sizes are still unknown, so this header holds the place and makes the samples start at
    // byte 44; finish overwrites it.
    const WaveHeaderImage header = WaveHeader(format_, 0, 0);
    if (!writeAll(header.data(), header.size())) {
        abandon();
        return false;
    }
    return true;
}

bool WaveFileWriter::write(const void* data, std::size_t bytes) {
    if (fd_ < 0 || failed_) return false;
    if (!FitsInRiff(format_, (dataBytes_ + bytes) / format_.blockAlign(), 0)) {
        // Sets the flag without fail, so error_ stays 0 and the caller can tell the size limit
        // from a system error.
        failed_ = true;
        return false;
    }
    if (!writeAll(data, bytes)) return false;
    dataBytes_ += bytes;
    return true;
}

bool WaveFileWriter::finish(const std::vector<uint8_t>& list) {
    if (fd_ < 0) return false;
    bool ok = !failed_ && FitsInRiff(format_, dataBytes_ / format_.blockAlign(), list.size());
    const uint8_t pad = 0;
    // RIFF chunks start at even offsets. The pad byte is left out of the data chunk's size but
    // counted in the RIFF size through TrailingBytes.
    if (ok && (dataBytes_ & 1)) ok = writeAll(&pad, 1);
    if (ok && !list.empty()) ok = writeAll(list.data(), list.size());
    if (ok) {
        const WaveHeaderImage header =
            WaveHeader(format_, static_cast<uint32_t>(dataBytes_),
                       static_cast<uint32_t>(TrailingBytes(dataBytes_, list.size())));
        // Written by position, which leaves the append offset alone; the sync comes before the
        // rename so that the target's name is not given to contents still unwritten.
        ok = writeAt(header.data(), header.size(), 0) && (::fsync(fd_) == 0 || fail(errno));
    }
    // The file is complete only once it is closed without error (delayed writes report there).
    ok = (::close(fd_) == 0 || fail(errno)) && ok;
    // Cleared even after a failed close, so that abandon does not close the descriptor a second
    // time.
    fd_ = -1;
    ok = ok && (::rename(temp_.c_str(), target_.c_str()) == 0 || fail(errno));
    if (!ok) {
        abandon();
        return false;
    }
    // The temporary name no longer exists; forgetting it leaves abandon and the destructor nothing
    // to remove.
    temp_.clear();
    return true;
}

void WaveFileWriter::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool WaveFileWriter::writeAll(const void* data, std::size_t bytes) {
    return put(data, bytes, -1);
}

bool WaveFileWriter::writeAt(const void* data, std::size_t bytes, off_t offset) {
    return put(data, bytes, offset);
}

// Writes everything, at `offset` or (when it is negative) at the end, retrying short writes.
bool WaveFileWriter::put(const void* data, std::size_t bytes, off_t offset) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (bytes > 0 && !failed_) {
        const ssize_t n = offset < 0 ? ::write(fd_, p, bytes) : ::pwrite(fd_, p, bytes, offset);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes no bytes and sets no error is reported as a full disk, which also
        // keeps the loop from spinning.
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            break;
        }
        p += n;
        if (offset >= 0) offset += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return !failed_;
}

// Latches the first failure; false.
bool WaveFileWriter::fail(int error) {
    if (error_ == 0) error_ = error;
    failed_ = true;
    return false;
}

} // namespace wavexport
