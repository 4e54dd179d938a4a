/*
 * Collects small writes in a buffer and passes them to a ByteSink in large pieces. FileSink keeps
 * the text of its first error, while ByteWriter keeps only a flag, after which it drops further
 * bytes but still advances its position. finish() must be called to learn the result, since it
 * flushes before it closes the sink.
 */
#include "formats/io/byte_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/system_reasons.h"

namespace qv2 {

std::unique_ptr<FileSink> FileSink::create(const std::string& path, std::string& error) {
    // A file-size limit would end the program with SIGXFSZ in the middle of a save; ignored, the write
    // fails with EFBIG and the save is reported and cleaned up like any other failed write.
    std::signal(SIGXFSZ, SIG_IGN);
    // The signal setting above holds for the whole process and stays after the sink is gone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = SystemReasonText(errno);
        return nullptr;
    }
    return std::unique_ptr<FileSink>(new FileSink(fd));
}

FileSink::~FileSink() {
    if (fd_ >= 0) ::close(fd_);
}

// Returns false in every case, so callers can pass the result straight on. Later errors do not
// replace the first.
bool FileSink::failWith(int err) {
    if (error_.empty()) error_ = SystemReasonText(err);
    return false;
}

bool FileSink::write(std::span<const u8> bytes) {
    if (fd_ < 0) return failWith(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno and would repeat forever, so it is reported as a
        // full disk.
        if (n <= 0) return failWith(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool FileSink::close() {
    if (fd_ < 0) return error_.empty();
    bool ok = true;
    if (::fsync(fd_) != 0 && errno != EINVAL) ok = failWith(errno);
    // After EINTR the call is not repeated: on Linux the descriptor is already released, and its
    // number may belong to another file.
    if (::close(fd_) != 0 && errno != EINTR) ok = failWith(errno);
    fd_ = -1;
    // An error from an earlier write also fails the close, so an incomplete file is not reported
    // as good.
    return ok && error_.empty();
}

ByteWriter::~ByteWriter() {
    if (!finished_) flush();
}

void ByteWriter::flush() {
    if (buffer_.empty()) return;
    // After a failure the buffer is emptied without writing, so it cannot grow and no later bytes
    // land after a gap.
    if (!failed_ && !sink_.write(buffer_)) failed_ = true;
    buffer_.clear();
}

bool ByteWriter::finish() {
    flush();
    // The sink is closed even after a failed write, but only once however often this is called.
    if (!finished_ && !sink_.close()) failed_ = true;
    finished_ = true;
    return ok();
}

void ByteWriter::writeBytes(std::span<const u8> bytes) {
    pos_ += bytes.size();
    // With 65000 bytes buffered, a block of 1000 would exceed 65536, so the buffer is flushed
    // first to keep the order and the block follows directly.
    if (buffer_.size() + bytes.size() <= BufferBytes) {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
        return;
    }
    // A large block goes to the sink without a copy.
    flush();
    if (!failed_ && !sink_.write(bytes)) failed_ = true;
}

void ByteWriter::writeZeros(u64 count) {
    static constexpr std::array<u8, 4096> zeros{};
    while (count > 0) {
        // 10000 zeros go out as 4096, 4096 and 1808.
        const std::size_t n = static_cast<std::size_t>(std::min<u64>(count, zeros.size()));
        writeBytes({zeros.data(), n});
        count -= n;
    }
}

void ByteWriter::writeTag(std::string_view tag) {
    // A tag shorter than four characters is padded with zero bytes; a longer one is cut.
    std::array<u8, 4> b{};
    std::memcpy(b.data(), tag.data(), std::min<std::size_t>(tag.size(), 4));
    writeBytes(b);
}

void ByteWriter::writeFixedText(std::string_view text, std::size_t n) {
    const std::size_t used = std::min(text.size(), n);
    writeBytes({reinterpret_cast<const u8*>(text.data()), used});
    writeZeros(n - used);
}

void ByteWriter::writeLE(u32 v, int bytes) {
    u8 b[4];
    // The lowest byte goes first: 0x1234 in two bytes is stored as 34 12, and writeBE() stores 12
    // 34.
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<u8>(v >> (8 * i));
    writeBytes({b, static_cast<std::size_t>(bytes)});
}

void ByteWriter::writeBE(u32 v, int bytes) {
    u8 b[4];
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<u8>(v >> (8 * (bytes - 1 - i)));
    writeBytes({b, static_cast<std::size_t>(bytes)});
}

} // namespace qv2
