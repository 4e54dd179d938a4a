#pragma once
// What each entry of the instrument and sample tables holds in a new song: the start-up contents of those
// tables (song_state.h) and what the clears give back (song_clear.cpp).
#include <cstddef>
#include <type_traits>

#include "core/song_types.h"

namespace qv2 {

// Entry 0 of the instrument tables is unused and stays zero.
constexpr TInstrument FreshInstrument(std::size_t instrument) {
    TInstrument ins{};
    if (instrument == 0) return ins;
    ins.FadeOut = 128;
    ins.Cutoff = 4000;
    ins.Resonance = 64;
    return ins;
}

// Slot 0 of instrument i plays bank sample i - 1; every slot is at unity volume.
constexpr TInstrumentSlot FreshSlot(std::size_t instrument, std::size_t slot) {
    TInstrumentSlot s{};
    if (instrument == 0) return s;
    s.Volume = 128;
    if (slot == 0) s.Sample = static_cast<u8>(instrument - 1);
    return s;
}

// As constants, their padding bytes are zero like those of a cleared header.
inline constexpr TSampleHeader FreshSampleHeader = [] {
    TSampleHeader h{};
    h.BytesPerSample = 1;
    h.Channels = 1;
    h.Rate = 44100;
    h.BaseNote = 49;
    h.BeatLength = 21168;
    return h;
}();

inline constexpr TXMSampleHeader FreshXMSampleHeader = [] {
    TXMSampleHeader h{};
    h.BytesPerSample = 1;
    h.Channels = 1;
    h.Panning = 128;
    h.Rate = 8363;
    return h;
}();

// Entry 0 of the XM tables is unused and stays zero.
constexpr TXMSampleHeader FreshXMSample(std::size_t instrument, std::size_t) {
    return instrument == 0 ? TXMSampleHeader{} : FreshXMSampleHeader;
}

// The bank's preview entry (256) starts empty; a clear leaves it as it is.
constexpr TSampleHeader FreshBankSample(std::size_t sample) {
    return sample < 256 ? FreshSampleHeader : TSampleHeader{};
}

// Fresh entries built at run time are compared byte by byte: these types have no padding to differ in.
static_assert(std::has_unique_object_representations_v<TInstrument>);
static_assert(std::has_unique_object_representations_v<TInstrumentSlot>);
static_assert(std::has_unique_object_representations_v<TXMSampleHeader>);

} // namespace qv2
