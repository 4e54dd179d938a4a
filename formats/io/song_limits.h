// What file readers do with values that the song tables cannot hold as they are: envelope point counts and
// indexes, note maps, and the derived fields of sample headers. Structural values (counts that size tables,
// rows that size blocks) are each reader's to refuse; these are the value fields, clamped.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// PointCount at most 16, SustainPoint, LoopStart and LoopEnd at most 15.
void ClampEnvelope(TEnvelope& envelope);
// PointCount at most 64.
void ClampAutomationEnvelope(TAutomationEnvelope& envelope);
// Note-map entries of 64 or more (16 or more in XM mode) become 0.
void ClampNoteMap(TInstrument& instrument, bool xmMode);

// Every cell of a pattern block whose note byte is 98 or more gets no note (255 would play the preview
// sample). In XM mode an instrument number above 128 becomes 0 as well.
void ClearInvalidNotes(u8* block, bool xmMode);

// 1 or 2 bytes per sample and 1 or 2 channels: the formats the mix loops play.
constexpr bool ValidSampleFormat(u8 bytesPerSample, u8 channels) {
    return (bytesPerSample == 1 || bytesPerSample == 2) && (channels == 1 || channels == 2);
}

// A native header after its data was read: without data (or with a format the mix loops do not play, which
// never gets data) Size is 0 and the format 8-bit mono; BytesPerFrame and Frames follow from Size and the
// format; a loop type outside 0..2 is none; loop points lie within the frames.
void NormalizeSampleHeader(TSampleHeader& header, bool hasData);
// The same for an XM-mode header, whose volume is also kept at 64 or below (what XM and XI files hold).
void NormalizeXMSampleHeader(TXMSampleHeader& header, bool hasData);

} // namespace qv2
