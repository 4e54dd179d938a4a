// Note entry: the one routine through which every live note of the PC keyboard and of the MIDI keyboard
// passes. It sounds the note through the live-note queue, picks the track (multi-track entry over the armed
// tracks, keyjazz over the idle ones) and, in edit mode, writes the cell. User-interface thread.
#pragma once

#include "core/song_types.h"

namespace qv2 {

inline constexpr u8 NoteReleaseBit = 0x80;

struct NoteEntry {
    u8 pattern;
    u8 row;
    u8 track;
    u8 note;       // 1..96, 97 key off; bit 7 set: the release of that note
    u8 velocity;   // 0: none
    bool editOnly; // an auto-repeat: only an edit, never a new sound
    bool sound;
    u8 instrument; // the instrument of the note (a release: the one its press sounded)
};

struct NoteEntryResult {
    bool accepted;  // the caller may move the cursor on by AddStep
    s32 rowWritten; // the row whose cell changed, -1 none
};

NoteEntryResult EnterNote(const NoteEntry& entry);

} // namespace qv2
