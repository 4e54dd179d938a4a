/*
 * Works out volume changes for the command sets. The slide and the multi-retrigger table are pure
 * calculations whose result the caller stores, whereas tremolo and tremor write Volume themselves
 * and keep phase, counter and parameters in the voice between calls.
 */
#include "engine/effects/volume_commands.h"

#include <algorithm>

#include "core/rounding.h"
#include "engine/effects/effect_call.h"

namespace qv2 {

namespace {

// Multi-retrigger volume changes by h: additions in steps of 512, or a factor in sixteenths.
struct RetrigChange {
    int add;    // steps of 512
    u32 factor; // sixteenths, 0: no factor
};
constexpr RetrigChange RetrigChanges[16] = {
    {0, 0}, {-1, 0}, {-2, 0}, {-4, 0}, {-8, 0}, {-16, 0}, {0, 11}, {0, 8},
    {0, 0}, {1, 0},  {2, 0},  {4, 0},  {8, 0},  {16, 0},  {0, 24}, {0, 32},
};

} // namespace

u32 SlidVolume(u32 volume, u32 tick, u8 x, u32 unit, u32 max) {
    const u8 h = x >> 4;
    const u8 l = x & 0x0F;
    const bool later = tick != 0;
    // The order of the tests settles the overlaps: 0xF0 slides up by 15 on later ticks, 0x0F
    // slides down by 15 on later ticks, and 0xFF is a single rise by 15 at tick 0.
    if (l == 0) return later ? RaiseVolume(volume, h * unit, max) : volume;
    if (h == 0) return later ? LowerVolume(volume, l * unit) : volume;
    if (l == 0x0F) return later ? volume : RaiseVolume(volume, h * unit, max);
    if (h == 0x0F) return later ? volume : LowerVolume(volume, l * unit);
    return volume;
}

u8 VolumeSlideParam(TVoice& v, u8 x) {
    if (x == 0) return v.VolumeSlideMemory;
    v.VolumeSlideMemory = x;
    return x;
}

void Tremolo(TVoice& v, const TremoloShape& shape, u8 speed, u8 depth) {
    if (speed != 0) v.TremoloSpeed = speed;
    if (depth != 0) v.TremoloDepth = depth;
    const long double change =
        static_cast<long double>(WaveValue(v.TremoloPos, shape.wave)) * v.TremoloDepth * shape.depthScale;
    // The sum can fall below 0, so it stays signed until the clamp; converted to u32 first, it
    // would wrap to a huge volume.
    const s64 volume = RoundHalfEven(static_cast<long double>(v.Volume) + change);
    v.Volume = static_cast<u32>(std::clamp<s64>(volume, 0, shape.max));
    v.TremoloPos = AdvanceWave(v.TremoloPos, shape.wave, v.TremoloSpeed);
}

bool Tremor(TVoice& v, u8 x) {
    if ((x >> 4) != 0) v.TremorOn = x >> 4;
    if ((x & 0x0F) != 0) v.TremorOff = x & 0x0F;
    if (v.TremorCount == 0) {
        v.TremorState = v.TremorState != 0 ? 0 : 1;
        // The extra 1 makes each phase last its nibble plus one call: 0x21 gives 3 calls on and 2
        // off. It also keeps the decrement below from wrapping when the memory is 0. New nibbles
        // take effect at the next phase change.
        v.TremorCount = static_cast<u8>((v.TremorState != 0 ? v.TremorOn : v.TremorOff) + 1);
    }
    const bool on = v.TremorState != 0;
    v.Volume = on ? v.NoteVolume : 0;
    --v.TremorCount;
    return on;
}

u32 MultiRetrigVolume(u32 noteVolume, u8 h) {
    const RetrigChange& c = RetrigChanges[h & 0x0F];
    // h = 6 turns 16384 into 16384 x 11 / 16 = 11264. The 64-bit product can't overflow, and the
    // cap matters for the factors above 16.
    if (c.factor != 0) return std::min<u32>(static_cast<u32>(u64{noteVolume} * c.factor / 16), FullVolume);
    if (c.add > 0) return RaiseVolume(noteVolume, static_cast<u32>(c.add) * VolumeUnit, FullVolume);
    return LowerVolume(noteVolume, static_cast<u32>(-c.add) * VolumeUnit);
}

} // namespace qv2
