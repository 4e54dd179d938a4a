/*
 * Finds the command for a key press by searching constant tables, one for each set of modifiers,
 * without any state. Two keys are settled by their code first, then come the keys that ignore
 * modifiers, and then the table of the modifier held, Ctrl before Shift before Alt. A miss with
 * Ctrl or Shift ends as None, while a miss with Alt alone or no modifier becomes CursorOrEntry, so
 * that cursor keys and typed notes go on to the caller.
 */
#include "ui/main/keyboard/key_bindings.h"

namespace qv2 {

namespace {

using K = KeyCommand;

struct Entry {
    u8 scan;
    KeyCommand command;
    int arg;
};

// Function keys F1..F8 and the block-op arguments of F1, F2, F3, F4, F5, F7, F8.
constexpr u8 F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F7 = 65, F8 = 66, F9 = 67, F10 = 68, F11 = 87,
             F12 = 88;
constexpr u8 KpMinus = 74, KpPlus = 78;

// Searched before the modifiers are looked at, so an entry here would hide the same code in the
// tables below.
constexpr Entry AnyModifiers[] = {
    {157, K::PlaySong, 0},     {156, K::PlaySong, 0}, {184, K::PlayPattern, 0}, {83, K::PlayPattern, 0},
    {54, K::RecordPattern, 0}, {82, K::Stop, 0},      {15, K::NextTrack, 0},    {41, K::EditStep, 0},
};

constexpr Entry CtrlShift[] = {
    {18, K::ExportQuick, 0}, {33, K::ToggleFollowPosition, 0}, {49, K::NewXM, 0}, {F12, K::MidiOnOff, 0}};

// F6 has no block command, and the arguments run on without a gap: F5 gives 4 and F7 gives 5. The
// Shift and Alt tables number them the same way.
constexpr Entry Ctrl[] = {
    {18, K::Export, 0},
    {19, K::Recorder, 0},
    {24, K::Open, 0},
    {31, K::Save, 0},
    {33, K::Options, 0},
    {46, K::CopySample, 0},
    {47, K::PasteSample, 0},
    {48, K::Browser, 0},
    {49, K::NewNative, 0},
    {F1, K::PatternBlockOp, 0},
    {F2, K::PatternBlockOp, 1},
    {F3, K::PatternBlockOp, 2},
    {F4, K::PatternBlockOp, 3},
    {F5, K::PatternBlockOp, 4},
    {F7, K::PatternBlockOp, 5},
    {F8, K::PatternBlockOp, 6},
    {KpMinus, K::OrderEntryDown, 0},
    {KpPlus, K::OrderEntryUp, 0},
    {F11, K::Automation, 0},
    {F12, K::SoundOnOff, 0},
    {200, K::RepeatValueAbove, 0},
    {203, K::PreviousPattern, 0},
    {205, K::NextPattern, 0},
    {211, K::ClearVolumeAndEffect, 0},
};

constexpr Entry Shift[] = {
    {14, K::DeleteRowInPattern, 0}, {33, K::ToggleFollowLine, 0},    {F1, K::TrackBlockOp, 0},
    {F2, K::TrackBlockOp, 1},       {F3, K::TrackBlockOp, 2},        {F4, K::TrackBlockOp, 3},
    {F5, K::TrackBlockOp, 4},       {F7, K::TrackBlockOp, 5},        {F8, K::TrackBlockOp, 6},
    {F9, K::InstrumentPage, 0},     {F10, K::SamplePage, 0},         {KpMinus, K::PreviousSample, 0},
    {KpPlus, K::NextSample, 0},     {F11, K::TrackEffects, 0},       {F12, K::Drums, 0},
    {200, K::FirstPosition, 0},     {208, K::LastPosition, 0},       {203, K::PreviousPosition, 0},
    {205, K::NextPosition, 0},      {210, K::InsertRowInPattern, 0}, {211, K::ClearCell, 0},
};

constexpr Entry ShiftAlt[] = {{F5, K::BlockFill, 0}};

constexpr Entry Alt[] = {
    {45, K::Quit, 0},    {F1, K::BlockOp, 0}, {F2, K::BlockOp, 1},
    {F3, K::BlockOp, 2}, {F4, K::BlockOp, 3}, {F5, K::BlockOp, 4},
    {F7, K::BlockOp, 5}, {F8, K::BlockOp, 6}, {211, K::ClearEffect, 0},
};

// The keypad argument is the digit less one: code 79 (1) gives 0 and code 73 (9) gives 8.
constexpr Entry Plain[] = {
    {1, K::CloseWindow, 0},
    {14, K::DeleteRowInTrack, 0},
    {57, K::ToggleEdit, 0},
    {F1, K::Octave, 0},
    {F2, K::Octave, 1},
    {F3, K::Octave, 2},
    {F4, K::Octave, 3},
    {F5, K::Octave, 4},
    {64, K::Octave, 5},
    {F7, K::Octave, 6},
    {F8, K::Octave, 7},
    {F9, K::InstrumentEditor, 0},
    {F10, K::SampleEditor, 0},
    {F11, K::Mixer, 0},
    {F12, K::PatternWindow, 0},
    {71, K::KeypadDigit, 6},
    {72, K::KeypadDigit, 7},
    {73, K::KeypadDigit, 8},
    {75, K::KeypadDigit, 3},
    {76, K::KeypadDigit, 4},
    {77, K::KeypadDigit, 5},
    {79, K::KeypadDigit, 0},
    {80, K::KeypadDigit, 1},
    {81, K::KeypadDigit, 2},
    {KpMinus, K::PreviousInstrument, 0},
    {KpPlus, K::NextInstrument, 0},
    {210, K::InsertRowInTrack, 0},
    {211, K::ClearField, 0},
    {58, K::KeyOff, 0},
    {86, K::KeyOff, 0},
};

// Leaves out untouched on a miss, which lets FindKeyBinding return the default None without
// testing the result.
template <std::size_t N>
bool find(const Entry (&table)[N], u8 scan, KeyBinding& out) {
    for (const Entry& e : table) {
        if (e.scan != scan) continue;
        out = {e.command, e.arg};
        return true;
    }
    return false;
}

} // namespace

KeyBinding FindKeyBinding(u8 scan, KeyModifiers mods) {
    KeyBinding b;
    // Enter gives Parameters with Alt but not with Ctrl+Alt, which plays the loop as plain Enter
    // does.
    if (scan == 28) return {mods.alt && !mods.ctrl ? K::Parameters : K::PlayLoop, 0};
    if (scan == 54) return {mods.shift ? K::RecordSong : K::RecordPattern, 0};
    if (find(AnyModifiers, scan, b)) return b;
    if (mods.ctrl) {
        // Ctrl+Shift falls back to the Ctrl table: code 18 gives ExportQuick, but code 24 gives
        // Open as with Ctrl alone.
        if (mods.shift && find(CtrlShift, scan, b)) return b;
        find(Ctrl, scan, b);
        return b;
    }
    if (mods.shift) {
        // Shift+Alt has no such fallback: a key missing from ShiftAlt does nothing.
        if (mods.alt)
            find(ShiftAlt, scan, b);
        else
            find(Shift, scan, b);
        return b;
    }
    if (mods.alt) {
        // The second letter row carries on where the first ends: codes 16 to 23 give tracks 0 to
        // 7, codes 30 to 37 give 8 to 15.
        if (scan >= 16 && scan <= 23) return {K::AltTrack, scan - 16};
        if (scan >= 30 && scan <= 37) return {K::AltTrack, scan - 22};
        if (find(Alt, scan, b)) return b;
        return {K::CursorOrEntry, 0};
    }
    if (find(Plain, scan, b)) return b;
    return {K::CursorOrEntry, 0};
}

} // namespace qv2
