/*
 * Expands a compressed file, or copies it when it lacks the magic, through fixed buffers. LzCopy
 * pulls bytes through ByteReader, checks the header and hands over to Expand or CopyRest, which
 * push their output through ByteWriter to the sink. ByteWriter holds back up to a buffer, so both
 * end with a flush. LzExpandFile wraps this with descriptors and a temporary file, and puts the
 * target in place only once the result is whole and synced.
 */
#include "platform/lz_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/temporary_files.h"

namespace qv2 {

namespace {

constexpr std::size_t BufferSize = 4096;

// Reads the source a buffer at a time.
class ByteReader {
public:
    explicit ByteReader(LzSource& source) : source_(source) {}

    // The next byte, or -1 at the end or on an error (see failed()).
    int next() {
        if (pos_ == len_ && !fill()) return -1;
        return buffer_[pos_++];
    }
    bool failed() const { return failed_; }

private:
    bool fill() {
        // The end and an error are both lasting: the source is not asked again, so next() may be
        // called again after it gave -1.
        if (failed_ || ended_) return false;
        const std::ptrdiff_t n = source_.read(buffer_);
        if (n <= 0) {
            (n < 0 ? failed_ : ended_) = true;
            return false;
        }
        pos_ = 0;
        len_ = static_cast<std::size_t>(n);
        return true;
    }

    LzSource& source_;
    std::array<unsigned char, BufferSize> buffer_{};
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

// Collects output a buffer at a time.
class ByteWriter {
public:
    explicit ByteWriter(LzSink& sink) : sink_(sink) {}

    bool put(unsigned char byte) {
        buffer_[len_++] = byte;
        // Counts what was put, not what has reached the sink; Expand measures the unpacked length
        // by it.
        ++count_;
        return len_ < buffer_.size() || flush();
    }
    bool flush() {
        if (len_ == 0) return true;
        const bool ok = sink_.write(std::span<const unsigned char>(buffer_.data(), len_));
        // The buffer is emptied even when the write fails, so put always has room for its byte.
        len_ = 0;
        return ok;
    }
    std::uint64_t count() const { return count_; }

private:
    LzSink& sink_;
    std::array<unsigned char, BufferSize> buffer_{};
    std::size_t len_ = 0;
    std::uint64_t count_ = 0;
};

// The rest of the source after `head`, unchanged.
LzResult CopyRest(ByteReader& in, ByteWriter& out, std::span<const unsigned char> head) {
    // These bytes were already taken from the reader while looking for the magic, so they must go
    // out first.
    for (unsigned char b : head)
        if (!out.put(b)) return LzResult::WriteError;
    for (int c = in.next(); c >= 0; c = in.next())
        if (!out.put(static_cast<unsigned char>(c))) return LzResult::WriteError;
    if (in.failed()) return LzResult::ReadError;
    return out.flush() ? LzResult::Copied : LzResult::WriteError;
}

LzResult Expand(ByteReader& in, ByteWriter& out, std::uint32_t length) {
    std::array<unsigned char, LzWindowSize> window{};
    window.fill(' ');
    std::size_t pos = LzStartPosition;
    const auto emit = [&](unsigned char b) {
        // Every output byte enters the window too, literal or copied, so later matches can point
        // to it; the position wraps from 4095 to 0.
        window[pos] = b;
        pos = (pos + 1) % LzWindowSize;
        return out.put(b);
    };
    for (int flags = in.next(); flags >= 0; flags = in.next()) {
        for (int bit = 0; bit < 8; ++bit) {
            const int b0 = in.next();
            if (b0 < 0) break; // the stream ends between tokens
            if (flags & (1 << bit)) {
                if (out.count() >= length) return LzResult::Damaged;
                if (!emit(static_cast<unsigned char>(b0))) return LzResult::WriteError;
                continue;
            }
            const int b1 = in.next();
            if (b1 < 0) return in.failed() ? LzResult::ReadError : LzResult::Damaged;
            // b0 F0h and b1 F2h give 0F0h | F00h = FF0h, or 4080, which is the start position, and
            // 2 + 3 = 5 bytes: early in the stream, a repeat of the first five bytes written.
            std::size_t from = static_cast<std::size_t>(b0) | (static_cast<std::size_t>(b1 & 0xF0) << 4);
            const std::size_t count = static_cast<std::size_t>(b1 & 0x0F) + LzMinMatch;
            // A match that would run past the length is refused whole, before its first byte is
            // written.
            if (out.count() + count > length) return LzResult::Damaged;
            for (std::size_t i = 0; i < count; ++i) {
                if (!emit(window[from])) return LzResult::WriteError;
                from = (from + 1) % LzWindowSize;
            }
        }
    }
    // Input that stops between flag groups and input that stops between tokens both lead here, so
    // a read error must be ruled out before the length is judged.
    if (in.failed()) return LzResult::ReadError;
    if (out.count() != length) return LzResult::Damaged;
    return out.flush() ? LzResult::Expanded : LzResult::WriteError;
}

class FileSource final : public LzSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    std::ptrdiff_t read(std::span<unsigned char> buffer) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n >= 0 || errno != EINTR) return n;
        }
    }

