// Impulse Tracker instruments into native instruments: the new-note action and fade-out, the initial
// filter, the keyboard as instrument slots, a note map and base notes, and the three envelopes (a pitch
// envelope marked as a filter envelope becomes the filter envelope).
#include <algorithm>
#include <array>
#include <cmath>

#include "core/engine_link.h"
#include "core/rounding.h"
#include "core/song_state.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/modules/it_records.h"

namespace qv2 {

namespace {

constexpr int KeyboardPairs = 120;
constexpr int FirstNotePair = 12; // native note 1 is IT note 12
constexpr int EnvelopeNodes = 25;
constexpr u8 ITFilterOn = 0x80;
constexpr u16 FilterOn = 2;
constexpr u8 EmptyKeyboardEntry = 255;

struct ITEnvelope {
    u8 flags = 0, count = 0, loopStart = 0, loopEnd = 0, sustainStart = 0, sustainEnd = 0;
    std::array<s8, EnvelopeNodes> values{};
    std::array<u16, EnvelopeNodes> ticks{};
};

ITEnvelope readEnvelope(ByteReader& in) {
    ITEnvelope e;
    e.flags = in.readU8();
    e.count = in.readU8();
    e.loopStart = in.readU8();
    e.loopEnd = in.readU8();
    e.sustainStart = in.readU8();
    e.sustainEnd = in.readU8();
    for (int n = 0; n < EnvelopeNodes; ++n) {
        e.values[n] = in.readS8();
        e.ticks[n] = in.readU16();
    }
    in.skip(1);
    return e;
}

// kind: EnvVolume, EnvPanning or EnvPitch (the last may become the filter envelope).
void applyEnvelope(u8 i, int kind, const ITEnvelope& e) {
    u8 flags = static_cast<u8>((e.flags & 1 ? EnvOn : 0) | (e.flags & 2 ? EnvLoop : 0) |
                               (e.flags & 4 ? EnvSustain : 0) | (e.flags & 0x80));
    if (kind == EnvPitch && (flags & 0x80)) {
        flags &= 0x7F;
        kind = EnvFilter;
        Instruments[i].SynthFlags = FilterOn;
    }
    TEnvelope& env = InstrumentEnvelopes[i][kind];
    env.Flags = flags;
    env.PointCount = e.count;
    env.SustainPoint = e.sustainEnd;
    if ((flags & EnvSustain) && e.sustainStart != e.sustainEnd) {
        env.Flags |= EnvLoop;
        env.LoopStart = e.sustainStart;
        env.LoopEnd = e.sustainEnd;
    } else {
        env.LoopStart = e.loopStart;
        env.LoopEnd = e.loopEnd;
    }
    ClampEnvelope(env);
    const int offset = kind == EnvVolume ? 0 : 32;
    for (int n = 0; n < MaxEnvelopePoints; ++n) {
        env.Points[n].X = e.ticks[n];
        env.Points[n].Y = static_cast<u16>(std::clamp(e.values[n] + offset, 0, 64));
    }
}

// Slot of bank sample s, appended when no slot has it yet; slot 0 for a sample past the 64 slots.
u8 slotOf(u8 i, u8 sample) {
    TInstrument& ins = Instruments[i];
    for (u16 k = 0; k < ins.SlotCount; ++k)
        if (InstrumentSlots[i][k].Sample == sample) return static_cast<u8>(k);
    if (ins.SlotCount >= NumSlots) return 0;
    InstrumentSlots[i][ins.SlotCount].Sample = sample;
    return static_cast<u8>(ins.SlotCount++);
}

void applyKeyboard(u8 i, const std::array<u8, 2 * KeyboardPairs>& keyboard) {
    auto bankSample = [&](int pair) {
        const u8 s = keyboard[2 * pair + 1];
        return s == 0 ? EmptyKeyboardEntry : static_cast<u8>(s - 1);
    };
    TInstrument& ins = Instruments[i];
    ins.SlotCount = 1;
    InstrumentSlots[i][0].Sample = bankSample(FirstNotePair - 1);
    for (int n = 1; n <= 96; ++n) {
        const int pair = n + FirstNotePair - 1;
        const u8 sample = bankSample(pair);
        ins.NoteMap[n - 1] = slotOf(i, sample);
        TSampleHeader& h = SampleHeaders[sample];
        if (sample != EmptyKeyboardEntry && h.BaseNote == 49)
            h.BaseNote = static_cast<u8>(std::clamp(n + 60 - keyboard[2 * pair], 1, 96));
    }
    InstrumentUsed[i - 1] = 1;
}

void applyFilter(u8 i, u8 cutoff, u8 resonance) {
    // Bit 7 switches the initial filter on; files store $7F and the like with it off.
    if (!(cutoff & ITFilterOn)) return;
    TInstrument& ins = Instruments[i];
    ins.Cutoff = static_cast<u16>(RoundHalfEven(std::pow(cutoff / 255.0L, 4) * 10000.0L));
    ins.Resonance = static_cast<u8>(resonance / 2);
    ins.SynthFlags = FilterOn;
}

} // namespace

void ReadITInstrument(ByteReader& in, u8 i) {
    const u64 start = in.tell();
    const std::array<char, 4> tag = in.readTag();
    if (!SameTextIgnoringCase({tag.data(), tag.size()}, "IMPI")) return;
    in.seek(start + 17);
    const u8 action = in.readU8();
    const u8 checkType = in.readU8() & 15;
    const u8 checkAction = in.readU8() & 15;
    TInstrument& ins = Instruments[i];
    ins.NewNoteAction = static_cast<u16>(action | checkType << 8 | checkAction << 12);
    ins.FadeOut = static_cast<u16>(std::min<u32>(u32{in.readU16()} * 32, 0xFFFF));
    in.seek(start + 32);
    InstrumentNames[i] = in.readFixedText(26);
    const u8 cutoff = in.readU8();
    const u8 resonance = in.readU8();
    in.seek(start + 64);
    std::array<u8, 2 * KeyboardPairs> keyboard{};
    in.readBytes(keyboard);
    applyKeyboard(i, keyboard);
    applyFilter(i, cutoff, resonance);
    for (int kind : {EnvVolume, EnvPanning, EnvPitch}) applyEnvelope(i, kind, readEnvelope(in));
    if (ins.SynthFlags == FilterOn) engineLink().calcInstrumentFilter(i);
}

} // namespace qv2
