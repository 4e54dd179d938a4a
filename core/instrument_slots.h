// The slot list of a native instrument as the instrument editor and the add-samples dialog edit it: a slot
// comes into use before one of its values is written, a removed slot takes its note-map entries with it, bank
// samples are added to the list or replace a slot's sample. Every routine ignores instrument 0 and slots
// beyond the 64 an instrument has.
#pragma once

#include <span>

#include "core/song_types.h"

namespace qv2 {

// Slot `slot` is made part of the list before a value of it is written: when it is not below SlotCount,
// SlotCount := slot + 1, the instrument is marked used and the instrument list refilled. True when the list
// grew.
bool GrowSlots(u8 instrument, u8 slot);

// The slot's volume (0..255, 128 unity) and fine pitch (-128..127), each clamped, after GrowSlots.
void SetSlotVolume(u8 instrument, u8 slot, int volume);
void SetSlotFinePitch(u8 instrument, u8 slot, int finePitch);

// Removes a slot of the list: the last one only shortens the list; another moves the slots above it down a
// place and lowers every note-map entry above it by one (notes that named the removed slot then name the
// slot that moved into its place). False when the slot is not in the list.
bool RemoveSlot(u8 instrument, u8 slot);

// The add-samples dialog's Add, for each sample in order: every slot of the list whose bank sample has no
// frames takes it; then, unless the list holds 64 slots (which ends the adding), it is appended and the
// instrument marked used (the instrument list shows an instrument that was not).
void AddSamplesToSlots(u8 instrument, std::span<const u8> samples);

// The add-samples dialog's Replace: the slot takes the bank sample.
void ReplaceSlotSample(u8 instrument, u8 slot, u8 sample);

} // namespace qv2
