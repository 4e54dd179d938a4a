// The instrument-side sections of the native module: 255 instrument records with their envelopes and
// synthesizer block, 256 sample-header records, and the slots of the instruments that exist.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/engine_link.h"
#include "core/song_state.h"
#include "formats/io/song_limits.h"
#include "formats/native/qv2_chunks.h"
#include "formats/native/qv2_sections.h"

namespace qv2::qv2file {

namespace {

constexpr int NameBytes = 32;
// The old tail stores headers and points apart, so an envelope is split where its points begin.
constexpr std::size_t EnvelopeHead = offsetof(TEnvelope, Points);
constexpr std::size_t EnvelopePoints = sizeof(TEnvelope) - EnvelopeHead;

// Records are copied to and from TInstrument as raw bytes, so the order and size of its fields are
// part of the file format.
u8* bytesOf(TInstrument& ins) {
    return reinterpret_cast<u8*>(&ins);
}
const u8* bytesOf(const TInstrument& ins) {
    return reinterpret_cast<const u8*>(&ins);
}

// Before version $0202 the record is followed by the volume and panning envelopes, headers first, then
// their points, then the synthesizer block when the instrument uses it.
void readOldTail(ByteReader& in, u32 tailBytes, int instrument) {
    // A short tail leaves zeros in the rest of the buffer, and a long one is skipped to the end of
    // the record: of 288 bytes, 176 are kept and 112 skipped.
    std::array<u8, OldTailBytes> tail{};
    const u32 kept = std::min(tailBytes, OldTailBytes);
    in.readBytes({tail.data(), kept});
    in.skip(tailBytes - kept);
    TEnvelope* env = InstrumentEnvelopes[instrument];
    const u8* p = tail.data();
    // The headers lie at offsets 0 and 8, the points at 16 and 80, and the synthesizer block at
    // 144.
    for (int e : {EnvVolume, EnvPanning}) {
        std::memcpy(&env[e], p, EnvelopeHead);
        p += EnvelopeHead;
    }
    for (int e : {EnvVolume, EnvPanning}) {
        std::memcpy(reinterpret_cast<u8*>(&env[e]) + EnvelopeHead, p, EnvelopePoints);
        p += EnvelopePoints;
    }
    if (Instruments[instrument].SynthFlags != 0)
        std::memcpy(bytesOf(Instruments[instrument]) + InstrumentHead, p, SynthBlock);
}

// Each mask bit says that one envelope follows: mask 5 reads envelopes 0 and 2 and leaves 1 and 3
// untouched. SynthFlags decides whether the synthesizer block comes next, so the record's head
// must be loaded before this call.
bool readEnvelopesAndSynth(ReadContext& c, int instrument) {
    const u32 mask = c.in.readU32();
    if (mask > EnvelopeMaskAll) return false;
    for (int e = 0; e < 4; ++e) {
        if (mask & (1u << e)) c.in.read(InstrumentEnvelopes[instrument][e]);
    }
    if (Instruments[instrument].SynthFlags != 0)
        c.in.readBytes({bytesOf(Instruments[instrument]) + InstrumentHead, SynthBlock});
    return true;
}

bool readInstrument(ReadContext& c, int i) {
    InstrumentNames[i] = c.in.readFixedText(NameBytes);
    u32 size = c.in.readU32();
    // Left at 32, the size would be below the head's, the envelopes would go unread and the
    // following records would be read from the wrong place.
    if (size == ShortRecordMarker) size = InstrumentRecordSynth;
    // InstrumentUsed counts from 0 and Instruments from 1, so instrument 1 has its flag at index
    // 0.
    InstrumentUsed[i - 1] = 0;
    Instruments[i].SlotCount = 0;
    if (size == 0) return true;

    InstrumentUsed[i - 1] = 1;
    const u32 head = c.version < VersionSynthFlags ? OldInstrumentHead : InstrumentHead;
    c.in.readBytes({bytesOf(Instruments[i]), head});
    // ReadSlots later turns this count into a byte length, so an excessive one has to be refused
    // here.
    if (Instruments[i].SlotCount > NumSlots) return false;
    ClampNoteMap(Instruments[i], false);
    // From the mask layout on, size only tells whether anything follows the head; the mask and
    // SynthFlags govern what is read.
    if (size > head) {
        if (c.version >= VersionEnvelopeMask) {
            if (!readEnvelopesAndSynth(c, i)) return false;
        } else {
            readOldTail(c.in, size - head, i);
        }
        for (TEnvelope& e : InstrumentEnvelopes[i]) ClampEnvelope(e);
        // The filter is worked out last, when head, envelopes and synthesizer block are all in
        // place.
        engineLink().calcInstrumentFilter(static_cast<u8>(i));
    }
    return true;
}

} // namespace

bool ReadInstruments(ReadContext& c) {
    for (int i = 1; i <= InstrumentRecords; ++i) {
        if (!readInstrument(c, i) || !c.in.ok()) return false;
        if (c.flags & FlagInstrumentChunks) SkipChunkList(c.in);
        c.progress.step();
    }
    return c.in.ok();
}

bool ReadSampleHeaders(ReadContext& c) {
    for (int s = 0; s < SampleRecords; ++s) {
        SampleNames[s] = c.in.readFixedText(NameBytes);
        const u32 size = c.in.readU32();
        if (size > 0) {
            TSampleHeader h{};
            // Fields beyond a short record stay zero, and surplus bytes are skipped so that the
            // next name starts in the right place.
            const u32 kept = std::min<u32>(size, sizeof h);
            c.in.readBytes({reinterpret_cast<u8*>(&h), kept});
            c.in.skip(size - kept);
            // Both values are derived anew, whatever the record held: 2 channels of 2 bytes give 4
            // bytes per frame, and a Size of 1000 gives 250 frames. A zero frame size gives no
            // frames instead of a division by zero.
            h.BytesPerFrame = static_cast<u8>(h.Channels * h.BytesPerSample);
            h.Frames = h.BytesPerFrame == 0 ? 0 : h.Size / h.BytesPerFrame;
            SampleHeaders[s] = h;
        }
        c.progress.step();
    }
    return c.in.ok();
}

// Slots carry no length of their own, so this depends on the used flags and slot counts that
// ReadInstruments has set.
bool ReadSlots(ReadContext& c) {
    for (int i = 1; i <= NumInstruments; ++i) {
        if (InstrumentUsed[i - 1]) {
            const std::size_t count = Instruments[i].SlotCount;
            c.in.readBytes({reinterpret_cast<u8*>(InstrumentSlots[i]), count * sizeof(TInstrumentSlot)});
        }
        c.progress.step();
    }
    return c.in.ok();
}

void WriteInstruments(WriteContext& c) {
    for (int i = 1; i <= InstrumentRecords; ++i) {
        const TInstrument& ins = Instruments[i];
        c.out.writeFixedText(InstrumentNames[i].view(), NameBytes);
        const bool synth = ins.SynthFlags != 0;
        if (!InstrumentUsed[i - 1]) {
            c.out.writeU32(0);
        } else {
            // The stored size leaves out the mask: 396 stands for 108 bytes of head and 288 of
            // envelopes, though 400 bytes follow it.
            c.out.writeU32(synth ? InstrumentRecordSynth : InstrumentRecord);
            c.out.writeBytes({bytesOf(ins), InstrumentHead});
            c.out.writeU32(EnvelopeMaskAll);
            for (const TEnvelope& e : InstrumentEnvelopes[i]) c.out.write(e);
            if (synth) c.out.writeBytes({bytesOf(ins) + InstrumentHead, SynthBlock});
        }
        c.progress.step();
    }
}

void WriteSampleHeaders(WriteContext& c) {
    for (int s = 0; s < SampleRecords; ++s) {
        c.out.writeFixedText(SampleNames[s].view(), NameBytes);
        // A size of zero makes ReadSampleHeaders keep the name and leave the header alone.
        if (SampleHeaderStored(s)) {
            c.out.writeU32(SampleHeaderBytes);
            c.out.writeBytes({reinterpret_cast<const u8*>(&SampleHeaders[s]), SampleHeaderBytes});
        } else {
            c.out.writeU32(0);
        }
        c.progress.step();
    }
}

void WriteSlots(WriteContext& c) {
    for (int i = 1; i <= NumInstruments; ++i) {
        if (InstrumentUsed[i - 1]) {
            // Slots are written in the order ReadSlots expects, and the limit keeps the copy to at
            // most NumSlots entries.
            const std::size_t count = std::min<std::size_t>(Instruments[i].SlotCount, NumSlots);
            c.out.writeBytes(
                {reinterpret_cast<const u8*>(InstrumentSlots[i]), count * sizeof(TInstrumentSlot)});
        }
        c.progress.step();
    }
}

} // namespace qv2::qv2file
