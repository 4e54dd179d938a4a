// Every editor key binding: (scan code, modifiers) -> the command it runs, in the order the keyboard module
// checks its tables.
#include <gtest/gtest.h>

#include "ui/main/keyboard/key_bindings.h"

namespace qv2 {
namespace {

using K = KeyCommand;

// One expected binding. The modifiers are kept as a string to keep the table short, and the order
// of the letters is free. An empty string means no modifier at all.
struct Case {
    u8 scan;
    const char* mods; // letters C, S, A
    KeyCommand command;
    // Goes with the command and tells apart keys that share it: scan 23 with Alt expects AltTrack
    // 7, scan 30 expects AltTrack 8. Rows that expect no command carry 0.
    int arg;
};

// Searches for each letter on its own, so "CA" gives {true, false, true}. The braces fill
// KeyModifiers by position, which ties this to a field order of Ctrl, Shift, Alt. A mistyped or
// lower-case letter is ignored without an error and the row then tests fewer modifiers than it
// seems to.
KeyModifiers parse(const char* m) {
    const std::string s(m);
    return {s.find('C') != std::string::npos, s.find('S') != std::string::npos,
            s.find('A') != std::string::npos};
}

// Besides the plain bindings, the rows pin down which modifier wins. Scan 28 is PlayLoop alone,
// Parameters with Alt, and PlayLoop again with Ctrl and Alt together; scan 211 with Ctrl and Alt
// gives the same command as with Ctrl alone. Combinations without a binding are listed too and
// must give None with argument 0, such as scan 30 with Ctrl.
TEST(KeyBindings, EveryBindingByScanAndModifiers) {
    // Each row is looked up by itself, so the order here is for reading only and a new row can go
    // anywhere.
    const Case cases[] = {
        // Keys that ignore the modifiers.
        {157, "", K::PlaySong, 0},
        {156, "CSA", K::PlaySong, 0},
        {184, "", K::PlayPattern, 0},
        {83, "A", K::PlayPattern, 0},
        {54, "", K::RecordPattern, 0},
        {54, "S", K::RecordSong, 0},
        {28, "", K::PlayLoop, 0},
        {28, "A", K::Parameters, 0},
        {28, "CA", K::PlayLoop, 0},
        {82, "S", K::Stop, 0},
        {15, "S", K::NextTrack, 0},
        {41, "C", K::EditStep, 0},
        // Ctrl + Shift, then Ctrl.
        {18, "CS", K::ExportQuick, 0},
        {33, "CS", K::ToggleFollowPosition, 0},
        {49, "CS", K::NewXM, 0},
        {88, "CS", K::MidiOnOff, 0},
        {31, "CS", K::Save, 0},
        {18, "C", K::Export, 0},
        {19, "C", K::Recorder, 0},
        {24, "C", K::Open, 0},
        {31, "C", K::Save, 0},
        {33, "C", K::Options, 0},
        {46, "C", K::CopySample, 0},
        {47, "C", K::PasteSample, 0},
        {48, "C", K::Browser, 0},
        {49, "C", K::NewNative, 0},
        {59, "C", K::PatternBlockOp, 0},
        {60, "C", K::PatternBlockOp, 1},
        {61, "C", K::PatternBlockOp, 2},
        {62, "C", K::PatternBlockOp, 3},
        {63, "C", K::PatternBlockOp, 4},
        {65, "C", K::PatternBlockOp, 5},
        {66, "C", K::PatternBlockOp, 6},
        {74, "C", K::OrderEntryDown, 0},
        {78, "C", K::OrderEntryUp, 0},
        {87, "C", K::Automation, 0},
        {88, "C", K::SoundOnOff, 0},
        {200, "C", K::RepeatValueAbove, 0},
        {203, "C", K::PreviousPattern, 0},
        {205, "C", K::NextPattern, 0},
        {211, "C", K::ClearVolumeAndEffect, 0},
        {211, "CA", K::ClearVolumeAndEffect, 0},
        {30, "C", K::None, 0},
        // Shift.
        {14, "S", K::DeleteRowInPattern, 0},
        {33, "S", K::ToggleFollowLine, 0},
        {59, "S", K::TrackBlockOp, 0},
        {66, "S", K::TrackBlockOp, 6},
        {67, "S", K::InstrumentPage, 0},
        {68, "S", K::SamplePage, 0},
        {74, "S", K::PreviousSample, 0},
        {78, "S", K::NextSample, 0},
        {87, "S", K::TrackEffects, 0},
        {88, "S", K::Drums, 0},
        {200, "S", K::FirstPosition, 0},
        {208, "S", K::LastPosition, 0},
        {203, "S", K::PreviousPosition, 0},
        {205, "S", K::NextPosition, 0},
        {210, "S", K::InsertRowInPattern, 0},
        {211, "S", K::ClearCell, 0},
        {44, "S", K::None, 0},
        // Shift + Alt: F5 only.
        {63, "SA", K::BlockFill, 0},
        {62, "SA", K::None, 0},
        // Alt.
        {16, "A", K::AltTrack, 0},
        {23, "A", K::AltTrack, 7},
        {30, "A", K::AltTrack, 8},
        {37, "A", K::AltTrack, 15},
        {45, "A", K::Quit, 0},
        {59, "A", K::BlockOp, 0},
        {63, "A", K::BlockOp, 4},
        {66, "A", K::BlockOp, 6},
        {211, "A", K::ClearEffect, 0},
        {200, "A", K::CursorOrEntry, 0},
        {33, "A", K::AltTrack, 11},
        {44, "A", K::CursorOrEntry, 0},
        // No modifier.
        {1, "", K::CloseWindow, 0},
        {14, "", K::DeleteRowInTrack, 0},
        {57, "", K::ToggleEdit, 0},
        {59, "", K::Octave, 0},
        {60, "", K::Octave, 1},
        {64, "", K::Octave, 5},
        {66, "", K::Octave, 7},
        {67, "", K::InstrumentEditor, 0},
        {68, "", K::SampleEditor, 0},
        {87, "", K::Mixer, 0},
        {88, "", K::PatternWindow, 0},
        {71, "", K::KeypadDigit, 6},
        {73, "", K::KeypadDigit, 8},
        {75, "", K::KeypadDigit, 3},
        {77, "", K::KeypadDigit, 5},
        {79, "", K::KeypadDigit, 0},
        {81, "", K::KeypadDigit, 2},
        {74, "", K::PreviousInstrument, 0},
        {78, "", K::NextInstrument, 0},
        {210, "", K::InsertRowInTrack, 0},
        {211, "", K::ClearField, 0},
        {58, "", K::KeyOff, 0},
        {86, "", K::KeyOff, 0},
        {44, "", K::CursorOrEntry, 0},
        {200, "", K::CursorOrEntry, 0},
    };
    // The checks are EXPECT and not ASSERT, so one wrong binding does not hide the rows after it.
    for (const Case& c : cases) {
        const KeyBinding b = FindKeyBinding(c.scan, parse(c.mods));
        // The cast prints the scan code as a number; an eight-bit value would go to the stream as
        // a character.
        EXPECT_EQ(b.command, c.command) << int(c.scan) << " " << c.mods;
        EXPECT_EQ(b.arg, c.arg) << int(c.scan) << " " << c.mods;
    }
}

} // namespace
} // namespace qv2
