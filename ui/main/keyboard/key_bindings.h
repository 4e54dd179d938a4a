// The editor key bindings by scan code and modifiers: which command a key runs. Looked up in the order the
// keyboard module checks them: keys that ignore the modifiers, Ctrl (Ctrl+Shift first), Shift (Shift+Alt
// apart), Alt, and keys without modifiers.
#pragma once

#include "core/song_types.h"

namespace qv2 {

enum class KeyCommand : u8 {
    None, // a key with modifiers and no binding: nothing happens
    // Transport and recording.
    PlaySong,
    PlayPattern,
    PlayLoop,
    Stop,
    RecordSong,
    RecordPattern,
    // Cursor and steps.
    NextTrack,
    EditStep,
    CursorOrEntry, // unbound key: cursor keys, then note or value entry
    AltTrack,      // arg: the track before the modulo
    KeypadDigit,   // arg: 0..8
    Octave,        // arg: 0..7 (F1: help outside the pattern editor)
    // Main window commands.
    Parameters,
    Export,
    ExportQuick,
    ToggleFollowPosition,
    NewXM,
    NewNative,
    MidiOnOff,
    SoundOnOff,
    Recorder,
    Open,
    Save,
    Options,
    CopySample,
    PasteSample,
    Browser,
    Quit,
    CloseWindow,
    ToggleEdit,
    InstrumentPage,
    SamplePage,
    InstrumentEditor,
    SampleEditor,
    Mixer,
    PatternWindow,
    Automation,
    TrackEffects,
    Drums,
    ToggleFollowLine,
    // Pattern, track and block commands: arg 0 transpose all down, 1 all up, 2 cut, 3 copy, 4 paste,
    // 5 transpose current instrument down, 6 up.
    PatternBlockOp,
    TrackBlockOp,
    BlockOp,
    BlockFill,
    // Numbers and positions.
    PreviousPattern,
    NextPattern,
    PreviousPosition,
    NextPosition,
    FirstPosition,
    LastPosition,
    OrderEntryDown,
    OrderEntryUp,
    PreviousSample,
    NextSample,
    PreviousInstrument,
    NextInstrument,
    // Cell edits.
    RepeatValueAbove,
    ClearField,
    ClearCell,
    ClearVolumeAndEffect,
    ClearEffect,
    InsertRowInTrack,
    DeleteRowInTrack,
    InsertRowInPattern,
    DeleteRowInPattern,
    KeyOff,
};

struct KeyBinding {
    KeyCommand command = KeyCommand::None;
    int arg = 0;
};

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

KeyBinding FindKeyBinding(u8 scan, KeyModifiers mods);

} // namespace qv2
