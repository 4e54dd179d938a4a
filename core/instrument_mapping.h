// The instrument editor's tools over a whole instrument: Auto range (the 96 notes of the note map shared
// out among the instrument's samples by their base notes) and Apply to all (one slot's volume, fine pitch
// or loop given to every slot or sample). Native note-map entries name slots, XM entries samples 0..15.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Sorts the samples by base note (native: the slot's bank sample's BaseNote; XM: 49 - RelativeNote, the base
// note the XM sample page shows) and gives each the notes from the end of the previous one's range up to
// halfway to the next base note; a sample without data gets none and the next range starts where the last
// assigned one ended; the highest sample takes the rest up to note 96. Only notes 1..96 are written.
// Nothing happens below 2 samples (native: counted up to the highest slot naming a sample other than 0).
// False when nothing was done.
bool AutoRange(u8 instrument, bool xmMode);

enum class ApplyToAll : int { Volume = 0, FinePitch = 1, Loop = 2 };

// Native: the volume or fine pitch of slot `slot` to every slot; the loop (type, start, end) of its bank
// sample to the bank sample of every slot. XM (loop only): the loop of sample `sample` to every sample of
// the instrument. A target with frames takes the loop with its end lowered to its frames, a start beyond
// its end lowered to its last frame, an end below the start raised to it, and the loop switched off when its
// end is not after its start. Needs 2 slots (XM: SlotCount 2); false when nothing was done.
bool ApplyToAllSlots(u8 instrument, ApplyToAll what, bool xmMode, u8 slot, u8 sample);

} // namespace qv2
