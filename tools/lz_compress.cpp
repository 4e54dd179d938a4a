/*
 * Packs bytes into a header and a stream of groups, a flag byte followed by up to eight items that
 * are either a literal byte or a two-byte reference into the window. LzCompress walks the data
 * once and asks MatchFinder for the longest earlier match at each item. It must insert the
 * positions it passes, since the finder knows no others.
 */
#include "tools/lz_compress.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/lz_file.h"

namespace qv2::tools {

namespace {

constexpr std::size_t HashSize = 1 << 14;
constexpr std::size_t NoPosition = SIZE_MAX;
constexpr int ChainLimit = 512;

// Different triples can share a value, so the finder compares candidates from their first byte.
std::size_t Hash(const unsigned char* p) {
    return ((p[0] << 6) ^ (p[1] << 3) ^ p[2]) & (HashSize - 1);
}

// Chains of earlier positions with the same first three bytes, within the window's reach.
class MatchFinder {
public:
    explicit MatchFinder(std::span<const unsigned char> data) : data_(data) {
        head_.fill(NoPosition);
        prev_.fill(NoPosition);
    }

    void insert(std::size_t at) {
        if (at + LzMinMatch > data_.size()) return;
        const std::size_t h = Hash(&data_[at]);
        // The slot is shared by positions a whole window apart; the newer one overwrites the
        // older, which longest() has to detect.
        prev_[at % LzWindowSize] = head_[h];
        head_[h] = at;
    }

    // The longest earlier match at `at`: {position, length}, length 0 when none reaches 3 bytes.
    std::pair<std::size_t, std::size_t> longest(std::size_t at) const {
        std::size_t bestPos = 0, bestLen = 0;
        if (at + LzMinMatch > data_.size()) return {0, 0};
        const std::size_t limit = std::min(LzMaxMatch, data_.size() - at);
        std::size_t cand = head_[Hash(&data_[at])];
        // The chain runs from the newest position to the oldest, so the first one out of reach
        // ends it. The step limit bounds the time spent on repetitive data, at the cost of a
        // longer match now and then.
        for (int steps = ChainLimit; cand != NoPosition && at - cand <= LzWindowSize && steps > 0; --steps) {
            std::size_t len = 0;
            while (len < limit && data_[cand + len] == data_[at + len]) ++len;
            // On equal lengths the nearer position stays.
            if (len > bestLen) {
                bestLen = len;
                bestPos = cand;
                if (len == limit) break;
            }
            const std::size_t next = prev_[cand % LzWindowSize];
            if (next != NoPosition && next >= cand) break; // the slot was reused by a later position
            cand = next;
        }
        return {bestPos, bestLen >= LzMinMatch ? bestLen : 0};
    }

private:
    std::span<const unsigned char> data_;
    std::array<std::size_t, HashSize> head_{};
    std::array<std::size_t, LzWindowSize> prev_{};
};

} // namespace

std::vector<unsigned char> LzCompress(std::span<const unsigned char> data, unsigned char lastChar) {
    std::vector<unsigned char> out(LzMagic, LzMagic + sizeof LzMagic);
    const auto length = static_cast<std::uint32_t>(data.size());
    out.insert(out.end(), {LzModeA, lastChar, static_cast<unsigned char>(length),
                           static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length >> 16),
                           static_cast<unsigned char>(length >> 24)});

    auto finder = std::make_unique<MatchFinder>(data);
    std::size_t flagAt = 0;
    int bit = 8;
    std::size_t at = 0;
    while (at < data.size()) {
        if (bit == 8) {
            flagAt = out.size();
            // Reserved as zero and completed while its eight items are written: a set bit means a
            // literal, a clear one a reference.
            out.push_back(0);
            bit = 0;
        }
        const auto [from, len] = finder->longest(at);
        if (len == 0) {
            out[flagAt] |= static_cast<unsigned char>(1 << bit);
            out.push_back(data[at]);
            finder->insert(at++);
        } else {
            // The reference names a place in the window, not a distance back, so the start
            // position is added.
            const std::size_t windowPos = (LzStartPosition + from) % LzWindowSize;
            out.push_back(static_cast<unsigned char>(windowPos & 0xFF));
            // Position 0xABC with length 5 gives the bytes BC and A2: the high four bits of the
            // position, then 5 - 3.
            out.push_back(static_cast<unsigned char>(((windowPos >> 4) & 0xF0) | (len - LzMinMatch)));
            // Positions inside the match are inserted too, so that later matches can begin there.
            for (std::size_t i = 0; i < len; ++i) finder->insert(at++);
        }
        ++bit;
    }
    return out;
}

} // namespace qv2::tools
