#include "formats/codecs/s3m_pattern_decoder.h"

#include <algorithm>

#include "core/song_state.h"
#include "formats/io/byte_reader.h"

namespace qv2 {

namespace {

constexpr int S3MChannels = 32;

// How a command's parameter carries over.
enum class Kind : u8 { None, Param, Slide, Retrigger, Special, Speed, Tempo };

// The speed effect's parameters from $20 on set the tempo: the speed command stops below them, the tempo
// command starts there.
constexpr u8 FirstTempo = 0x20;
constexpr u8 HighestSpeed = FirstTempo - 1;
struct CommandRule {
    Kind kind;
    u8 effect;
    u8 fineUp;   // Slide: the extended command of a fine slide with the low nibble $F
    u8 fineDown; // Slide: the extended command of a fine slide with the high nibble $F
};

// Indexed by the command letter, A = 1 .. W = 23.
constexpr CommandRule Rules[24] = {
    {Kind::None, 0, 0, 0},           // no command
    {Kind::Speed, 0x0F, 0, 0},       // A speed
    {Kind::Param, 0x0B, 0, 0},       // B position jump
    {Kind::Param, 0x0D, 0, 0},       // C pattern break
    {Kind::Slide, 0x0A, 0xA0, 0xB0}, // D volume slide
    {Kind::Slide, 0x02, 0x20, 0x20}, // E portamento down
    {Kind::Slide, 0x01, 0x10, 0x10}, // F portamento up
    {Kind::Param, 0x03, 0, 0},       // G tone portamento
    {Kind::Param, 0x04, 0, 0},       // H vibrato
    {Kind::Param, 0x1D, 0, 0},       // I tremor
    {Kind::Param, 0x00, 0, 0},       // J arpeggio
    {Kind::Param, 0x06, 0, 0},       // K vibrato and volume slide
    {Kind::Param, 0x05, 0, 0},       // L tone portamento and volume slide
    {Kind::None, 0, 0, 0},           // M
    {Kind::None, 0, 0, 0},           // N
    {Kind::Param, 0x09, 0, 0},       // O sample offset
    {Kind::Param, 0x19, 0, 0},       // P panning slide
    {Kind::Retrigger, 0x0E, 0, 0},   // Q retrigger
    {Kind::Param, 0x07, 0, 0},       // R tremolo
    {Kind::Special, 0, 0, 0},        // S extended commands
    {Kind::Tempo, 0x0F, 0, 0},       // T tempo
    {Kind::None, 0, 0, 0},           // U
    {Kind::Param, 0x10, 0, 0},       // V global volume
    {Kind::None, 0, 0, 0},           // W
};

// S commands by their high nibble: the FastTracker extended command (high nibble of the E parameter), or
// for S8 panning; 0 for the ones without a counterpart.
constexpr u8 SpecialToExtended[16] = {0, 0, 0x50, 0x40, 0x70, 0, 0xE0, 0, 0, 0, 0, 0x60, 0xC0, 0xD0, 0, 0};

void convertSpecial(u8 param, u8& effect, u8& effectParam) {
    const u8 x = param >> 4;
    const u8 y = param & 15;
    if (x == 8) {
        effect = 0x08;
        effectParam = static_cast<u8>(y << 4);
    } else if (SpecialToExtended[x]) {
        effect = 0x0E;
        effectParam = SpecialToExtended[x] | y;
    }
}

void convertSlide(const CommandRule& rule, u8 command, u8 param, S3MSlideMemory& memory, u8& effect,
                  u8& effectParam) {
    if (param) {
        memory = {command, param};
    } else if (memory.command == command) {
        param = memory.param;
    }
    effect = rule.effect;
    effectParam = param;
    if (param == 0x0F || param == 0xF0) return;
    if ((param & 0x0F) == 0x0F) {
        effect = 0x0E;
        effectParam = rule.fineUp | (param >> 4);
    } else if ((param & 0xF0) == 0xF0) {
        effect = 0x0E;
        effectParam = rule.fineDown | (param & 0x0F);
    }
}

// Note byte: octave in the high nibble, semitone in the low; 255 none, 254 note off. Notes past the
// native range (octave 8 and up, or a semitone above 11 in octave 7) are none.
u8 convertNote(u8 n) {
    if (n == 255) return 0;
    if (n == 254) return NoteKeyOff;
    const int note = (n >> 4) * 12 + (n & 15) + 1;
    return note < NoteKeyOff ? static_cast<u8>(note) : 0;
}

} // namespace

void ConvertS3MCommand(u8 command, u8 param, S3MSlideMemory& memory, u8& effect, u8& effectParam) {
    effect = 0;
    effectParam = 0;
    if (command >= std::size(Rules)) return;
    const CommandRule& rule = Rules[command];
    switch (rule.kind) {
    case Kind::None: break;
    case Kind::Param:
        effect = rule.effect;
        effectParam = param;
        break;
    case Kind::Slide: convertSlide(rule, command, param, memory, effect, effectParam); break;
    case Kind::Retrigger:
        effect = rule.effect;
        effectParam = static_cast<u8>(0x90 | (param & 15));
        break;
    case Kind::Special: convertSpecial(param, effect, effectParam); break;
    case Kind::Speed: // 0 is ignored; above the highest speed, the highest
        if (param == 0) break;
        effect = rule.effect;
        effectParam = std::min(param, HighestSpeed);
        break;
    case Kind::Tempo: // below the first tempo it is no speed: ignored
        if (param < FirstTempo) break;
        effect = rule.effect;
        effectParam = param;
        break;
    }
}

PatternBlock UnpackS3MPattern(std::span<const u8> data, u16& highestChannel) {
    PatternBlock block = NewPatternBlock();
    if (!block) return nullptr;
    S3MSlideMemory memory[S3MChannels];
    u16 highest = highestChannel;
    ByteReader in(data);
    for (int row = 0; !in.atEnd() && row < S3MPatternRows;) {
        const u8 b = in.readU8();
        if (b == 0) {
            ++row;
            continue;
        }
        const int channel = b & (S3MChannels - 1);
        highest = std::max<u16>(highest, static_cast<u16>(channel));
        TXMPatternCell& cell = *XMCell(block.get(), row, channel);
        if (b & 0x20) {
            cell.Note = convertNote(in.readU8());
            cell.Instrument = in.readU8();
        }
        if (b & 0x40) {
            const u8 v = in.readU8();
            cell.Volume = static_cast<u8>(v <= 64 ? 0x10 + v : std::min(v + 0x40, 0xFF));
        }
        if (b & 0x80) {
            const u8 command = in.readU8();
            const u8 param = in.readU8();
            ConvertS3MCommand(command, param, memory[channel], cell.Effect, cell.Param);
        }
        if (!in.ok()) { // the data ends within the entry: what was whole is kept
            cell = {};
            break;
        }
    }
    highestChannel = highest;
    return block;
}

} // namespace qv2
