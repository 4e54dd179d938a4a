// The piano's key hits and mouse state.
#include <gtest/gtest.h>

#include <vector>

#include "core/piano_keys.h"

namespace qv2 {
namespace {

// Checks how the piano turns mouse coordinates into notes 1 to 96 and which callbacks a press,
// drag or release causes. Piano builds a keyboard of a given pixel width and records its note-on,
// note-off and draw callbacks in vectors that the tests compare. The callbacks capture this, so a
// Piano has to stay where it was built; a copy would still record into the old object.
struct Piano {
    PianoKeyboard k;
    std::vector<int> on, off;
    std::vector<std::pair<int, bool>> drawn;
    explicit Piano(int width) : k(width, MakePianoKeyMap()) {
        k.OnNoteOn = [this](int n) { on.push_back(n); };
        k.OnNoteOff = [this](int n) { off.push_back(n); };
        k.DrawKey = [this](int n, bool p) { drawn.emplace_back(n, p); };
    }
};

TEST(PianoKeys, EveryKeyIsHitAtItsCentreAndEdges) {
    // An octave is 63 pixels wide, so this width holds 8 octaves of 12 notes, which is the 96
    // notes looped over.
    Piano p(8 * 63);
    for (int note = 1; note <= 96; ++note) {
        const int x = KeyX(note);
        const bool black = IsBlackKey(note);
        const int w = black ? BlackKeyWidth : WhiteKeyWidth;
        const int yCentre = black ? 14 : 40; // below a black key's end for white keys
        EXPECT_EQ(p.k.NoteAt(x + w / 2, yCentre), note) << note;
        EXPECT_EQ(p.k.NoteAt(x, yCentre), note) << note << " left edge";
        const int right = (note - 1) % 12 == 11 ? x + w - 2 : x + w - 1; // B ends with its octave
        EXPECT_EQ(p.k.NoteAt(right, yCentre), note) << note << " right edge";
    }
    EXPECT_EQ(p.k.NoteAt(9, 40), 1) << "last column of C";
    EXPECT_EQ(p.k.NoteAt(10, 40), 3) << "first column of D";
    EXPECT_EQ(p.k.NoteAt(5, 10), 1) << "white beside a black key";
    EXPECT_EQ(p.k.NoteAt(6, 10), 2) << "black key";
    EXPECT_EQ(p.k.NoteAt(6, 27), 2) << "a black key covers y 1..27";
    EXPECT_EQ(p.k.NoteAt(6, 28), 1);
    EXPECT_EQ(p.k.NoteAt(63, 20), std::nullopt) << "x 0 of an octave";
    EXPECT_EQ(p.k.NoteAt(0, 20), std::nullopt);
    EXPECT_EQ(p.k.NoteAt(20, 0), std::nullopt) << "above the keys";
    EXPECT_EQ(p.k.NoteAt(20, 47), std::nullopt) << "below the key map";
    EXPECT_EQ(p.k.NoteAt(20, 5000), std::nullopt);
}

TEST(PianoKeys, OctavesAndTheLastNote) {
    // 400 / 63 leaves room for 6 whole octaves; the partial seventh is not counted. At 2000 pixels
    // 31 would fit, but the count stops at 8.
    EXPECT_EQ(Piano(400).k.octaves(), 6);
    Piano wide(2000);
    EXPECT_EQ(wide.k.octaves(), 8);
    EXPECT_EQ(wide.k.NoteAt(8 * 63 - 5, 40), 96);
    EXPECT_EQ(wide.k.NoteAt(8 * 63 + 20, 40), std::nullopt) << "no ninth octave";
}

TEST(PianoKeys, MouseState) {
    Piano p(8 * 63);
    // Note 49 is the C that opens the fifth octave: (49 - 1) / 12 = 4, remainder 0.
    p.k.IsMarkedA = [](int n) { return n == 49; };
    const int c4 = KeyX(49) + 4;
    p.k.MouseDown(PianoButton::Left, c4, 40);
    EXPECT_TRUE(p.on.empty()) << "marked A is ignored";
    EXPECT_TRUE(p.drawn.empty());

    const int d4 = KeyX(51) + 4;
    p.k.MouseDown(PianoButton::Left, d4, 40);
    p.k.MouseMove(d4 + 1, 40, true);
    p.k.MouseMove(d4 + 2, 40, true);
    EXPECT_EQ(p.on, (std::vector<int>{51, 51, 51})) << "every move plays";
    // The press and two moves stay on one key, so it is drawn once although it plays three times.
    EXPECT_EQ(p.drawn, (std::vector<std::pair<int, bool>>{{51, true}}));
    p.k.MouseMove(c4, 40, true);
    EXPECT_EQ(p.on.size(), 3u) << "a drag over a marked-A key plays nothing";
    p.k.MouseUp();

    // Emptied so that the later check covers the right-button part alone.
    p.on.clear();
    p.k.MouseDown(PianoButton::Right, d4, 40);
    EXPECT_EQ(p.off, (std::vector<int>{51}));
    p.k.MouseMove(KeyX(53) + 4, 40, false);
    p.k.MouseMove(KeyX(56) + 4, 40, false);
    EXPECT_TRUE(p.on.empty()) << "a right-button drag plays nothing";
    EXPECT_EQ(p.k.lastNote(), 56) << "the hovered key is drawn";
    // An x beyond the last octave hits no key, so the last note falls back to 0.
    p.k.MouseMove(2000, 40, false);
    EXPECT_EQ(p.k.lastNote(), 0);
}

} // namespace
} // namespace qv2
