// The MIDI input: opened at the user's request on the configured port. Every short message that arrives
// goes through MidiInProc on the port's reader thread; what it decides reaches the user-interface thread
// through MidiNotices, which that thread drains (DrainMidiNotices) into the windows and play control.
#pragma once

#include <atomic>

#include "core/song_types.h"
#include "engine/notices.h"

namespace qv2 {

inline std::atomic<u8> MidiEnabled{0}; // 1 while the input is open and started

// Kept by the windows for the reader thread, which never calls them: the pattern window and the options
// dialog exist; the options dialog is the active window.
inline std::atomic<bool> MidiWindowsExist{false};
inline std::atomic<bool> OptionsDialogActive{false};

// Counts the ports again and opens the one named MidiInDeviceName (an input already open is closed first),
// then starts it. An open or start failure shows the MIDI error box and leaves MidiEnabled 0; no port of that
// name leaves the input off without a message. The MIDI menu item's check mark follows MidiEnabled.
void OpenMidiIn();

// MidiEnabled 0, the port closed (no message is handled after this returns), the check mark cleared.
void CloseMidiIn();

// The notices of the MIDI input, in the order the messages came.
NoticeChannel& MidiNotices();

// User-interface thread: carries out one notice of the MIDI input (the pattern window's live note and
// cursor advance, the options dialog's captured key, a remote-control command). False for other kinds.
bool HandleMidiNotice(const Notice& notice);

// User-interface thread: handles every waiting notice of the MIDI input; returns how many.
u32 DrainMidiNotices();

} // namespace qv2
