/*
 * Converts between interleaved samples and wrapped differences, with one template for both sample
 * widths. The public functions allocate the result, check the format and choose the width; the
 * templates then walk the data once, carrying the running values of each channel. Encoder and
 * decoder must mirror each other exactly, since an error in one delta would shift all later
 * samples of that channel.
 */
#include "formats/codecs/delta_codec.h"

#include "formats/codecs/sample_access.h"

namespace qv2 {

namespace {

// U is the unsigned type of the sample width, so that every sum and difference wraps.

template <class U>
void decode(const u8* in, u8* out, std::size_t size, u8 channels) {
    if (channels == 1) {
        U v = 0;
        for (std::size_t i = 0; i < size / sizeof(U); ++i) {
            // The cast back to U undoes integer promotion and gives the wrap: in 8 bits, 250
            // followed by a delta of 10 becomes 4.
            v = static_cast<U>(v + LoadSampleValue<U>(in, i));
            StoreSampleValue<U>(out, i, v);
        }
        return;
    }
    // Rounds down to whole frames. It is also the index where the right channel's deltas begin in
    // the coded data.
    const std::size_t frames = size / (2 * sizeof(U));
    U left = 0;
    U right = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const U leftDelta = LoadSampleValue<U>(in, i);
        left = static_cast<U>(left + leftDelta);
        // The stored right value lacks the left delta, so it is added back: a left delta of 5 and
        // a stored 253 (-3 in 8 bits) move the right channel by 2.
        right = static_cast<U>(right + LoadSampleValue<U>(in, frames + i) + leftDelta);
        StoreSampleValue<U>(out, 2 * i, left);
        StoreSampleValue<U>(out, 2 * i + 1, right);
    }
}

template <class U>
void encode(const u8* in, u8* out, std::size_t size, u8 channels) {
    if (channels == 1) {
        U previous = 0;
        for (std::size_t i = 0; i < size / sizeof(U); ++i) {
            const U v = LoadSampleValue<U>(in, i);
            StoreSampleValue<U>(out, i, static_cast<U>(v - previous));
            previous = v;
        }
        return;
    }
    const std::size_t frames = size / (2 * sizeof(U));
    U left = 0;
    U right = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const U l = LoadSampleValue<U>(in, 2 * i);
        const U r = LoadSampleValue<U>(in, 2 * i + 1);
        const U leftDelta = static_cast<U>(l - left);
        StoreSampleValue<U>(out, i, leftDelta);
        // The inverse of decode: left going from 10 to 15 and right from 20 to 22 store 5 and 2 -
        // 5 = -3, which is 253 in 8 bits.
        StoreSampleValue<U>(out, frames + i, static_cast<U>(static_cast<U>(r - right) - leftDelta));
        // The next deltas are taken from the original samples, not from the coded values.
        left = l;
        right = r;
    }
}

bool validFormat(u8 bytesPerSample, u8 channels) {
    return (bytesPerSample == 1 || bytesPerSample == 2) && (channels == 1 || channels == 2);
}

} // namespace

SampleBlock DeltaDecodeSample(std::span<const u8> coded, u8 bytesPerSample, u8 channels) {
    SampleBlock block = NewSampleBlock(coded.size());
    // Covers two cases with one return: a null block when allocation failed, and the untouched
    // block for a format that is not handled.
    if (!block || !validFormat(bytesPerSample, channels)) return block;
    u8* out = reinterpret_cast<u8*>(block.get());
    if (bytesPerSample == 1) {
        decode<u8>(coded.data(), out, coded.size(), channels);
    } else {
        decode<u16>(coded.data(), out, coded.size(), channels);
    }
    return block;
}

std::vector<u8> DeltaEncodeSample(const s8* data, u32 size, u8 bytesPerSample, u8 channels) {
    // Zero-filled at full size, so bytes after the last whole frame, and the whole result for null
    // data, are 0.
    std::vector<u8> coded(size);
    if (!data || !validFormat(bytesPerSample, channels)) return coded;
    const u8* in = reinterpret_cast<const u8*>(data);
    if (bytesPerSample == 1) {
        encode<u8>(in, coded.data(), size, channels);
    } else {
        encode<u16>(in, coded.data(), size, channels);
    }
    return coded;
}

} // namespace qv2
