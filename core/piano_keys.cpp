/*
 * Turns mouse positions into notes through a colour-coded picture of one octave, and tracks which
 * key is drawn pressed. MakePianoKeyMap paints a number into each key's area, and NoteAt reads it
 * back and adds the octave. The mouse handlers pass the note to the owner's callbacks and keep
 * lastNote_ equal to the key drawn pressed, with 0 for none.
 */
#include "core/piano_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qv2 {

namespace {

// x of each key of an octave, C to B.
constexpr std::array<int, 12> KeyOffsets = {1, 6, 10, 15, 19, 28, 33, 37, 42, 46, 51, 55};
// Note offsets 1..12 of the white keys 1..7 and of the black keys 1..5.
constexpr std::array<int, 7> WhiteNotes = {1, 3, 5, 6, 8, 10, 12};
constexpr std::array<int, 5> BlackNotes = {2, 4, 7, 9, 11};

} // namespace

bool IsBlackKey(int note) {
    // The second modulo keeps the index in 0 to 11 for notes below 1 too: note 0 gives 11, a white
    // key.
    const int k = ((note - 1) % 12 + 12) % 12;
    return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

int KeyX(int note) {
    const int n = std::max(note, 1) - 1;
    // Note 14 has n = 13, so it lies one octave in at the second offset: 63 + 6 = 69.
    return (n / 12) * PianoOctaveWidth + KeyOffsets[static_cast<std::size_t>(n % 12)];
}

u32 PianoKeyMap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<std::size_t>(y * width + x)];
}

PianoKeyMap MakePianoKeyMap() {
    PianoKeyMap map;
    map.width = PianoOctaveWidth;
    map.height = KeyTop + WhiteKeyHeight;
    map.pixels.assign(static_cast<std::size_t>(map.width * map.height), 0);
    const auto fill = [&](int x0, int w, int h, u32 colour) {
        for (int y = KeyTop; y < KeyTop + h; ++y)
            for (int x = x0; x < std::min(x0 + w, map.width); ++x)
                map.pixels[static_cast<std::size_t>(y * map.width + x)] = colour;
    };
    for (std::size_t i = 0; i < WhiteNotes.size(); ++i)
        fill(KeyOffsets[static_cast<std::size_t>(WhiteNotes[i] - 1)], WhiteKeyWidth, WhiteKeyHeight,
             static_cast<u32>((i + 1) * 32) << 16);
    // Black keys lie over the white ones; the last white key ends with the octave.
    for (std::size_t i = 0; i < BlackNotes.size(); ++i)
        fill(KeyOffsets[static_cast<std::size_t>(BlackNotes[i] - 1)], BlackKeyWidth, BlackKeyHeight,
             static_cast<u32>((i + 1) * 32));
    return map;
}

// Only whole octaves count: a width of 130 gives 2.
PianoKeyboard::PianoKeyboard(int paintWidth, PianoKeyMap keyMap)
    : octaves_(std::clamp(paintWidth / PianoOctaveWidth, 0, PianoMaxOctaves)), map_(std::move(keyMap)) {}

// For example, x 70 and y 10 fall in octave 1 at map x 7. That pixel is blue 32, black key 1 with
// offset 2, so the note is 12 + 2 = 14.
std::optional<int> PianoKeyboard::NoteAt(int x, int y) const {
    if (x < 0 || y < 0) return std::nullopt;
    const int octave = x / PianoOctaveWidth;
    if (octave >= octaves_) return std::nullopt;
    const u32 pixel = map_.at(x % PianoOctaveWidth, y);
    const int red = static_cast<int>((pixel >> 16) & 0xFF) / 32;
    const int blue = static_cast<int>(pixel & 0xFF) / 32;
    int offset = 0;
    if ((pixel >> 16 & 0xFF) != 0) {
        if (red < 1 || red > 7) return std::nullopt;
        offset = WhiteNotes[static_cast<std::size_t>(red - 1)];
    } else if ((pixel & 0xFF) != 0) {
        if (blue < 1 || blue > 5) return std::nullopt;
        offset = BlackNotes[static_cast<std::size_t>(blue - 1)];
    } else {
        return std::nullopt;
    }
    return std::clamp(octave * 12 + offset, 1, 96);
}

void PianoKeyboard::press(int note) {
    DrawKey(note, true);
    lastNote_ = note;
}

void PianoKeyboard::RedrawLastKey() {
    if (lastNote_ != 0) DrawKey(lastNote_, false);
    lastNote_ = 0;
}

void PianoKeyboard::MouseDown(PianoButton button, int x, int y) {
    buttonDown_ = true;
    const std::optional<int> note = NoteAt(x, y);
    // A marked key is ignored entirely, and the key drawn pressed before stays so.
    if (!note || IsMarkedA(*note)) return;
    // The right and middle buttons both release the note.
    if (button == PianoButton::Left)
        OnNoteOn(*note);
    else
        OnNoteOff(*note);
    if (*note != lastNote_) {
        RedrawLastKey();
        press(*note);
    }
}

void PianoKeyboard::MouseMove(int x, int y, bool leftHeld) {
    // The event's own button state: a release the widget never saw (a modal dialog opened by a callback)
    // and a drag with another button play nothing.
    buttonDown_ = leftHeld;
    const std::optional<int> note = NoteAt(x, y);
    // Notes start at 1, so 0 can stand for no key. The pressed drawing follows the pointer even
    // when no button is held.
    if (note.value_or(0) != lastNote_) {
        RedrawLastKey();
        if (note) press(*note);
    }
    // Runs on every move with the left button held, also within one key, so OnNoteOn can get the
    // same note repeatedly.
    if (leftHeld && note && !IsMarkedA(*note)) OnNoteOn(*note);
}

void PianoKeyboard::MouseUp() {
    // Sends no note-off and redraws nothing; the key stays drawn pressed until the pointer leaves
    // it or RedrawLastKey runs.
    buttonDown_ = false;
}

} // namespace qv2
