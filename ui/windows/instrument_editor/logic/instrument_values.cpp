/*
 * Packs and unpacks the new-note action word and builds the lines of the sample list. Both word
 * functions share one table of shifts and masks.
 */
#include "ui/windows/instrument_editor/logic/instrument_values.h"

#include <algorithm>

#include "core/song_state.h"

namespace qv2 {

namespace {

struct FieldBits {
    int shift;
    u16 mask;
};
// Indexed by NoteActionField, so the order must match the enum.
constexpr std::array<FieldBits, 3> Fields = {{{0, 0x00FF}, {8, 0x0F00}, {12, 0xF000}}};

const FieldBits& bitsOf(NoteActionField f) {
    return Fields[static_cast<std::size_t>(f)];
}

constexpr char HexDigits[] = "0123456789ABCDEF";

} // namespace

// 0x1203 gives action 3, check type 2 and check action 1. An action byte of 5 is outside the list
// and gives -1.
int NoteActionIndex(u16 newNoteAction, NoteActionField field) {
    const FieldBits& b = bitsOf(field);
    const int index = (newNoteAction & b.mask) >> b.shift;
    return index < NoteActionChoices ? index : -1;
}

// Clears the field and leaves the others alone: 0x1203 with check type 3 becomes 0x1303. An index
// of -1 is stored as 0.
u16 WithNoteAction(u16 newNoteAction, NoteActionField field, int index) {
    const FieldBits& b = bitsOf(field);
    const int v = std::clamp(index, 0, NoteActionChoices - 1);
    return static_cast<u16>((newNoteAction & ~b.mask) | ((v << b.shift) & b.mask));
}

std::vector<SampleLine> InstrumentSampleLines(u8 instrument, bool xmMode) {
    std::vector<SampleLine> lines;
    // Instrument 0 has no lines in either mode.
    if (instrument == 0) return lines;
    if (xmMode) {
        if (instrument > MaxXMInstruments) return lines;
        for (int k = 0; k < XMSamplesPerInstrument; ++k)
            lines.push_back(
                {std::string(1, HexDigits[k]) + " " + std::string(XMSampleNames[instrument][k].view()), k});
        return lines;
    }
    // The stored count is capped so the loop stays inside the slot array.
    const int count = std::min<int>(Instruments[instrument].SlotCount, NumSlots);
    for (int i = 0; i < count; ++i) lines.push_back(BankSampleLine(InstrumentSlots[instrument][i].Sample));
    return lines;
}

} // namespace qv2
