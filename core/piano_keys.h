// The on-screen piano's logic: geometry, the key map that turns a mouse position into a key, and the mouse
// state that plays, releases and marks keys. Octave 63 pixels: seven white keys 9 x 46 from x 1 every 9
// pixels, five black keys 7 x 27 five pixels right of the white key to their left, all from y 1. The widget
// layer (ui/main/piano_widget.h) draws the keys from the owner's pictures and forwards its mouse events.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

inline constexpr int PianoOctaveWidth = 63;
inline constexpr int PianoMaxOctaves = 8; // notes 1..96
inline constexpr int WhiteKeyWidth = 9;
inline constexpr int WhiteKeyHeight = 46;
inline constexpr int BlackKeyWidth = 7;
inline constexpr int BlackKeyHeight = 27;
inline constexpr int KeyTop = 1;

// (note - 1) mod 12 is 1, 3, 6, 8 or 10.
bool IsBlackKey(int note);
// x of note 1..96 from the left of the piano.
int KeyX(int note);

// One octave's key map, 0x00RRGGBB per pixel: a white key's area has red (index 1..7) * 32, a black key's
// blue (index 1..5) * 32, elsewhere 0.
struct PianoKeyMap {
    int width = 0;
    int height = 0;
    std::vector<u32> pixels;
    u32 at(int x, int y) const;
};
// The key map of the geometry above (63 x 47).
PianoKeyMap MakePianoKeyMap();

enum class PianoButton { Left, Right, Middle };

class PianoKeyboard {
public:
    PianoKeyboard(int paintWidth, PianoKeyMap keyMap);

    // The predicates and callbacks of the owner; by default never marked and doing nothing.
    std::function<bool(int)> IsMarkedA = [](int) { return false; };
    std::function<bool(int)> IsMarkedB = [](int) { return false; };
    std::function<void(int)> OnNoteOn = [](int) {};
    std::function<void(int)> OnNoteOff = [](int) {};
    // The widget layer: draw one key, pressed (the other variant) or plain.
    std::function<void(int note, bool pressed)> DrawKey = [](int, bool) {};

    int octaves() const { return octaves_; }
    int lastNote() const { return lastNote_; } // 0 for none
    bool buttonDown() const { return buttonDown_; }
    // The note under (x, y), nullopt for no key.
    std::optional<int> NoteAt(int x, int y) const;

    void MouseDown(PianoButton button, int x, int y);
    // leftHeld: the move event's own button state.
    void MouseMove(int x, int y, bool leftHeld);
    void MouseUp();
    // The key last drawn pressed is drawn plain again and forgotten.
    void RedrawLastKey();

private:
    void press(int note);

    int octaves_;
    PianoKeyMap map_;
    bool buttonDown_ = false;
    int lastNote_ = 0;
};

} // namespace qv2