private:
    int fd_;
};

class FileSink final : public LzSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    bool write(std::span<const unsigned char> bytes) override {
        if (head_.size() < 4)
            head_.append(bytes.begin(), bytes.begin() + std::min<std::size_t>(4, bytes.size()));
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
        return true;
    }
    bool looksLikeProgram() const {
        // The literal is split because \x7FE would otherwise be read as one hexadecimal escape.
        return head_.starts_with("\x7F"
                                 "ELF") ||
               head_.starts_with("#!");
    }

private:
    int fd_;
    std::string head_;
};

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool closeNow() {
        // The descriptor is forgotten before it is closed, so the destructor does not close it a
        // second time, even when this close reports an error.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

} // namespace

LzResult LzCopy(LzSource& source, LzSink& sink) {
    ByteReader in(source);
    ByteWriter out(sink);
    std::array<unsigned char, LzHeaderSize> header{};
    std::size_t got = 0;
    for (; got < header.size(); ++got) {
        const int c = in.next();
        if (c < 0) break;
        header[got] = static_cast<unsigned char>(c);
        // The first byte that differs settles it. For "SZX" got is 2 at the X and is raised to 3,
        // so that the X is copied too.
        if (got < sizeof LzMagic && header[got] != LzMagic[got]) {
            ++got;
            return CopyRest(in, out, std::span<const unsigned char>(header.data(), got));
        }
    }
    if (in.failed()) return LzResult::ReadError;
    // A file shorter than the magic that matches as far as it goes is copied as well; an empty one
    // gives an empty output.
    if (got < sizeof LzMagic) return CopyRest(in, out, std::span<const unsigned char>(header.data(), got));
    if (got < LzHeaderSize || header[8] != LzModeA) return LzResult::Damaged;
    // Lowest byte first: 00 01 00 00 is 256. The top byte is made unsigned before its shift, since
    // from 80h up it would not fit an int.
    const std::uint32_t length =
        header[10] | (header[11] << 8) | (header[12] << 16) | (static_cast<std::uint32_t>(header[13]) << 24);
    return Expand(in, out, length);
}

LzResult LzExpandFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return LzResult::SourceMissing;
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || S_ISDIR(st.st_mode)) return LzResult::SourceMissing;

    std::string temp;
    Fd out(CreateTemporaryBeside(target, TemporaryKind, temp));
    if (out.get() < 0) return LzResult::WriteError;
    FileSource reader(in.get());
    FileSink writer(out.get());
    LzResult result = LzCopy(reader, writer);
    if (result == LzResult::Expanded || result == LzResult::Copied) {
        const mode_t mode = writer.looksLikeProgram() ? 0755 : 0644;
        // The data is synced before the rename, so that after a crash the target's name does not
        // stand for content still unwritten. Closing before the rename lets a late write error
        // still stop it.
        if (::fchmod(out.get(), mode) != 0 || ::fsync(out.get()) != 0 || !out.closeNow() ||
            ::rename(temp.c_str(), target.c_str()) != 0)
            result = LzResult::WriteError;
    }
    if (result != LzResult::Expanded && result != LzResult::Copied) ::unlink(temp.c_str());
    return result;
}

} // namespace qv2
