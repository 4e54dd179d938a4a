// The user-interface thread's side of the MIDI input: notices become the windows' calls and the
// remote-control commands.
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "engine/midi/midi_input.h"

namespace qv2 {

namespace {

constexpr u16 MaxAddStep = 32;

// The values are indexes into the eight remote-control keys, which MidiInProc sends as the
// notice's first parameter, so their order must match that table. Values 1 to 3 also go to
// StartPlay unchanged as its argument.
enum RemoteCommand : u32 {
    RemoteEdit = 0,
    RemotePlaySong = 1,
    RemotePlayPattern = 2,
    RemotePlayLoop = 3,
    RemoteStop = 4,
    RemoteStepDown = 5,
    RemoteStepUp = 6,
    RemotePause = 7,
};

void runCommand(u32 command) {
    switch (command) {
    case RemoteEdit: ui().toggleEditMode(); break;
    case RemotePlaySong:
    case RemotePlayPattern:
    case RemotePlayLoop: StartPlay(static_cast<u8>(command)); break;
    case RemoteStop: StopPlay(); break;
    case RemoteStepDown:
        // The step cycles through 0 to 32 in both directions: down from 0 gives 32, and testing
        // for 0 first keeps the unsigned value from wrapping to 65535.
        AddStep = AddStep == 0 ? MaxAddStep : static_cast<u16>(AddStep - 1);
        ui().addStepChanged();
        break;
    case RemoteStepUp:
        AddStep = AddStep >= MaxAddStep ? 0 : static_cast<u16>(AddStep + 1);
        ui().addStepChanged();
        break;
    case RemotePause: StartPlay(PlayPauseToggle); break;
    default: break;
    }
}

class MidiSink final : public NoticeSink {
public:
    void notice(const Notice& n) override { HandleMidiNotice(n); }
};

} // namespace

// The result tells whether the kind belongs to the MIDI input; other kinds do nothing. MidiSink
// ignores the result, so a drain passes over them silently.
bool HandleMidiNotice(const Notice& n) {
    switch (n.kind) {
    case NoticeKind::MidiLiveNote: ui().midiLiveNote(n.wParam, n.lParam); return true;
    case NoticeKind::MidiAdvanceCursor: ui().midiAdvanceCursor(); return true;
    case NoticeKind::MidiKey: ui().midiKeyCaptured(static_cast<int>(n.wParam)); return true;
    case NoticeKind::MidiCommand: runCommand(n.wParam); return true;
    default: return false;
    }
}

u32 DrainMidiNotices() {
    MidiSink sink;
    return MidiNotices().drain(sink);
}

} // namespace qv2
