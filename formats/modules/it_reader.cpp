// Reading an Impulse Tracker module into the native song. The header, the counts, the order list and the
// offset tables are read and checked before the song is touched; value fields are clamped; once the song
// was cleared, any failure leaves the empty native song.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/file_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/codecs/it_pattern_decoder.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/modules/it_module.h"
#include "formats/modules/it_records.h"
#include "formats/modules/module_import.h"

namespace qv2 {

namespace {

constexpr u32 OrdersAt = 192;
// One byte short of the buffer, so that the zero after the longest message survives.
constexpr u32 MessageBytes = sizeof ModuleMessage - 1;

// Reads from the start of the module and skips the tag itself. Nothing is checked here: values
// come back raw, and a short file shows only in the reader's ok().
ITHeader readHeader(ByteReader& in) {
    ITHeader h;
    in.skip(4);
    h.title = in.readFixedText(26);
    in.seek(32);
    h.orders = in.readU16();
    h.instruments = in.readU16();
    h.samples = in.readU16();
    h.patterns = in.readU16();
    in.skip(2);
    h.compatibleWith = in.readU16();
    h.flags = in.readU16();
    h.special = in.readU16();
    h.globalVolume = in.readU8();
    in.skip(1);
    h.speed = in.readU8();
    h.tempo = in.readU8();
    in.skip(2);
    h.messageLength = in.readU16();
    h.messageOffset = in.readU32();
    in.seek(128);
    in.readBytes(h.channelVolumes);
    return h;
}

bool countsFit(const ITHeader& h) {
    return h.instruments <= MaxInstruments && h.samples <= MaxITSamples && h.patterns <= MaxPatterns;
}

std::vector<u32> readOffsets(ByteReader& in, u16 count) {
    std::vector<u32> offsets(count);
    for (u32& at : offsets) at = in.readU32();
    return offsets;
}

void applyHeader(const ITHeader& h) {
    ModuleTitle = h.title;
    ShowMessageOnLoad = h.special & 1;
    // Full volume is 32768 on both scales: 128 * 256 here and 64 * 512 for the tracks below.
    // Larger file values are cut first.
    TrackSettings[MasterTrack].Volume = static_cast<u16>(std::min<u8>(h.globalVolume, 128) * 256);
    ApplyModuleTempo(h.speed, h.tempo);
    NumTracks = 2;
    NumInstruments = h.instruments;
    NumSamples = h.samples;
    NumPatterns = h.patterns;
    for (int t = 0; t < MaxSongTracks; ++t)
        TrackSettings[t].Volume = static_cast<u16>(std::min<u8>(h.channelVolumes[t], 64) * 512);
}

void readMessage(ByteReader& in, const ITHeader& h) {
    // Bit 0 of special also sets ShowMessageOnLoad; without it the offset and length are not used.
    if (!(h.special & 1)) return;
    std::memset(ModuleMessage, 0, sizeof ModuleMessage);
    in.seek(h.messageOffset);
    const u32 length = std::min<u32>(h.messageLength, MessageBytes);
    in.readBytes({reinterpret_cast<u8*>(ModuleMessage), length});
    MessageCRtoCRLF();
}

bool readPatterns(ByteReader& in, const std::vector<u32>& offsets, ProgressSteps& progress) {
    for (std::size_t p = 0; p < offsets.size(); ++p) {
        PatternBlock block;
        u16 rows = 64;
        // Offset 0 stands for an empty pattern of 64 rows that has no data in the file.
        if (offsets[p] == 0) {
            block = NewPatternBlock();
        } else {
            in.seek(offsets[p]);
            const u16 length = in.readU16();
            // A row count of 0 becomes 1 and one above MaxRows becomes MaxRows, so the row loop of
            // a block stays inside it.
            rows = static_cast<u16>(std::clamp<u16>(in.readU16(), 1, MaxRows));
            in.skip(4);
            const std::vector<u8> packed = in.readBlock(length);
            // Tested before unpacking, so that a block cut short by the file is not decoded.
            if (!in.ok()) return false;
            block = UnpackITPattern(packed, rows, NumTracks);
        }
        if (!block) return false;
        ClearInvalidNotes(block.get(), false);
        // The table owns its blocks: the old one is freed before its pointer is overwritten, and
        // release() hands over the new one.
        FreeSongBlock(PatternData[p]);
        PatternData[p] = block.release();
        PatternRows[p] = rows;
        progress.step();
    }
    return GiveOrderedPatternsBlocks();
}

bool readBody(ByteReader& in, const ITHeader& h, const std::vector<u32>& instruments,
              const std::vector<u32>& samples, const std::vector<u32>& patterns) {
    readMessage(in, h);
    ProgressSteps progress(h.patterns + h.instruments + h.samples);
    const bool instrumentMode = h.flags & ITInstrumentMode;
    // Instruments are numbered from 1, samples in the next loop from 0.
    for (std::size_t i = 0; i < instruments.size() && in.ok(); ++i) {
        // Instrument records are read in instrument mode, in the new format only.
        if (instrumentMode && h.compatibleWith >= ITNewInstruments) {
            in.seek(instruments[i]);
            ReadITInstrument(in, static_cast<u8>(i + 1));
        }
        progress.step();
    }
    for (std::size_t k = 0; k < samples.size() && in.ok(); ++k) {
        in.seek(samples[k]);
        // Without instrument mode the file's notes name samples directly, so each sample with data
        // gets an instrument of its own.
        if (!ReadITSample(in, static_cast<u8>(k), !instrumentMode)) return false;
        progress.step();
    }
    // ReadITInstrument returns nothing, so a read error in either loop above is caught by this
    // ok().
    return in.ok() && readPatterns(in, patterns, progress);
}

} // namespace

bool ReadITModule(ByteSource& source) {
    ByteReader in(source, EmbeddedModuleOffset);
    const std::array<char, 4> tag = in.readTag();
    if (!SameTextIgnoringCase({tag.data(), tag.size()}, "IMPM")) {
        ShowInvalidFormat();
        return false;
    }
    // Back over the tag, which readHeader skips again.
    in.seek(0);
    const ITHeader h = readHeader(in);
    in.seek(OrdersAt);
    const ModuleOrders orders = ReadModuleOrders(in, h.orders);
    // The caps bound the memory taken for a count that will be refused. After a capped table the
    // next one is read from the wrong place, which does no harm because countsFit turns the file
    // down before the offsets are used.
    const std::vector<u32> instruments = readOffsets(in, std::min<u16>(h.instruments, MaxInstruments));
    const std::vector<u32> samples = readOffsets(in, std::min<u16>(h.samples, MaxITSamples));
    const std::vector<u32> patterns = readOffsets(in, std::min<u16>(h.patterns, MaxPatterns));
    // Tested before ok(), so that absurd counts running past the end of the file are reported as a
    // wrong format and not as a read error.
    if (!countsFit(h)) {
        ShowInvalidFormat();
        return false;
    }
    if (!in.ok()) {
        ShowReadError();
        return false;
    }

    // The song is replaced from here on, so whatever can refuse the file without loss stands
    // above. The first argument selects the native mode.
    return ReadIntoClearedSong(false, [&] {
        applyHeader(h);
        ApplyModuleOrders(orders);
        return readBody(in, h, instruments, samples, patterns);
    });
}

bool ImportITModule(const std::string& fileName) {
    return ImportModuleFile(fileName, ReadITModule);
}

} // namespace qv2
