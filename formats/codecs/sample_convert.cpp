/*
 * Converts sample data between mono and stereo and between 8 and 16 bits. The in-place functions
 * go through replaceData to the Into versions, which work out the whole frames or samples and hand
 * buildData a loop to fill a new block. Output and size change only after that loop has run, so a
 * failure leaves the caller's data and size untouched.
 */
#include "formats/codecs/sample_convert.h"

#include "core/services.h"
#include "core/user_texts.h"
#include "formats/codecs/sample_access.h"

namespace qv2 {

namespace {

void showOutOfMemory() {
    prompter().error(Msg[MsgOutOfMemory]);
}

// The busy cursor for the length of a conversion.
class BusyCursor {
public:
    // Tied to scope, so that each return from buildData, the early one included, ends the busy
    // state.
    BusyCursor() { ui().busy(true); }
    ~BusyCursor() { ui().busy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

template <class T>
void monoToStereo(const s8* in, s8* out, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        const T v = LoadSampleValue<T>(in, i);
        StoreSampleValue<T>(out, 2 * i, v);
        StoreSampleValue<T>(out, 2 * i + 1, v);
    }
}

// Halving before adding loses the lowest bit of each side: 127 and 127 give 63 + 63 = 126, while
// -128 and -128 give exactly -128.
template <class T>
void stereoToMono(const s8* in, s8* out, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        // Each half fits the width, so the sum does too.
        const int left = LoadSampleValue<T>(in, 2 * i) >> 1;
        const int right = LoadSampleValue<T>(in, 2 * i + 1) >> 1;
        StoreSampleValue<T>(out, i, static_cast<T>(left + right));
    }
}

// Builds the converted data of `data` in a new block of newSize bytes in `out`, or reports and leaves it nil.
template <class Convert>
bool buildData(const s8* data, u32& size, u64 newSize, SampleBlock& out, Convert convert) {
    BusyCursor busy;
    SampleBlock fresh =
        newSize <= MaxSampleBytes ? NewSampleBlock(static_cast<std::size_t>(newSize)) : nullptr;
    if (!fresh) {
        showOutOfMemory();
        return false;
    }
    // Convert still reads the old data here, and its frame count was taken from size beforehand,
    // so size may be overwritten only afterwards.
    convert(data, fresh.get());
    out = std::move(fresh);
    size = static_cast<u32>(newSize);
    return true;
}

// One of the Into conversions, replacing `data` on success.
template <class Into>
bool replaceData(SampleBlock& data, Into into) {
    // Missing data counts as success and leaves size as it is.
    if (!data) return true;
    SampleBlock out;
    if (!into(data.get(), out)) return false;
    // The old block is let go only here, since into reads from it.
    data = std::move(out);
    return true;
}

} // namespace

bool ConvertSampleChannels(SampleBlock& data, u32& size, u8 bytesPerSample, u8 channels) {
    // Checked here as well as in the Into version, because replaceData returns true for missing
    // data without calling it, and a bad format must still give false.
    if ((bytesPerSample != 1 && bytesPerSample != 2) || (channels != 1 && channels != 2)) return false;
    return replaceData(data, [&](const s8* in, SampleBlock& out) {
        return ConvertSampleChannelsInto(in, size, bytesPerSample, channels, out);
    });
}

bool ConvertSampleBits(SampleBlock& data, u32& size, u8 bytesPerSample) {
    if (bytesPerSample != 1 && bytesPerSample != 2) return false;
    return replaceData(data, [&](const s8* in, SampleBlock& out) {
        return ConvertSampleBitsInto(in, size, bytesPerSample, out);
    });
}

bool ConvertSampleChannelsInto(const s8* data, u32& size, u8 bytesPerSample, u8 channels, SampleBlock& out) {
    if ((bytesPerSample != 1 && bytesPerSample != 2) || (channels != 1 && channels != 2)) return false;
    if (data == nullptr) return true;
    const bool wide = bytesPerSample == 2;
    if (channels == 1) {
        // Whole frames only: 7 bytes of 16-bit mono are 3 frames and become 12 bytes. The new size
        // is computed in 64 bits so that doubling cannot wrap before buildData compares it with
        // MaxSampleBytes.
        const std::size_t frames = size / bytesPerSample;
        return buildData(data, size, u64{frames} * 2 * bytesPerSample, out, [&](const s8* in, s8* to) {
            if (wide) {
                monoToStereo<s16>(in, to, frames);
            } else {
                monoToStereo<s8>(in, to, frames);
            }
        });
    }
    // A stereo frame holds two values, so 10 bytes of 16-bit stereo are 2 frames and become 4
    // bytes.
    const std::size_t frames = size / (2u * bytesPerSample);
    return buildData(data, size, u64{frames} * bytesPerSample, out, [&](const s8* in, s8* to) {
        if (wide) {
            stereoToMono<s16>(in, to, frames);
        } else {
            stereoToMono<s8>(in, to, frames);
        }
    });
}

bool ConvertSampleBitsInto(const s8* data, u32& size, u8 bytesPerSample, SampleBlock& out) {
    if (bytesPerSample != 1 && bytesPerSample != 2) return false;
    if (data == nullptr) return true;
    if (bytesPerSample == 1) {
        const std::size_t count = size;
        return buildData(data, size, u64{count} * 2, out, [&](const s8* in, s8* to) {
            for (std::size_t i = 0; i < count; ++i) {
                const u8 b = static_cast<u8>(in[i]);
                // Multiplying by 257 puts the byte in both halves of the word: $7F becomes $7F7F
                // and $80 becomes $8080. The byte must be unsigned for this; -1 as a signed factor
                // would give $FEFF instead of $FFFF.
                StoreSampleValue<u16>(to, i, static_cast<u16>(b * 257));
            }
        });
    }
    const std::size_t count = size / 2;
    return buildData(data, size, count, out, [&](const s8* in, s8* to) {
        // For example 384 (1.5 steps of 256) becomes 2, and -384 becomes -1.
        for (std::size_t i = 0; i < count; ++i) {
            const int w = LoadSampleValue<s16>(in, i);
            // Round to nearest with halves up; above $7F00 that would reach 128.
            to[i] = static_cast<s8>(w > 0x7F00 ? 127 : (w + 128) >> 8);
        }
    });
}

} // namespace qv2
