/*
 * Saves through a temporary file beside the target, so the old file stays whole until one rename
 * replaces it. SaveFile::create() resolves a symbolic link, makes the temporary and opens a
 * FileSink on it; a ByteWriter then fills and closes that sink, and commit() makes the backup
 * before it renames. commit() relies on a sink that closed without error, which WriteAndCommit()
 * ensures by calling finish() first. A SaveFile destroyed without a commit removes its temporary.
 */
#include "formats/io/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/config_state.h"
#include "core/system_reasons.h"
#include "formats/io/file_activity.h"
#include "platform/temporary_files.h"

namespace qv2 {

namespace {

std::string systemError(int err) {
    return SystemReasonText(err);
}

// A symbolic link is saved through: its target is replaced, the link stays.
std::string resolvedTarget(const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    char buf[PATH_MAX];
    if (::realpath(target.c_str(), buf) == nullptr) return target;
    return buf;
}

bool copyFile(int from, int to) {
    std::array<char, 64 * 1024> buf;
    for (;;) {
        const ssize_t n = ::read(from, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // At the end of the source the copy is synced before makeBackup() renames it over an older
        // backup. EINVAL means the file does not support syncing, which does not spoil the copy.
        if (n == 0) return ::fsync(to) == 0 || errno == EINVAL;
        // write() may take less than it was given: of 65536 bytes it may store 40000, and the next
        // pass then offers the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

// Keeps the existing target as target + ".bak": a second link to it (a copy where the file system has no
// links), put in place by a rename, so the target itself is never touched. Returns 0 or an errno value.
int makeBackup(const std::string& target) {
    // Opened first, so an unreadable target is reported before anything is created. The descriptor
    // is read from only when link() fails.
    const int source = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return errno;
    std::string temp;
    int err = 0;
    // Only the name is wanted here: the file is removed again because link() and the O_EXCL open
    // below both refuse a name that exists.
    const int fd = CreateTemporaryBeside(target, BackupKind, temp, 0666);
    if (fd < 0) {
        err = errno;
    } else {
        ::close(fd);
        ::unlink(temp.c_str());
        // After the link both names lead to the same file. The rename in commit() then gives the
        // target name to the new file, and the old content lives on under the backup name.
        if (::link(target.c_str(), temp.c_str()) != 0) {
            const int copy = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            const bool copied = copy >= 0 && copyFile(source, copy);
            if (!copied) err = errno ? errno : EIO;
            // close() can report a late write error, so it counts as well, but an earlier error is
            // kept.
            if (copy >= 0 && ::close(copy) != 0 && err == 0) err = errno;
        }
        if (err == 0 && ::rename(temp.c_str(), (target + ".bak").c_str()) != 0) err = errno;
        if (err != 0) ::unlink(temp.c_str());
    }
    ::close(source);
    return err;
}

} // namespace

std::unique_ptr<SaveFile> SaveFile::create(const std::string& fileName, bool backup, std::string& error) {
    const std::string target = resolvedTarget(fileName);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // A file cannot be renamed over a folder, so this is refused now and not after all the data
    // has been written.
    if (exists && S_ISDIR(st.st_mode)) {
        error = systemError(EISDIR);
        return nullptr;
    }

    std::string temp;
    const int fd = CreateTemporaryBeside(target, TemporaryKind, temp, 0666);
    if (fd < 0) {
        error = systemError(errno);
        return nullptr;
    }
    // The saved file keeps the permissions of the one it replaces.
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);
    ::close(fd);

    // The backup is made when the new file is committed; a target it could not be made of fails now.
    if (backup && exists) {
        // makeBackup() opens the target the same way, so a refusal shows up before any data is
        // written.
        const int probe = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (probe < 0) {
            // The reason is taken before unlink(), which may change errno.
            error = systemError(errno);
            ::unlink(temp.c_str());
            return nullptr;
        }
        ::close(probe);
    }
    // The sink opens the temporary again by name. The creation mode has no effect on a file that
    // exists, so the permissions set above stay.
    std::unique_ptr<FileSink> sink = FileSink::create(temp, error);
    if (!sink) {
        ::unlink(temp.c_str());
        return nullptr;
    }
    // From here the SaveFile removes the temporary; the failures above had to do it themselves.
    auto file = std::unique_ptr<SaveFile>(new SaveFile(target, std::move(temp), std::move(sink)));
    file->backup_ = backup && exists;
    return file;
}

SaveFile::~SaveFile() {
    if (!committed_) {
        sink_.reset();
        ::unlink(temp_.c_str());
    }
}

bool SaveFile::commit() {
    if (committed_) return true;
    // Only a complete new file replaces the older backup.
    if (backup_) {
        // This must come before the rename, which takes the target name away from the old content.
        // On failure the target is untouched and committed_ stays false, so the destructor removes
        // the temporary.
        if (const int err = makeBackup(target_); err != 0) {
            error_ = systemError(err);
            return false;
        }
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = systemError(errno);
        return false;
    }
    committed_ = true;
    // The rename itself is made durable with the folder.
    const std::string folder = FolderOf(target_);
    // A bare file name has an empty folder, which means the current one. Failures are ignored from
    // here on, as the new file is already in place.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::unique_ptr<SaveFile> CreateWithBackup(const std::string& fileName, std::string& error) {
    return SaveFile::create(fileName, Options[OptCreateBackups] != 0, error);
}

bool WriteAndCommit(SaveFile& file, const std::function<void(ByteWriter&)>& write) {
    try {
        ByteWriter out(file);
        write(out);
        // A failed write or close skips commit(). When memory runs out, the writer is destroyed
        // before the handler runs, and the file stays uncommitted.
        return out.finish() && file.commit();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void ShowSaveFailure(int message, const SaveFile* file, const std::string& createError) {
    prompter().error(MessageWithReason(Msg[message], file ? file->error() : createError));
}

std::unique_ptr<SaveFile> CreateModuleFile(const std::string& fileName) {
    std::string error;
    std::unique_ptr<SaveFile> file = CreateWithBackup(fileName, error);
    if (!file) prompter().error(MessageWithReason(Msg[MsgSaveError], error));
    return file;
}

bool WriteItemFile(const std::string& fileName, const std::function<void(ByteWriter&)>& write) {
    std::string error;
    const std::unique_ptr<SaveFile> file = SaveFile::create(fileName, false, error);
    const bool saved = file && WriteAndCommit(*file, write);
    // The SaveFile is still alive here, so its reason can be shown; its temporary goes when the
    // function returns.
    if (!saved) ShowSaveFailure(MsgWriteError, file.get(), error);
    return saved;
}

} // namespace qv2
