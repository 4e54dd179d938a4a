// Keys in the main window with its pattern editor. The keys of the order list and the pattern number, each
// through the control the mouse uses: Shift+Left/Right (previous/next position), Shift+Up/Down (first/last
// position), Ctrl+Left/Right (previous/next pattern number, wrapping), Ctrl+keypad -/+ (the order entry at
// the position, wrapping). A key that changes the mode leaves the cursor in the new layout.
#include "core/song_ops.h"
#include "core/song_state.h"
#include "editor_keys_fixture.h"
#include "ui/main/header/song_header.h"

namespace qv2 {
namespace {

constexpr u8 ScanShift = 42;
constexpr u8 ScanCtrl = 29;
constexpr u8 Up = 200, Down = 208, Left = 203, Right = 205, KpMinus = 74, KpPlus = 78;

class MainWindowKeys : public test::EditorKeysTest {
protected:
    void SetUp() override {
        test::EditorKeysTest::SetUp();
        SongLength = 4;
        for (int i = 0; i < 4; ++i) OrderList[i] = static_cast<u8>(i + 1);
        RefreshAfterModuleChange();
    }
    SongHeader& header() { return form.Header(); }
};

TEST_F(MainWindowKeys, ShiftMovesThroughThePositionsWithinTheSong) {
    const struct {
        u8 scan;
        int position;
    } steps[] = {{Right, 1}, {Right, 2}, {Left, 1}, {Down, 3}, {Right, 3}, {Up, 0}, {Left, 0}};
    for (const auto& s : steps) {
        chord(ScanShift, s.scan);
        EXPECT_EQ(CurPosition, s.position) << int{s.scan};
        EXPECT_EQ(header().positionBar().value(), s.position) << int{s.scan};
        EXPECT_EQ(CurPattern, OrderList[s.position]) << "the position's pattern becomes current";
    }
}

TEST_F(MainWindowKeys, CtrlArrowsStepThePatternNumberAndWrap) {
    const struct {
        u8 scan;
        int pattern;
        const char* text;
    } steps[] = {{Right, 2, "02"}, {Left, 1, "01"}, {Left, 0, "00"}, {Left, 255, "FF"}, {Right, 0, "00"}};
    for (const auto& s : steps) {
        chord(ScanCtrl, s.scan);
        EXPECT_EQ(CurPattern, s.pattern) << s.text;
        EXPECT_EQ(header().patternField().edit->text(), s.text);
    }
}

TEST_F(MainWindowKeys, CtrlKeypadStepsTheOrderEntryAndWraps) {
    chord(ScanShift, Right); // position 1 holds pattern 2
    chord(ScanCtrl, KpPlus);
    EXPECT_EQ(OrderList[1], 3);
    EXPECT_EQ(CurPattern, 3);
    for (int i = 0; i < 4; ++i) chord(ScanCtrl, KpMinus);
    EXPECT_EQ(OrderList[1], 255);
    EXPECT_EQ(OrderList[0], 1) << "only the current position's entry";
}

TEST_F(MainWindowKeys, ANewXMSongFromANativeCursorColumnKeepsTheCursorInTheXMLayout) {
    constexpr u8 N = 49;
    CursorColumn = 12; // the native layout's last column
    prompter.answers = {MsgAnswer::Yes};
    key(ScanCtrl, true);
    chord(ScanShift, N);
    key(ScanCtrl, false);
    ASSERT_EQ(ModuleMode, 1);
    EXPECT_LT(CursorColumn, 8);
    chord(ScanShift, Right); // moves and redraws in the XM layout
    EXPECT_LT(CursorColumn, 8);
}

// The modifiers of a key are the ones its message carries, as they were when it went down: a chord handled
// late, after its modifier was let go, keeps it; a flag whose release went to another window is dropped.
TEST_F(MainWindowKeys, AKeyUsesTheModifiersItWasPressedWith) {
    SetModifierQuery(nullptr);
    const auto send = [](u8 scan, bool press, Qt::KeyboardModifiers held) {
        KeyScan = scan;
        QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_unknown, held,
                    static_cast<quint32>(scan) + 8, 0, 0);
        PatternEditor()->KeyboardMessage(e);
    };
    // Ctrl goes down (its own press does not carry it yet), then Right with Ctrl held: the next pattern.
    send(ScanCtrl, true, Qt::NoModifier);
    send(Right, true, Qt::ControlModifier);
    EXPECT_EQ(CurPattern, 2) << "Ctrl+Right handled as Right";
    EXPECT_EQ(CurPosition, 0);
    send(Right, false, Qt::ControlModifier);
    send(ScanCtrl, false, Qt::ControlModifier);
    // Shift went down here and came up in another window: Right alone moves no position.
    send(ScanShift, true, Qt::NoModifier);
    send(Right, true, Qt::NoModifier);
    EXPECT_EQ(ShiftDown, 0);
    EXPECT_EQ(CurPosition, 0) << "a Shift released elsewhere still held";
}

} // namespace
} // namespace qv2
