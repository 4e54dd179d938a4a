#include <Qt>
#include <gtest/gtest.h>

#include "ui/main/input/scan_codes.h"

namespace qv2 {
namespace {

TEST(ScanCodes, NativeCodesAreEvdevPlusEight) {
    struct Case {
        u32 native;
        u8 scan;
    };
    const Case cases[] = {
        {9, 1},      // Escape
        {10, 2},     // 1
        {38, 30},    // A
        {65, 57},    // Space
        {94, 86},    // the ISO key between left Shift and Z
        {96, 88},    // F12
        {77, 0xC5},  // Num Lock, extended
        {127, 0x45}, // Pause
        {104, 0x9C}, // keypad Enter
        {105, 0x9D}, // right Ctrl
        {108, 0xB8}, // right Alt
        {110, 0xC7}, // Home
        {119, 0xD3}, // Delete
        {0, 0},      // none
        {7, 0},      // below the range
        {101, 0},    // evdev 93: no set-1 code
        {255, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanCodeFromNative(c.native), c.scan) << "native " << c.native;
}

TEST(ScanCodes, QtKeysFallBackToUsPlaces) {
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Q, false), 16);
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Exclam, false), 2); // Shift+1
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Return, false), 28);
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Enter, true), 0x9C); // keypad Enter
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_0, true), 82);       // keypad 0
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_0, false), 11);
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Delete, true), 83); // keypad Del
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Delete, false), 0xD3);
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_F12, false), 88);
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Up, false), 0xC8);
    EXPECT_EQ(ScanCodeOf(0, Qt::Key_Eacute, false), 0); // no US place
    // A native code wins over the key.
    EXPECT_EQ(ScanCodeOf(38, Qt::Key_Q, false), 30);
}

} // namespace
} // namespace qv2
