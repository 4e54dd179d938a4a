// Walking the chunks of RIFF and IFF files (a 4-character identifier, a 32-bit size, the data and a pad byte
// after an odd size). The walk stops where fewer than 8 bytes are left; positions are 64-bit, so a size never
// wraps, and a chunk's size is cut to the bytes the file still holds.
#pragma once

#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "formats/io/byte_reader.h"

namespace qv2 {

struct Chunk {
    std::array<char, 4> id{};
    u64 size = 0;  // the data's bytes that the file holds
    u64 start = 0; // position of the data
    bool is(const char (&tag)[5]) const { return std::memcmp(id.data(), tag, 4) == 0; }
    u64 end() const { return start + size; }
};

class ChunkWalk {
public:
    enum Order { LittleEndian, BigEndian };
    // The first chunk starts at the reader's position.
    ChunkWalk(ByteReader& r, Order order) : r_(r), order_(order), next_(r.tell()) {}

    // Moves to the next chunk, the reader at its data; false at the end of the file or after a failed read.
    bool next() {
        if (!r_.ok() || next_ >= r_.size() || r_.size() - next_ < 8) return false;
        r_.seek(next_);
        chunk_.id = r_.readTag();
        const u64 declared = order_ == LittleEndian ? r_.readU32() : r_.readU32BE();
        chunk_.start = r_.tell();
        chunk_.size = std::min(declared, r_.remaining());
        next_ = chunk_.start + declared + (declared & 1);
        return true;
    }
    const Chunk& chunk() const { return chunk_; }

private:
    ByteReader& r_;
    Order order_;
    u64 next_;
    Chunk chunk_;
};

// The first bytes of a chunk (at most 256, the fields the readers use), read from the reader's position;
// what the chunk does not hold reads as zeros.
class ChunkPrefix {
public:
    static constexpr std::size_t MaxBytes = 256;
    ChunkPrefix(ByteReader& r, u64 size) : used_(static_cast<std::size_t>(std::min<u64>(size, MaxBytes))) {
        r.readBytes({bytes_.data(), used_});
    }
    std::span<const u8> bytes() const { return bytes_; }
    // The bytes up to the first zero.
    std::string_view text() const {
        const char* p = reinterpret_cast<const char*>(bytes_.data());
        return {p, strnlen(p, used_)};
    }

private:
    std::array<u8, MaxBytes> bytes_{};
    std::size_t used_;
};

} // namespace qv2
