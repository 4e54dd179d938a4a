// A compressor for Impulse Tracker samples, for tests: it picks for each delta the narrowest width that
// holds it and emits the width changes the decoder understands, so that decoding must reproduce the
// input exactly. Also the bit writer that hand-built fixtures use.
#pragma once

#include <cstring>
#include <span>
#include <vector>

#include "core/song_types.h"

namespace qv2::test {

// Bits least significant first.
class BitWriter {
public:
    void put(u32 value, int width) {
        for (int i = 0; i < width; ++i) {
            if (bit_ == 0) bytes.push_back(0);
            if (value >> i & 1) bytes.back() |= static_cast<u8>(1 << bit_);
            bit_ = (bit_ + 1) & 7;
        }
    }
    std::vector<u8> bytes;

private:
    int bit_ = 0;
};

class ITSampleEncoder {
public:
    ITSampleEncoder(int bytesPerSample, bool it215)
        : wide_(bytesPerSample == 2), maxWidth_(wide_ ? 17 : 9), it215_(it215) {}

    // The compressed blocks of a whole sample (interleaved bytes), each holding 32768 bytes at most.
    std::vector<std::vector<u8>> encode(std::span<const u8> data) const {
        std::vector<std::vector<u8>> blocks;
        for (std::size_t at = 0; at < data.size(); at += 32768) {
            blocks.push_back(encodeBlock(data.subspan(at, std::min<std::size_t>(32768, data.size() - at))));
        }
        return blocks;
    }

    std::vector<u8> encodeBlock(std::span<const u8> data) const {
        BitWriter out;
        const int bits = wide_ ? 16 : 8;
        const u32 mask = wide_ ? 0xFFFF : 0xFF;
        const std::size_t count = data.size() / (wide_ ? 2 : 1);
        u32 previous = 0, previousDelta = 0;
        int w = maxWidth_;
        for (std::size_t i = 0; i < count; ++i) {
            u32 v = data[i * (wide_ ? 2 : 1)];
            if (wide_) v |= u32{data[i * 2 + 1]} << 8;
            u32 delta = (v - previous) & mask;
            previous = v;
            if (it215_) {
                const u32 d = delta;
                delta = (delta - previousDelta) & mask;
                previousDelta = d;
            }
            const s32 signedDelta = static_cast<s32>(delta << (32 - bits)) >> (32 - bits);
            const int target = widthFor(signedDelta);
            if (target != w) {
                changeWidth(out, w, target);
                w = target;
            }
            out.put(w == maxWidth_ ? delta : static_cast<u32>(signedDelta) & ((1u << w) - 1), w);
        }
        return out.bytes;
    }

private:
    // Whether the w-bit pattern of d is a width code at width w.
    bool reserved(s32 d, int w) const {
        const u32 x = static_cast<u32>(d) & ((1u << w) - 1);
        if (w <= 6) return x == 1u << (w - 1);
        if (w < maxWidth_) {
            const u32 border = (1u << (w - 1)) - (wide_ ? 9 : 5);
            return x > border && x <= border + (wide_ ? 16 : 8);
        }
        return false;
    }
    int widthFor(s32 d) const {
        for (int w = 1; w < maxWidth_; ++w) {
            const s32 lo = -(1 << (w - 1)), hi = (1 << (w - 1)) - 1;
            if (d >= lo && d <= hi && !reserved(d, w)) return w;
        }
        return maxWidth_;
    }
    void changeWidth(BitWriter& out, int w, int target) const {
        const int coded = target < w ? target : target - 1;
        if (w <= 6) {
            out.put(1u << (w - 1), w);
            out.put(static_cast<u32>(coded - 1), wide_ ? 4 : 3);
        } else if (w < maxWidth_) {
            out.put((1u << (w - 1)) - (wide_ ? 9 : 5) + static_cast<u32>(coded), w);
        } else {
            out.put(1u << (maxWidth_ - 1) | static_cast<u32>(target - 1), w);
        }
    }

    bool wide_;
    int maxWidth_;
    bool it215_;
};

} // namespace qv2::test
