#include "formats/io/song_limits.h"

#include <algorithm>
#include <cstring>

#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr u8 MaxPointIndex = MaxEnvelopePoints - 1;

// Whether a row (a whole number of 8-byte words) holds nothing, tested a word at a time: a memcmp against
// an empty row is a library call per row, which sanitizer builds intercept.
static_assert(XMRowSize % 8 == 0 && NativeRowSize % 8 == 0);
bool rowEmpty(const u8* row, int size) {
    u64 any = 0;
    for (int i = 0; i < size; i += 8) {
        u64 word = 0;
        std::memcpy(&word, row + i, sizeof word);
        any |= word;
    }
    return any == 0;
}

template <class Header>
void normalizeCommon(Header& h, bool hasData) {
    if (!hasData || !ValidSampleFormat(h.BytesPerSample, h.Channels)) {
        h.Size = 0;
        if (!ValidSampleFormat(h.BytesPerSample, h.Channels)) {
            h.BytesPerSample = 1;
            h.Channels = 1;
        }
    }
    h.BytesPerFrame = static_cast<u8>(h.BytesPerSample * h.Channels);
    h.Frames = h.Size / h.BytesPerFrame;
    if (h.LoopType > LoopPingPong) h.LoopType = LoopNone;
    // Packed fields are compared by value, never bound to references.
    const u32 frames = h.Frames;
    if (h.LoopStart > frames) h.LoopStart = frames;
    if (h.LoopEnd > frames) h.LoopEnd = frames;
}

} // namespace

void ClampEnvelope(TEnvelope& e) {
    e.PointCount = std::min<u8>(e.PointCount, MaxEnvelopePoints);
    e.SustainPoint = std::min(e.SustainPoint, MaxPointIndex);
    e.LoopStart = std::min(e.LoopStart, MaxPointIndex);
    e.LoopEnd = std::min(e.LoopEnd, MaxPointIndex);
}

void ClampAutomationEnvelope(TAutomationEnvelope& e) {
    if (e.PointCount > MaxAutomationPoints) e.PointCount = MaxAutomationPoints;
}

void ClampNoteMap(TInstrument& instrument, bool xmMode) {
    const u8 limit = xmMode ? XMSamplesPerInstrument : NumSlots;
    for (u8& entry : instrument.NoteMap) {
        if (entry >= limit) entry = 0;
    }
}

void ClearInvalidNotes(u8* block, bool xmMode) {
    if (!block) return;
    // Most rows of a block are empty (a pattern rarely has all 256 rows): one test passes each.
    const int rowSize = xmMode ? XMRowSize : NativeRowSize;
    for (int r = 0; r < MaxRows; ++r) {
        if (rowEmpty(block + r * rowSize, rowSize)) continue;
        for (int t = 0; t < MaxSongTracks; ++t) {
            if (xmMode) {
                TXMPatternCell* cell = XMCell(block, r, t);
                if (cell->Note > NoteKeyOff) cell->Note = 0;
                if (cell->Instrument > MaxXMInstruments) cell->Instrument = 0;
            } else {
                TPatternCell* cell = NativeCell(block, r, t);
                if (cell->Note > NoteKeyOff) cell->Note = 0;
            }
        }
    }
}

void NormalizeSampleHeader(TSampleHeader& header, bool hasData) {
    normalizeCommon(header, hasData);
}

void NormalizeXMSampleHeader(TXMSampleHeader& header, bool hasData) {
    normalizeCommon(header, hasData);
    header.Volume = std::min<u8>(header.Volume, 64);
}

} // namespace qv2
