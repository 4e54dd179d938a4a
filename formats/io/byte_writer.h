// Buffered writing of file data: little- and big-endian integers, packed records and texts, into a file or
// a block in memory. The first error is latched: a file writer writes on with plain calls and asks ok() once
// at the end, after finish(), which flushes (and for a file, syncs and closes it).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/short_string.h"
#include "core/song_types.h"

namespace qv2 {

// Where a writer's bytes go.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Appends the bytes; false on an error.
    virtual bool write(std::span<const u8> bytes) = 0;
    // Makes what was written durable and releases the target; false on an error.
    virtual bool close() { return true; }
};

class MemorySink final : public ByteSink {
public:
    bool write(std::span<const u8> b) override {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return true;
    }
    std::vector<u8> bytes;
};

// A file created (or truncated) for writing.
class FileSink final : public ByteSink {
public:
    // nullptr, with the system's reason (system_reasons.h) in error, when the file cannot be created.
    static std::unique_ptr<FileSink> create(const std::string& path, std::string& error);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool write(std::span<const u8> bytes) override;
    // Syncs the data to the disk and closes the file.
    bool close() override;
    // The system's reason for the first error, in the user's language; empty when there was none.
    const std::string& error() const { return error_; }

private:
    explicit FileSink(int fd) : fd_(fd) {}
    bool failWith(int err);
    int fd_;
    std::string error_;
};

class ByteWriter {
public:
    explicit ByteWriter(ByteSink& sink) : sink_(sink) {}
    // Flushes what is still buffered when finish() was not called; errors are then lost.
    ~ByteWriter();
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    bool ok() const { return !failed_; }
    u64 tell() const { return pos_; }

    void writeU8(u8 v) {
        if (buffer_.size() >= BufferBytes) flush();
        buffer_.push_back(v);
        ++pos_;
    }
    void writeS8(s8 v) { writeU8(static_cast<u8>(v)); }
    void writeU16(u16 v) { writeLE(v, 2); }
    void writeS16(s16 v) { writeU16(static_cast<u16>(v)); }
    void writeU32(u32 v) { writeLE(v, 4); }
    void writeS32(s32 v) { writeU32(static_cast<u32>(v)); }
    void writeU16BE(u16 v) { writeBE(v, 2); }
    void writeU32BE(u32 v) { writeBE(v, 4); }

    void writeBytes(std::span<const u8> bytes);
    void writeZeros(u64 count);
    // A packed record as it lies in memory (the song's records are little-endian).
    template <class T>
    void write(const T& record) {
        static_assert(std::is_trivially_copyable_v<T>);
        writeBytes({reinterpret_cast<const u8*>(&record), sizeof(T)});
    }
    // A four-character file or chunk tag.
    void writeTag(std::string_view tag);
    // A length-prefixed text of capacity N: its length byte and N bytes, unused bytes zero.
    template <std::size_t N>
    void writeShortString(std::string_view text) {
        ShortString<N> s;
        s.assign(text);
        write(s);
    }
    // A text in a zero-padded field of n bytes, cut to n bytes.
    void writeFixedText(std::string_view text, std::size_t n);

    // Hands the buffered bytes to the sink.
    void flush();
    // Flushes and closes the sink; returns ok().
    bool finish();

private:
    static constexpr std::size_t BufferBytes = 64 * 1024;
    void writeLE(u32 v, int bytes);
    void writeBE(u32 v, int bytes);

    ByteSink& sink_;
    std::vector<u8> buffer_;
    u64 pos_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

} // namespace qv2
