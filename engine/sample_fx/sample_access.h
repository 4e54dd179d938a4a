// Sample functions, private: the data range they work on, its values, and the sample record they replace.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>

#include "core/song_state.h"

namespace qv2::samplefn {

// The frames of a selection, bounded by the data: nothing when the data is missing or of another form.
struct Range {
    s8* data;
    u32 bytes;    // per sample, 1 or 2
    u32 channels; // 1 or 2
    u32 start, end;

    static bool make(s8* data, u32 size, u32 selStart, u32 selEnd, u32 bytes, u32 channels, Range& out) {
        if (data == nullptr || size == 0 || bytes < 1 || bytes > 2 || channels < 1 || channels > 2)
            return false;
        const u32 frames = size / (bytes * channels);
        const u32 end = std::min(selEnd, frames);
        out = {data, bytes, channels, std::min(selStart, end), end};
        return true;
    }
    u32 frameBytes() const { return bytes * channels; }
    // Value v (0.. over the range's frames and channels) of the whole data.
    s32 get(u64 v) const {
        if (bytes == 1) return data[v];
        s16 x;
        std::memcpy(&x, data + v * 2, 2);
        return x;
    }
    void set(u64 v, s32 x) const {
        if (bytes == 1) {
            data[v] = static_cast<s8>(std::clamp(x, -128, 127));
        } else {
            const auto y = static_cast<s16>(std::clamp(x, -32768, 32767));
            std::memcpy(data + v * 2, &y, 2);
        }
    }
    u64 firstValue() const { return u64{start} * channels; }
    u64 endValue() const { return u64{end} * channels; }
    s32 minValue() const { return bytes == 1 ? -128 : -32768; }
    s32 maxValue() const { return bytes == 1 ? 127 : 32767; }
};

// The sample Resample and Delay replace: its data slot and header fields, native or XM alike.
struct SampleRecord {
    std::atomic<s8*>* slot;
    u32 size, frames, rate, loopStart, loopEnd;
    u8 bytes, channels;
    u8 instrument;
    u16 sample;
    bool xm;

    // Nothing for numbers that address no sample.
    static bool find(u32 instrument, u32 sample, SampleRecord& out);
    // Detaches the data, silences the voices that play it, attaches `data` with the record's size, frames,
    // rate and loops, and frees the old block.
    void replace(s8* data) const;
};

} // namespace qv2::samplefn
