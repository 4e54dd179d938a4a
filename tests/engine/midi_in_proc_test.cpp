// What each short message from the MIDI keyboard gives, as a table over the handler's pure function.
#include <gtest/gtest.h>

#include <vector>

#include "core/audio_settings.h"
#include "engine/midi/midi_in_proc.h"
#include "platform/midi/midi_input.h"

namespace qv2 {
namespace {

using midi::packShort;

// The fields of a Notice in a form with memberwise equality, so that whole lists can be compared
// at once, including their order and length.
struct Out {
    NoticeKind kind;
    u32 wParam, lParam;
    bool operator==(const Out&) const = default;
};

// The state each case starts from: windows present, not playing, cursor on row 5. The play row is
// 7, different from the cursor row, so a note's row shows which of the two the handler took. The
// octave is left at its default, which the table's names give as 3.
MidiInState Editing() {
    MidiInState s;
    s.windowsExist = true;
    s.playRow = 7;
    s.cursorRow = 5;
    s.cursorTrack = 3;
    s.curPattern = 2;
    s.followLine = true;
    std::copy(std::begin(DefaultKeyboardFunctions), std::end(DefaultKeyboardFunctions),
              s.keyboardFunctions.begin());
    return s;
}

// pattern 2, row, track 3, note
constexpr u32 At(u32 row, u32 note) {
    // At(5, 49) is 0x31030502. A release adds 0x80 to the note, and 49 + 128 = 177 still fits the
    // top byte.
    return 2 | row << 8 | 3u << 16 | note << 24;
}
// The velocity travels separately in lParam, since the four bytes of wParam are taken.
constexpr Out Live(u32 row, u32 note, u32 velocity) {
    return {NoticeKind::MidiLiveNote, At(row, note), velocity};
}
// Follows the live note of a key press in the expected lists. A release has none, so letting a key
// go does not move the cursor a second time.
constexpr Out Advance{NoticeKind::MidiAdvanceCursor, 0, 0};
// The captured key is the MIDI note less 11, with no octave shift: 96 gives 85 and 12 gives 1.
constexpr Out Key(u32 key) {
    return {NoticeKind::MidiKey, key, 0};
}
// The index is the position of the matching key in keyboardFunctions, not the key itself.
constexpr Out Command(u32 index) {
    return {NoticeKind::MidiCommand, index, 0};
}

// `change` adjusts a fresh Editing() state before the message is handled. It is a plain function
// pointer, so the lambdas in the table must not capture anything. An empty `out` means that no
// notice at all may come back.
struct Case {
    const char* what;
    u32 message;
    void (*change)(MidiInState&);
    std::vector<Out> out;
};

void none(MidiInState&) {}

TEST(MidiInProc, MessagesGiveNotesCommandsAndCapturedKeys) {
    // A played note is the MIDI note - 11 + 12 * (octave - 3), kept only from 1 to 96. Note 0 at
    // octave 5 gives 0 - 11 + 24 = 13, and note 108 at octave 3 gives 97 and is dropped. Remote
    // keys are matched before the octave is applied: 38 - 11 = 27 fits all eight entries of the
    // "first match" case, and index 0 wins. Row 300 travels as 300 - 256 = 44.
    const Case cases[] = {
        {"note 60 at octave 3 is note 49 at the cursor",
         packShort(0x90, 60, 100),
         none,
         {Live(5, 49, 100), Advance}},
        {"any channel", packShort(0x9F, 60, 1), none, {Live(5, 49, 1), Advance}},
        {"note 0 at octave 5 is note 13",
         packShort(0x90, 0, 64),
         [](MidiInState& s) { s.baseOctave = 5; },
         {Live(5, 13, 64), Advance}},
        {"octave 1 shifts down",
         packShort(0x90, 60, 64),
         [](MidiInState& s) { s.baseOctave = 1; },
         {Live(5, 25, 64), Advance}},
        {"the highest note", packShort(0x90, 107, 9), none, {Live(5, 96, 9), Advance}},
        {"above 96: dropped", packShort(0x90, 108, 9), none, {}},
        {"key 0: dropped", packShort(0x90, 11, 9), none, {}},
        {"note-off releases", packShort(0x80, 60, 40), none, {Live(5, 49 + 0x80, 0)}},
        {"velocity 0 releases", packShort(0x90, 60, 0), none, {Live(5, 49 + 0x80, 0)}},
        {"a controller never releases", packShort(0xB0, 60, 0), none, {}},
        {"key pressure and program change are ignored", packShort(0xA0, 60, 5), none, {}},
        {"playing and following: the play row",
         packShort(0x90, 60, 100),
         [](MidiInState& s) { s.playState = 1; },
         {Live(7, 49, 100), Advance}},
        {"playing, not following: the cursor row",
         packShort(0x90, 60, 100),
         [](MidiInState& s) {
             s.playState = 1;
             s.followLine = false;
         },
         {Live(5, 49, 100), Advance}},
        {"only the row's low byte travels",
         packShort(0x90, 60, 100),
         [](MidiInState& s) { s.cursorRow = 300; },
         {Live(44, 49, 100), Advance}},
        {"note 96 toggles edit mode and does not sound", packShort(0x90, 96, 100), none, {Command(0)}},
        {"its release is ignored", packShort(0x80, 96, 0), none, {}},
        {"play song", packShort(0x90, 36, 100), none, {Command(1)}},
        {"pause", packShort(0x90, 35, 100), none, {Command(7)}},
        {"remote keys ignore the octave",
         packShort(0x90, 37, 100),
         [](MidiInState& s) { s.baseOctave = 6; },
         {Command(2)}},
        {"first match wins",
         packShort(0x90, 38, 100),
         [](MidiInState& s) { s.keyboardFunctions = {27, 27, 27, 27, 27, 27, 27, 27}; },
         {Command(0)}},
        {"capture takes a note",
         packShort(0x90, 60, 100),
         [](MidiInState& s) { s.optionsDialogActive = true; },
         {Key(49)}},
        {"capture takes a remote key",
         packShort(0x90, 96, 100),
         [](MidiInState& s) { s.optionsDialogActive = true; },
         {Key(85)}},
        {"capture takes note-off, controllers and programs",
         packShort(0xC0, 12, 0),
         [](MidiInState& s) { s.optionsDialogActive = true; },
         {Key(1)}},
        {"capture ignores pitch bend",
         packShort(0xE0, 60, 0),
         [](MidiInState& s) { s.optionsDialogActive = true; },
         {}},
        {"nothing before the windows exist",
         packShort(0x90, 60, 100),
         [](MidiInState& s) { s.windowsExist = false; },
         {}},
        {"system messages are ignored", packShort(0xF8, 0, 0), none, {}},
        {"channel pressure is ignored", packShort(0xD0, 60, 0), none, {}},
    };
    for (const Case& c : cases) {
        // A new state for each case, so that a change such as an open options dialog cannot reach
        // the next one.
        MidiInState s = Editing();
        c.change(s);
        const MidiInResult r = MidiInProc(c.message, s);
        std::vector<Out> got;
        // Only the first `count` entries of the fixed array belong to this message, so the rest
        // must not be compared.
        for (int i = 0; i < r.count; ++i) {
            const Notice& n = r.notices[static_cast<std::size_t>(i)];
            got.push_back({n.kind, n.wParam, n.lParam});
        }
        EXPECT_EQ(got, c.out) << c.what;
    }
}

} // namespace
} // namespace qv2
