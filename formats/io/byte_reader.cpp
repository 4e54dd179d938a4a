/*
 * Reads file data through one moving window of bytes. A source in memory is its own window, while
 * a file is read in pieces into a buffer that refill() loads at the current position. Small reads
 * take bytes from the window; readSlow() handles those that cross its end, and it alone zeroes the
 * missing bytes and marks the reader failed when data runs out. Positions are relative to begin_,
 * which is added only when the source is asked for bytes.
 */
#include "formats/io/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qv2 {

namespace {
constexpr std::size_t FileBufferBytes = 64 * 1024;
} // namespace

std::size_t MemorySource::readAt(u64 pos, u8* dst, std::size_t n) {
    // This check comes first so that the subtraction below cannot wrap. With 100 bytes, a read of
    // 20 at position 90 copies 10.
    if (pos >= bytes_.size()) return 0;
    const std::size_t count = static_cast<std::size_t>(std::min<u64>(n, bytes_.size() - pos));
    std::memcpy(dst, bytes_.data() + pos, count);
    return count;
}

std::unique_ptr<FileSource> FileSource::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // A folder can be opened read-only, so it is caught here. Only a regular file passes, and its
    // size then bounds every ByteReader on it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<u64>(st.st_size)));
}

FileSource::~FileSource() {
    ::close(fd_);
}

std::size_t FileSource::readAt(u64 pos, u8* dst, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        // pread() takes the position with each call, so readers sharing this source do not disturb
        // each other's place.
        const ssize_t got = ::pread(fd_, dst + done, n - done, static_cast<off_t>(pos + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            if (error_.empty()) error_ = std::strerror(errno);
            break;
        }
        // The file has become shorter than it was at opening; the caller sees a short count and no
        // error text.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

ByteReader::ByteReader(ByteSource& source, u64 begin, u64 end) : source_(&source) {
    const u64 total = source.size();
    begin_ = std::min(begin, total);
    // For a source of 1000 bytes, begin 200 and end 5000 give a size of 800. An end before begin
    // gives an empty range, not a wrapped size.
    size_ = std::max(std::min(end, total), begin_) - begin_;
    const std::span<const u8> all = source.contiguous();
    // An empty source counts as memory, so refill() never asks it for data.
    inMemory_ = !all.empty() || total == 0;
    if (inMemory_) {
        window_ = cur_ = all.data() + begin_;
        end_ = cur_ + size_;
    }
}

ByteReader::ByteReader(std::span<const u8> bytes)
    : size_(bytes.size()), window_(bytes.data()), cur_(bytes.data()), end_(bytes.data() + bytes.size()) {}

void ByteReader::seek(u64 pos) {
    if (pos > size_) {
        failed_ = true;
        pos = size_;
    }
    // A position just at the window's end is accepted too: cur_ then equals end_ and the next read
    // refills. In memory the window spans the whole range, so this branch is taken for every
    // position.
    if (pos >= windowPos_ && pos - windowPos_ <= static_cast<u64>(end_ - window_)) {
        cur_ = window_ + (pos - windowPos_);
    } else {
        // Outside the file buffer: the next read refills it there.
        window_ = cur_ = end_ = buffer_.get();
        windowPos_ = pos;
    }
    pos_ = pos;
}

bool ByteReader::refill() {
    if (inMemory_ || pos_ >= size_) return false;
    // Left unfilled: only the bytes read into it are ever read from it.
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<u8[]>(FileBufferBytes);
    // With 100000 bytes in the range and the position at 65536, this asks for the last 34464.
    const std::size_t want = static_cast<std::size_t>(std::min<u64>(FileBufferBytes, size_ - pos_));
    const std::size_t got = source_->readAt(begin_ + pos_, buffer_.get(), want);
    window_ = cur_ = buffer_.get();
    windowPos_ = pos_;
    end_ = cur_ + got;
    return got > 0;
}

void ByteReader::readSlow(u8* dst, std::size_t n) {
    while (n > 0) {
        if (cur_ < end_) {
            const std::size_t count = std::min<std::size_t>(n, static_cast<std::size_t>(end_ - cur_));
            std::memcpy(dst, cur_, count);
            cur_ += count;
            pos_ += count;
            dst += count;
            n -= count;
            continue;
        }
        // The window is empty at this point and is left as it was. It still matches windowPos_, so
        // a later seek() back into it works, while the next small read refills at the new pos_.
        if (n >= FileBufferBytes && !inMemory_ && pos_ < size_) {
            // A large read goes straight into its destination.
            const std::size_t want = static_cast<std::size_t>(std::min<u64>(n, size_ - pos_));
            const std::size_t got = source_->readAt(begin_ + pos_, dst, want);
            pos_ += got;
            dst += got;
            n -= got;
            if (got < want) break;
            continue;
        }
        if (!refill()) break;
    }
    // A 4-byte value with only the bytes 34 12 left becomes 34 12 00 00, which readLE() returns as
    // 0x1234 with the reader failed.
    if (n > 0) {
        std::memset(dst, 0, n);
        failed_ = true;
    }
}

u64 ByteReader::readLE(int bytes) {
    u8 b[8];
    // The fast path needs the whole value inside the window; one that straddles its end is pieced
    // together by readSlow().
    if (end_ - cur_ >= bytes) {
        std::memcpy(b, cur_, static_cast<std::size_t>(bytes));
        cur_ += bytes;
        pos_ += static_cast<u64>(bytes);
    } else {
        readSlow(b, static_cast<std::size_t>(bytes));
    }
    u64 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

u64 ByteReader::readBE(int bytes) {
    u8 b[8];
    readSlow(b, static_cast<std::size_t>(bytes));
    u64 v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[i];
    return v;
}

std::vector<u8> ByteReader::readBlock(u64 count) {
    // The count is checked before the buffer is made, so a wrong length in a file cannot cause a
    // huge allocation. Moving to the end makes later reads yield zeros.
    if (count > remaining()) {
        failed_ = true;
        seek(size_);
        return {};
    }
    std::vector<u8> out(static_cast<std::size_t>(count));
    readSlow(out.data(), out.size());
    return out;
}

std::array<char, 4> ByteReader::readTag() {
    std::array<char, 4> tag{};
    readSlow(reinterpret_cast<u8*>(tag.data()), tag.size());
    return tag;
}

std::string ByteReader::readFixedText(std::size_t n) {
    std::string text(n, '\0');
    readSlow(reinterpret_cast<u8*>(text.data()), n);
    // All n bytes are consumed whatever the text's length; a field without a zero keeps all n.
    text.resize(strnlen(text.c_str(), n));
    return text;
}

} // namespace qv2
