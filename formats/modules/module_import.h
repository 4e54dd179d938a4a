// What the module readers share around their own records: the frame of a module load, the order-list
// rules, the tempo, the empty song after a read error, pattern blocks for every order position, and the
// reading of Impulse Tracker compressed sample data (IT and S3M files).
#pragma once

#include <functional>
#include <string>

#include "core/song_types.h"
#include "formats/io/block_ptr.h"
#include "formats/io/byte_reader.h"

namespace qv2 {

// Closes the audio output, shows "Reading <name>..." and opens the file; false after the system's error
// text when it cannot be opened, else what read(file) returns.
bool ImportModuleFile(const std::string& fileName, bool (*read)(ByteSource&));

// An order list as read from a file, before the song is touched.
struct ModuleOrders {
    u8 entries[256] = {};
    u16 length = 1;
};

// count order bytes: the first 255 ends the list, every 254 before the end is removed; the first 256
// entries stay; an empty list plays pattern 0 once.
ModuleOrders ReadModuleOrders(ByteReader& in, u32 count);
// OrderList and SongLength from the orders.
void ApplyModuleOrders(const ModuleOrders& orders);

// Speed (0 gives 6) and BPM (0 gives 125) with the tempo value round(110250 / BPM).
void ApplyModuleTempo(u8 speed, u16 bpm);

// Every order position plays a pattern that has a block (zero-filled when none was read). False when
// memory is short.
bool GiveOrderedPatternsBlocks();

// Clears the song into the reader's mode and runs read(): when it fails (or memory runs out) "Read error
// on this file!" and the empty song of that mode. The main window follows either way. read()'s result.
bool ReadIntoClearedSong(bool xmMode, const std::function<bool()>& read);

// Reads a compressed sample of `channels` planar runs of `frames` values (each run its own series of
// blocks: a u16 length, then the block) and returns the data with the channels interleaved. The blocks
// are walked first: nothing is allocated unless the file holds enough of them. nullptr when it does not,
// for a damaged block or when memory is short.
SampleBlock ReadCompressedITSample(ByteReader& in, u32 frames, u8 bytesPerSample, u8 channels, bool it215);

// Reads `frames` raw frames stored channel after channel (planar) and returns them interleaved. nullptr
// when the file holds fewer bytes or memory is short.
SampleBlock ReadPlanarSample(ByteReader& in, u32 frames, u8 bytesPerSample, u8 channels);

} // namespace qv2
