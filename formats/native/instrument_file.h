// Instrument files: the native ".qvi" (magic "QI21", the older "QVI2" read) with the instrument's record,
// envelopes, slots and their samples, and FastTracker's XI ("Extended Instrument: ").
#pragma once

#include <string>

#include "core/song_types.h"

namespace qv2 {

// Native mode only (XM mode refuses them as an invalid format). Loading takes one free bank sample per slot
// and changes nothing when there are not enough ("Out of memory!"), or when the file is damaged.
bool LoadInstrumentFile(const std::string& fileName, u8 instrument, bool xmMode);
bool SaveInstrumentFile(const std::string& fileName, u8 instrument, bool xmMode);

// What the loaders check before they touch the song, without touching it: the file opens and is read whole
// (".qvi": native mode only) or its header and sample headers are there with the XI signature. False, after
// the loader's own message, when the load would fail so.
bool CheckInstrumentFile(const std::string& fileName, bool xmMode);
bool CheckXIInstrument(const std::string& fileName);

// XI instruments in either mode: native mode uses the instrument's slots and bank samples, XM mode the
// instrument's 16 samples.
bool LoadXIInstrument(const std::string& fileName, u8 instrument, bool xmMode);
bool SaveXIInstrument(const std::string& fileName, u8 instrument, bool xmMode);

} // namespace qv2
