/*
 * Converts between the song's instruments and the packed record that extended modules and
 * instruments share. Both directions pass envelope counts, indexes and flags through bounded, so
 * neither a damaged file nor a longer song envelope yields an index past the 12 points. The tuning
 * function is separate: it touches no song state and turns a sample rate into note and fine-tune
 * offsets.
 */
#include "formats/modules/xm_instrument_block.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/song_state.h"
#include "formats/io/song_limits.h"

namespace qv2 {

namespace {

constexpr u8 EnvelopeFlagBits = EnvOn | EnvSustain | EnvLoop;

struct EnvelopeFields {
    u8 count, sustain, loopStart, loopEnd, flags;
};

// At most 12 points, and indexes that point at one of them.
EnvelopeFields bounded(EnvelopeFields e) {
    // A count of 15 becomes 12, so the last valid index is 11 and a sustain point of 20 becomes
    // 11. With a count of 0 every index becomes 0.
    e.count = std::min<u8>(e.count, XMEnvelopePoints);
    const u8 last = e.count == 0 ? 0 : static_cast<u8>(e.count - 1);
    return {e.count, std::min(e.sustain, last), std::min(e.loopStart, last), std::min(e.loopEnd, last),
            static_cast<u8>(e.flags & EnvelopeFlagBits)};
}

// The whole destination is zeroed first, so no points of an earlier envelope remain behind the 12
// copied ones. Taking the array by reference keeps its full size for sizeof.
void readEnvelope(TEnvelope& e, const TEnvelopePoint (&points)[XMEnvelopePoints], EnvelopeFields fields) {
    const EnvelopeFields f = bounded(fields);
    std::memset(e.Points, 0, sizeof e.Points);
    std::memcpy(e.Points, points, sizeof points);
    e.PointCount = f.count;
    e.SustainPoint = f.sustain;
    e.LoopStart = f.loopStart;
    e.LoopEnd = f.loopEnd;
    e.Flags = f.flags;
}

EnvelopeFields fieldsOf(const TEnvelope& e) {
    return bounded({e.PointCount, e.SustainPoint, e.LoopStart, e.LoopEnd, e.Flags});
}

} // namespace

void ApplyXMInstrumentBlock(u8 instrument, const XMInstrumentBlock& b, bool xmMode) {
    TInstrument& ins = Instruments[instrument];
    std::memcpy(ins.NoteMap, b.NoteMap, sizeof ins.NoteMap);
    // Has to follow the copy, since it corrects the sample numbers just taken from the file.
    ClampNoteMap(ins, xmMode);
    TEnvelope* env = InstrumentEnvelopes[instrument];
    readEnvelope(env[EnvVolume], b.VolumePoints,
                 {b.VolumeCount, b.VolumeSustain, b.VolumeLoopStart, b.VolumeLoopEnd, b.VolumeFlags});
    readEnvelope(env[EnvPanning], b.PanningPoints,
                 {b.PanningCount, b.PanningSustain, b.PanningLoopStart, b.PanningLoopEnd, b.PanningFlags});
    ins.VibratoType = b.VibratoType;
    ins.VibratoSweep = b.VibratoSweep;
    ins.VibratoDepth = b.VibratoDepth;
    ins.VibratoRate = b.VibratoRate;
    ins.FadeOut = b.FadeOut;
}

XMInstrumentBlock XMInstrumentBlockOf(u8 instrument) {
    const TInstrument& ins = Instruments[instrument];
    const TEnvelope& vol = InstrumentEnvelopes[instrument][EnvVolume];
    const TEnvelope& pan = InstrumentEnvelopes[instrument][EnvPanning];
    const EnvelopeFields v = fieldsOf(vol);
    const EnvelopeFields p = fieldsOf(pan);
    XMInstrumentBlock b{};
    std::memcpy(b.NoteMap, ins.NoteMap, sizeof b.NoteMap);
    std::memcpy(b.VolumePoints, vol.Points, sizeof b.VolumePoints);
    std::memcpy(b.PanningPoints, pan.Points, sizeof b.PanningPoints);
    b.VolumeCount = v.count;
    b.PanningCount = p.count;
    b.VolumeSustain = v.sustain;
    b.VolumeLoopStart = v.loopStart;
    b.VolumeLoopEnd = v.loopEnd;
    b.PanningSustain = p.sustain;
    b.PanningLoopStart = p.loopStart;
    b.PanningLoopEnd = p.loopEnd;
    b.VolumeFlags = v.flags;
    b.PanningFlags = p.flags;
    b.VibratoType = ins.VibratoType;
    b.VibratoSweep = ins.VibratoSweep;
    b.VibratoDepth = ins.VibratoDepth;
    b.VibratoRate = ins.VibratoRate;
    b.FadeOut = ins.FadeOut;
    return b;
}

XMTuning RetuneForXM(u32 rate, int relativeNote, s8 fineTune) {
    const auto byte = [](double v) { return static_cast<s8>(std::clamp(v, -128.0, 127.0)); };
    // Besides saving work at the base rate, this keeps a rate of 0 away from the logarithm.
    if (rate == 0 || rate == XMRate) return {byte(relativeNote), fineTune};
    // At 16726 Hz, twice the base rate, this is exactly 12. At 44100 Hz it is about 28.78, which
    // gives n = 29 and f = -28.
    const double semitones = 12.0 * std::log2(static_cast<double>(rate) / XMRate);
    double n = std::nearbyint(semitones); // halves to even
    int f = static_cast<int>(std::nearbyint((semitones - n) * 128.0));
    // One carry is enough: f lies within -64..64, so the sum lies within -192..191. With 44100 Hz
    // and a fine-tune of -110 the sum is -138; f becomes 100 and n 28, giving a fine-tune of -10.
    if (fineTune + f < -128) {
        f += 128;
        n -= 1;
    } else if (fineTune + f > 127) {
        f -= 128;
        n += 1;
    }
    return {byte(relativeNote + n), static_cast<s8>(fineTune + f)};
}

} // namespace qv2
