/*
 * Turns one short message into at most two notices, working only from its arguments and calling no
 * window itself. The tests run in order of priority: key capture for the options dialog, then
 * remote-control keys, then notes for the pattern. The first that applies ends the work.
 */
#include "engine/midi/midi_in_proc.h"

#include <algorithm>

namespace qv2 {

namespace {

constexpr u8 NoteOff = 0x8;
constexpr u8 NoteOn = 0x9;
constexpr u8 ProgramChange = 0xC;
constexpr u8 FirstNote = 1;
constexpr u8 LastNote = 96;
constexpr u8 ReleaseFlag = 0x80;

bool inNoteRange(u8 v) {
    return v >= FirstNote && v <= LastNote;
}

} // namespace

MidiInResult MidiInProc(u32 message, const MidiInState& s) {
    MidiInResult r;
    const auto status = static_cast<u8>(message);
    const u8 nibble = status >> 4;
    const u8 key = MidiKeyNumber(static_cast<u8>(message >> 8));
    const auto velocity = static_cast<u8>(message >> 16);
    if (!s.windowsExist || nibble < NoteOff || nibble > ProgramChange) return r;

    // Comes before the note-on test, so a release or a controller message with its key in range is
    // captured too.
    if (s.optionsDialogActive && inNoteRange(key)) {
        r.add(NoticeKind::MidiKey, key);
        return r;
    }

    const bool noteOn = nibble == NoteOn && velocity > 0;
    const bool release = nibble == NoteOff || (nibble == NoteOn && velocity == 0);
    if (!noteOn && !release) return r;

    const auto* remote = std::find(s.keyboardFunctions.begin(), s.keyboardFunctions.end(), key);
    if (remote != s.keyboardFunctions.end()) {
        if (noteOn) r.add(NoticeKind::MidiCommand, static_cast<u32>(remote - s.keyboardFunctions.begin()));
        // The release of a remote-control key also ends here, so it enters no release note.
        return r;
    }

    // The base octave shifts in 8 bits, as the key is: octave 5 takes MIDI note 0 (key 245) to note 13.
    const auto note = static_cast<u8>(key + (s.baseOctave - 3) * 12);
    if (!inNoteRange(note)) return r;
    const bool following = s.playState != 0 && s.followLine;
    const u32 row = (following ? s.playRow : static_cast<u32>(s.cursorRow)) & 0xFF;
    // Pattern, row, track and note take one byte each from the lowest up: pattern 2, row 5, track
    // 1 and note 49 give $31010502.
    const u32 where = (s.curPattern & 0xFFu) | row << 8 | u32{s.cursorTrack} << 16;
    if (noteOn) {
        r.add(NoticeKind::MidiLiveNote, where | u32{note} << 24, velocity);
        r.add(NoticeKind::MidiAdvanceCursor);
    } else {
        r.add(NoticeKind::MidiLiveNote, where | u32{static_cast<u8>(note + ReleaseFlag)} << 24, 0);
    }
    return r;
}

} // namespace qv2
