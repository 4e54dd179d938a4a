// Bounded reading of file data: little- and big-endian integers, packed records and texts, from a file or a
// block in memory, with 64-bit positions. A read that runs past the end yields zeros and marks the reader
// failed; the mark stays, so a file reader reads on with plain calls and checks ok() where it decides, and
// every failure (short file, I/O error, a value its own checks refused through fail()) takes that one path.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/short_string.h"
#include "core/song_types.h"

namespace qv2 {

// Where a reader's bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual u64 size() const = 0;
    // Copies up to n bytes from pos into dst; returns the count copied, fewer only at the end or on an error.
    virtual std::size_t readAt(u64 pos, u8* dst, std::size_t n) = 0;
    // The whole content when it lies in memory, else empty: the reader then reads it in place.
    virtual std::span<const u8> contiguous() const { return {}; }
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const u8> bytes) : bytes_(bytes) {}
    u64 size() const override { return bytes_.size(); }
    std::size_t readAt(u64 pos, u8* dst, std::size_t n) override;
    std::span<const u8> contiguous() const override { return bytes_; }

private:
    std::span<const u8> bytes_;
};

// A file opened for reading. The size is taken once at opening.
class FileSource final : public ByteSource {
public:
    // nullptr, with the system's error text in error, when the file cannot be opened.
    static std::unique_ptr<FileSource> open(const std::string& path, std::string& error);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    u64 size() const override { return size_; }
    std::size_t readAt(u64 pos, u8* dst, std::size_t n) override;
    // The system's text of the first read error; empty when there was none.
    const std::string& error() const { return error_; }

private:
    FileSource(int fd, u64 size) : fd_(fd), size_(size) {}
    int fd_;
    u64 size_;
    std::string error_;
};

class ByteReader {
public:
    static constexpr u64 ToEnd = ~u64{0};

    // Reads the bytes [begin, end) of the source (end is cut to its size); positions count from begin, so a
    // module embedded in a container reads as if it were the file.
    explicit ByteReader(ByteSource& source, u64 begin = 0, u64 end = ToEnd);
    // Reads a block in memory, which must outlive the reader.
    explicit ByteReader(std::span<const u8> bytes);
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    bool ok() const { return !failed_; }
    // Marks the data as wrong: what the reader's own checks call when a value is out of bounds.
    void fail() { failed_ = true; }
    // Fails unless the condition holds: `r.require(rows >= 1 && rows <= 256);`
    void require(bool condition) {
        if (!condition) failed_ = true;
    }

    u64 size() const { return size_; }
    u64 tell() const { return pos_; }
    u64 remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }

    // Moves to pos; a position past the end fails and stays at the end.
    void seek(u64 pos);
    void skip(u64 count) { seek(count > remaining() ? size_ + 1 : pos_ + count); }

    u8 readU8() {
        if (cur_ < end_) {
            ++pos_;
            return *cur_++;
        }
        u8 b = 0;
        readSlow(&b, 1);
        return b;
    }
    s8 readS8() { return static_cast<s8>(readU8()); }
    u16 readU16() { return static_cast<u16>(readLE(2)); }
    s16 readS16() { return static_cast<s16>(readU16()); }
    u32 readU32() { return static_cast<u32>(readLE(4)); }
    s32 readS32() { return static_cast<s32>(readU32()); }
    u16 readU16BE() { return static_cast<u16>(readBE(2)); }
    u32 readU32BE() { return static_cast<u32>(readBE(4)); }

    // Fills dst; the part past the end is zeroed.
    void readBytes(std::span<u8> dst) { readSlow(dst.data(), dst.size()); }
    // count bytes as a new buffer; empty, failed and without allocating when fewer remain.
    std::vector<u8> readBlock(u64 count);
    // A packed record as stored (the song's records are little-endian in memory).
    template <class T>
    void read(T& record) {
        static_assert(std::is_trivially_copyable_v<T>);
        readSlow(reinterpret_cast<u8*>(&record), sizeof(T));
    }

    // A four-character file or chunk tag.
    std::array<char, 4> readTag();
    // A length-prefixed text of capacity N: its length byte and N bytes are consumed.
    template <std::size_t N>
    void readShortString(ShortString<N>& out) {
        read(out);
        out.Len = static_cast<u8>(out.size());
    }
    // A zero-padded text field of n bytes: the text stops at the first zero.
    std::string readFixedText(std::size_t n);

private:
    u64 readLE(int bytes);
    u64 readBE(int bytes);
    void readSlow(u8* dst, std::size_t n);
    bool refill();

    ByteSource* source_ = nullptr;
    u64 begin_ = 0;
    u64 size_ = 0;
    u64 pos_ = 0; // relative to begin_
    // The bytes already in memory around pos_: the whole range of a block in memory, or the file buffer.
    // window_ holds the byte at position windowPos_; cur_ the one at pos_.
    bool inMemory_ = true;
    const u8* window_ = nullptr;
    u64 windowPos_ = 0;
    const u8* cur_ = nullptr;
    const u8* end_ = nullptr;
    std::unique_ptr<u8[]> buffer_; // FileBufferBytes, made at the first refill
    bool failed_ = false;
};

} // namespace qv2
