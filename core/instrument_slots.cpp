/*
 * Edits an instrument's slot array together with its SlotCount, its used flag and, on removal, its
 * note map. The setters validate, grow the list through GrowSlots and then write a clamped value.
 * InstrumentUsed is indexed from instrument - 1, so instrument 0 must be turned away before it is
 * touched.
 */
#include "core/instrument_slots.h"

#include <algorithm>

#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

bool validSlot(u8 instrument, u8 slot) {
    return instrument != 0 && slot < NumSlots;
}

int slotCount(u8 instrument) {
    return std::min<int>(Instruments[instrument].SlotCount, NumSlots);
}

// Marks the instrument used; the instrument list shows it when it was not.
void markUsed(u8 instrument) {
    // The list is refilled only on the change from unused to used, so adding many samples refills
    // it at most once.
    if (InstrumentUsed[instrument - 1] != 0) return;
    InstrumentUsed[instrument - 1] = 1;
    FillInstrumentList();
}

} // namespace

// Slots between the old end and the new one join the list too, with whatever values they hold:
// slot 5 on a list of 2 makes the count 6.
bool GrowSlots(u8 instrument, u8 slot) {
    if (!validSlot(instrument, slot) || slot < Instruments[instrument].SlotCount) return false;
    Instruments[instrument].SlotCount = static_cast<u16>(slot + 1);
    InstrumentUsed[instrument - 1] = 1;
    FillInstrumentList();
    return true;
}

void SetSlotVolume(u8 instrument, u8 slot, int volume) {
    if (!validSlot(instrument, slot)) return;
    GrowSlots(instrument, slot);
    InstrumentSlots[instrument][slot].Volume = static_cast<u8>(std::clamp(volume, 0, 255));
}

void SetSlotFinePitch(u8 instrument, u8 slot, int finePitch) {
    if (!validSlot(instrument, slot)) return;
    GrowSlots(instrument, slot);
    InstrumentSlots[instrument][slot].FinePitch = static_cast<s8>(std::clamp(finePitch, -128, 127));
}

bool RemoveSlot(u8 instrument, u8 slot) {
    if (!validSlot(instrument, slot)) return false;
    const int count = slotCount(instrument);
    if (slot >= count) return false;
    TInstrument& ins = Instruments[instrument];
    if (slot + 1 < count) {
        TInstrumentSlot* slots = InstrumentSlots[instrument];
        // Copying upwards through the array suits the overlap, since each slot is read before it
        // is overwritten. Removing slot 2 of 5 moves 3 to 2 and 4 to 3, and entries 3 and 4 drop
        // by one to follow them.
        std::copy(slots + slot + 1, slots + count, slots + slot);
        for (u8& entry : ins.NoteMap)
            if (entry > slot) --entry;
    }
    ins.SlotCount = static_cast<u16>(count - 1);
    return true;
}

void AddSamplesToSlots(u8 instrument, std::span<const u8> samples) {
    if (instrument == 0) return;
    TInstrument& ins = Instruments[instrument];
    TInstrumentSlot* slots = InstrumentSlots[instrument];
    for (const u8 s : samples) {
        // Filling comes before the append and the full check. Given one frameless slot, adding
        // samples 5 and 6 that have frames leaves slots 5, 5, 6.
        for (int i = 0; i < slotCount(instrument); ++i)
            if (SampleHeaders[slots[i].Sample].Frames == 0) slots[i].Sample = s;
        if (ins.SlotCount >= NumSlots) return;
        slots[ins.SlotCount].Sample = s;
        ++ins.SlotCount;
        markUsed(instrument);
    }
}

void ReplaceSlotSample(u8 instrument, u8 slot, u8 sample) {
    if (!validSlot(instrument, slot)) return;
    InstrumentSlots[instrument][slot].Sample = sample;
}

} // namespace qv2
