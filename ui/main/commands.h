// Every command of the main window's menus and tool bars, by one number: the menu table, the tool bars, the
// keyboard module and the windows that carry the commands out all name them so.
#pragma once

namespace qv2 {

enum class Cmd : int {
    None = 0,
    // File
    NewNative,
    NewXm,
    Open,
    Save,
    SaveAs,
    Browser,
    Parameters,
    ExportWave,
    Quit,
    // Edit, outside the three edit scopes below
    DeletePatterns,
    DeleteInstruments,
    DeleteSamples,
    Cleanup,
    SoundEnabled,
    MidiEnabled,
    Configuration,
    // Module
    ModeNative,
    ModeXm,
    Play,
    PlayPattern,
    PlayLoop,
    Stop,
    Edit,
    LoopStart,
    LoopEnd,
    FollowPosition,
    FollowLine,
    // Pattern
    PatternLoad,
    PatternSave,
    DrumsPatterns,
    MainWindow,
    Expand,
    Shrink,
    DeleteMutedTracks,
    NewWithActiveTracks,
    // Instrument
    InstrumentNew,
    InstrumentLoad,
    InstrumentSave,
    InstrumentEdit,
    InstrumentDelete,
    // Sample
    SampleLoad,
    SampleSave,
    SampleCopy,
    SamplePaste,
    SampleEdit,
    SampleDelete,
    Recorder,
    // Window
    WinInstruments,
    WinSamples,
    WinMixer,
    WinTrackEffects,
    WinAutomation,
    WinPattern,
    WinDrums,
    // ?
    Help,
    Homepage0,
    Homepage1,
    Homepage2,
    Homepage3,
    About,
    // Tool bar only
    NewDefault, // the New button: native mode
    FullScreen,
    ModeMenu, // the Mode drop-down button

    // The edit commands of the Track, Pattern and Block submenus: scope base + EditOp.
    EditTrack = 100,
    EditPattern = 120,
    EditBlock = 140,
};

// The operations of the three edit scopes, in menu order.
enum class EditOp : int {
    Cut,
    Copy,
    Paste,
    Fill, // Block only
    NoteDown,
    NoteUp,
    OctaveDown,
    OctaveUp,
    AllNoteDown,
    AllNoteUp,
    AllOctaveDown,
    AllOctaveUp,
    Count
};

enum class EditScope : int { Track, Pattern, Block };

constexpr Cmd EditCmd(EditScope scope, EditOp op) {
    return static_cast<Cmd>(static_cast<int>(Cmd::EditTrack) + 20 * static_cast<int>(scope) +
                            static_cast<int>(op));
}
constexpr bool IsEditCmd(Cmd cmd) {
    const int c = static_cast<int>(cmd);
    return c >= static_cast<int>(Cmd::EditTrack) && c < static_cast<int>(Cmd::EditBlock) + 20 &&
           (c - static_cast<int>(Cmd::EditTrack)) % 20 < static_cast<int>(EditOp::Count);
}
constexpr EditScope EditScopeOf(Cmd cmd) {
    return static_cast<EditScope>((static_cast<int>(cmd) - static_cast<int>(Cmd::EditTrack)) / 20);
}
constexpr EditOp EditOpOf(Cmd cmd) {
    return static_cast<EditOp>((static_cast<int>(cmd) - static_cast<int>(Cmd::EditTrack)) % 20);
}

} // namespace qv2
