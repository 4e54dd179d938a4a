// The parts of an Impulse Tracker module that its reader takes in several steps: the header values, and
// the instrument and sample records read into the native song.
#pragma once

#include <vector>

#include "core/song_types.h"
#include "formats/io/byte_reader.h"

namespace qv2 {

struct ITHeader {
    std::string title;
    u16 orders = 0, instruments = 0, samples = 0, patterns = 0;
    u16 compatibleWith = 0, flags = 0, special = 0;
    u8 globalVolume = 0, speed = 0, tempo = 0;
    u16 messageLength = 0;
    u32 messageOffset = 0;
    u8 channelVolumes[64] = {};
};

inline constexpr u16 ITInstrumentMode = 4;      // header flags bit 2
inline constexpr u16 ITNewInstruments = 0x0200; // compatible-with version from which instruments are read
inline constexpr int MaxITSamples = 255;        // bank sample 255 stays empty for empty keyboard entries

// Instrument i (1..255) from the record at the reader's position: skipped (the cleared state) unless it
// starts with "IMPI".
void ReadITInstrument(ByteReader& in, u8 i);

// Bank sample k from the header at the reader's position (skipped unless it starts with "IMPS"), its data
// and, in sample mode, instrument k + 1 for a sample with data. False after a read error.
bool ReadITSample(ByteReader& in, u8 k, bool sampleMode);

} // namespace qv2
