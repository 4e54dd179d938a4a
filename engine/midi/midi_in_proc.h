// What a short message from the MIDI keyboard does: a pure function of the message and of what the handler
// read of the song and the windows when it arrived. Its results are notices for the user-interface thread.
#pragma once

#include <array>

#include "core/song_types.h"
#include "engine/notices.h"

namespace qv2 {

// The values the handler reads for one message.
struct MidiInState {
    bool windowsExist = false;        // the pattern window and the options dialog exist
    bool optionsDialogActive = false; // the options dialog is the active window: keys are captured
    u8 playState = 0;
    bool followLine = false;
    u16 playRow = 0;
    s32 cursorRow = 0;
    u8 cursorTrack = 0;
    u16 curPattern = 0;
    u8 baseOctave = 3;
    std::array<u8, 8> keyboardFunctions{}; // the remote-control keys, as key numbers
};

struct MidiInResult {
    std::array<Notice, 2> notices{};
    int count = 0;
    void add(NoticeKind kind, u32 wParam = 0, u32 lParam = 0) {
        notices[static_cast<std::size_t>(count++)] = {kind, wParam, lParam};
    }
};

// The key number of a MIDI note: note - 11, in 8 bits (notes below 11 wrap to 245..255).
constexpr u8 MidiKeyNumber(u8 midiNote) {
    return static_cast<u8>(midiNote - 11);
}

// One short message (status | data1 << 8 | data2 << 16):
// - nothing before the windows exist, nor for channel pressure, pitch bend and system messages;
// - while the options dialog is active, a channel message whose key is 1..96 is captured (MidiKey);
// - a note-on of a remote-control key (first match in index order) gives its MidiCommand;
// - any other note-on whose note (key shifted by the base octave, in 8 bits) is 1..96 gives a MidiLiveNote
//   with the velocity, then MidiAdvanceCursor; a release (note-off, or note-on with velocity 0) gives a
//   MidiLiveNote with the note + $80 and velocity 0, except for remote-control keys;
// - everything else (key pressure, controllers, program changes) is ignored.
MidiInResult MidiInProc(u32 message, const MidiInState& state);

} // namespace qv2
