/*
 * Writes note maps and loops for a whole instrument in one call. AutoRange collects a sort key per
 * slot or sample, orders the keys by base note and fills the note map from low to high.
 * ApplyToAllSlots copies its source first and then writes it to the targets, with applyLoop
 * fitting a loop to each target's length. Both return false before writing anything when their
 * arguments or the slot count do not fit.
 */
#include "core/instrument_mapping.h"

#include <algorithm>
#include <array>

#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr int FirstNote = 1;
constexpr int LastNote = 96;
constexpr int XMBaseNoteOfRelativeZero = 49;

// Only these keys are sorted; slots and samples stay in place, and entry keeps the original index
// that goes into the note map.
struct Key {
    int entry;    // the note-map entry: a slot (native) or a sample (XM)
    int baseNote; // the sort key
    bool hasData;
};

// Maps notes first..last, cut to 1..96, to entry.
void mapNotes(TInstrument& ins, int first, int last, int entry) {
    for (int n = std::max(first, FirstNote); n <= std::min(last, LastNote); ++n)
        ins.NoteMap[n - 1] = static_cast<u8>(entry);
}

// Fits the loop to the target's length in a fixed order: end, start, then type. With 100 frames, a
// loop 120..200 becomes 99..100 and stays on; a loop 50..40 becomes 50..50 and is switched off.
template <typename Header>
void applyLoop(const Header& from, Header& to) {
    // The fields are packed: work on copies.
    const u32 frames = to.Frames;
    // Without frames there is no last frame to clamp to: frames - 1 would wrap round to the
    // largest u32.
    if (frames == 0) return;
    u8 type = from.LoopType;
    u32 start = from.LoopStart;
    u32 end = std::min<u32>(from.LoopEnd, frames);
    if (frames <= start) start = frames - 1;
    if (start > end) end = start;
    if (end <= start) type = 0;
    to.LoopType = type;
    to.LoopStart = start;
    to.LoopEnd = end;
}

} // namespace

bool AutoRange(u8 instrument, bool xmMode) {
    if (instrument == 0 || (xmMode && instrument > MaxXMInstruments)) return false;
    TInstrument& ins = Instruments[instrument];
    int n = std::min<int>(ins.SlotCount, xmMode ? XMSamplesPerInstrument : NumSlots);
    if (n < 2) return false;
    const TInstrumentSlot* slots = InstrumentSlots[instrument];
    if (!xmMode) {
        // Cuts trailing slots that name sample 0: slots naming 5, 7, 0, 0 leave n at 2.
        for (int i = n - 1; i >= 1; --i) {
            if (slots[i].Sample != 0) {
                n = i + 1;
                break;
            }
        }
    }
    std::array<Key, NumSlots> keys{};
    for (int i = 0; i < n; ++i) {
        if (xmMode) {
            const TXMSampleHeader& h = XMSampleHeaders[instrument][i];
            keys[i] = {i, XMBaseNoteOfRelativeZero - h.RelativeNote, h.Size > 0};
        } else {
            const TSampleHeader& h = SampleHeaders[slots[i].Sample];
            keys[i] = {i, h.BaseNote, h.Size > 0};
        }
    }
    // A bubble sort: equal keys keep their order.
    for (int pass = 0; pass + 1 < n; ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (keys[i].baseNote > keys[i + 1].baseNote) std::swap(keys[i], keys[i + 1]);
    int next = FirstNote;
    for (int i = 0; i + 1 < n; ++i) {
        // Base notes 49 and 61 give half = 6: the lower sample takes notes up to 54 and next
        // becomes 55. Of two equal base notes the earlier key gets half = 0 and is skipped,
        // leaving next unchanged.
        const int half = (keys[i + 1].baseNote - keys[i].baseNote) / 2;
        if (half <= 0 || !keys[i].hasData) continue;
        mapNotes(ins, next, keys[i].baseNote + half - 1, keys[i].entry);
        next = keys[i].baseNote + half;
    }
    // High base notes can push next past 96, as 90 and 110 do with next = 100; then no notes are
    // left to share out.
    if (next <= LastNote) mapNotes(ins, next, LastNote, keys[n - 1].entry);
    return true;
}

bool ApplyToAllSlots(u8 instrument, ApplyToAll what, bool xmMode, u8 slot, u8 sample) {
    if (instrument == 0 || slot >= NumSlots) return false;
    const int count = std::min<int>(Instruments[instrument].SlotCount, NumSlots);
    if (count < 2) return false;
    TInstrumentSlot* slots = InstrumentSlots[instrument];
    if (xmMode) {
        if (what != ApplyToAll::Loop || instrument > MaxXMInstruments || sample >= XMSamplesPerInstrument)
            return false;
        TXMSampleHeader* headers = XMSampleHeaders[instrument];
        // A copy, because the source is also one of the targets and every target must be fitted
        // from the same loop.
        const TXMSampleHeader from = headers[sample];
        for (int i = 0; i < XMSamplesPerInstrument; ++i) applyLoop(from, headers[i]);
        return true;
    }
    const TInstrumentSlot source = slots[slot];
    const TSampleHeader from = SampleHeaders[source.Sample];
    for (int i = 0; i < count; ++i) {
        switch (what) {
        case ApplyToAll::Volume: slots[i].Volume = source.Volume; break;
        case ApplyToAll::FinePitch: slots[i].FinePitch = source.FinePitch; break;
        case ApplyToAll::Loop: applyLoop(from, SampleHeaders[slots[i].Sample]); break;
        }
    }
    return true;
}

} // namespace qv2
