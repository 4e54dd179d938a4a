/*
 * Turns key identities into one-byte PC set-1 codes and back, using constant tables and no state.
 * Native key codes go by number: the plain range passes through and the rest is looked up in
 * ExtendedKeys. Qt keys go through KeypadKeys or MainKeys, which are searched from the top in both
 * directions, so the order of entries that share a code decides the result. The value 0 means no
 * match throughout, so no table entry may use it.
 */
#include "ui/main/input/scan_codes.h"

#include <Qt>
#include <array>
#include <utility>

namespace qv2 {
namespace {

// evdev codes above the plain range that carry a set-1 code (mostly extended keys).
constexpr std::array<std::pair<u32, u8>, 19> ExtendedKeys{{
    {96, 0x9C},  // keypad Enter
    {97, 0x9D},  // right Ctrl
    {98, 0xB5},  // keypad /
    {99, 0xB7},  // Print
    {100, 0xB8}, // right Alt
    {102, 0xC7}, // Home
    {103, 0xC8}, // Up
    {104, 0xC9}, // Page Up
    {105, 0xCB}, // Left
    {106, 0xCD}, // Right
    {107, 0xCF}, // End
    {108, 0xD0}, // Down
    {109, 0xD1}, // Page Down
    {110, 0xD2}, // Insert
    {111, 0xD3}, // Delete
    {119, 0x45}, // Pause
    {125, 0xDB}, // left Super
    {126, 0xDC}, // right Super
    {127, 0xDD}, // Menu
}};

// One place on the keyboard. Several entries may share a code, and KeyAt gives the first of them,
// so the unshifted key stands before its shifted symbol: code 2 gives Key_1 and not Key_Exclam. In
// the keypad table the digit stands first for the same reason: 71 gives Key_7 and not Key_Home.
struct QtKeyCode {
    int key;
    u8 code;
};

// Keys of the main block at their US places; shifted symbols share the place of their key.
constexpr QtKeyCode MainKeys[] = {
    {Qt::Key_Escape, 1},
    {Qt::Key_1, 2},
    {Qt::Key_Exclam, 2},
    {Qt::Key_2, 3},
    {Qt::Key_At, 3},
    {Qt::Key_3, 4},
    {Qt::Key_NumberSign, 4},
    {Qt::Key_4, 5},
    {Qt::Key_Dollar, 5},
    {Qt::Key_5, 6},
    {Qt::Key_Percent, 6},
    {Qt::Key_6, 7},
    {Qt::Key_AsciiCircum, 7},
    {Qt::Key_7, 8},
    {Qt::Key_Ampersand, 8},
    {Qt::Key_8, 9},
    {Qt::Key_Asterisk, 9},
    {Qt::Key_9, 10},
    {Qt::Key_ParenLeft, 10},
    {Qt::Key_0, 11},
    {Qt::Key_ParenRight, 11},
    {Qt::Key_Minus, 12},
    {Qt::Key_Underscore, 12},
    {Qt::Key_Equal, 13},
    {Qt::Key_Plus, 13},
    {Qt::Key_Backspace, 14},
    {Qt::Key_Tab, 15},
    {Qt::Key_Backtab, 15},
    {Qt::Key_Q, 16},
    {Qt::Key_W, 17},
    {Qt::Key_E, 18},
    {Qt::Key_R, 19},
    {Qt::Key_T, 20},
    {Qt::Key_Y, 21},
    {Qt::Key_U, 22},
    {Qt::Key_I, 23},
    {Qt::Key_O, 24},
    {Qt::Key_P, 25},
    {Qt::Key_BracketLeft, 26},
    {Qt::Key_BraceLeft, 26},
    {Qt::Key_BracketRight, 27},
    {Qt::Key_BraceRight, 27},
    {Qt::Key_Return, 28},
    {Qt::Key_Control, 29},
    {Qt::Key_A, 30},
    {Qt::Key_S, 31},
    {Qt::Key_D, 32},
    {Qt::Key_F, 33},
    {Qt::Key_G, 34},
    {Qt::Key_H, 35},
    {Qt::Key_J, 36},
    {Qt::Key_K, 37},
    {Qt::Key_L, 38},
    {Qt::Key_Semicolon, 39},
    {Qt::Key_Colon, 39},
    {Qt::Key_Apostrophe, 40},
    {Qt::Key_QuoteDbl, 40},
    {Qt::Key_QuoteLeft, 41},
    {Qt::Key_AsciiTilde, 41},
    {Qt::Key_Shift, 42},
    {Qt::Key_Backslash, 43},
    {Qt::Key_Bar, 43},
    {Qt::Key_Z, 44},
    {Qt::Key_X, 45},
    {Qt::Key_C, 46},
    {Qt::Key_V, 47},
    {Qt::Key_B, 48},
    {Qt::Key_N, 49},
    {Qt::Key_M, 50},
    {Qt::Key_Comma, 51},
    {Qt::Key_Less, 51},
    {Qt::Key_Period, 52},
    {Qt::Key_Greater, 52},
    {Qt::Key_Slash, 53},
    {Qt::Key_Question, 53},
    {Qt::Key_Alt, 56},
    {Qt::Key_Space, 57},
    {Qt::Key_CapsLock, 58},
    {Qt::Key_F1, 59},
    {Qt::Key_F2, 60},
    {Qt::Key_F3, 61},
    {Qt::Key_F4, 62},
    {Qt::Key_F5, 63},
    {Qt::Key_F6, 64},
    {Qt::Key_F7, 65},
    {Qt::Key_F8, 66},
    {Qt::Key_F9, 67},
    {Qt::Key_F10, 68},
    {Qt::Key_NumLock, 0xC5},
    {Qt::Key_ScrollLock, 70},
    {Qt::Key_F11, 87},
    {Qt::Key_F12, 88},
    {Qt::Key_Enter, 0x9C},
    {Qt::Key_Print, 0xB7},
    {Qt::Key_AltGr, 0xB8},
    {Qt::Key_Home, 0xC7},
    {Qt::Key_Up, 0xC8},
    {Qt::Key_PageUp, 0xC9},
    {Qt::Key_Left, 0xCB},
    {Qt::Key_Right, 0xCD},
    {Qt::Key_End, 0xCF},
    {Qt::Key_Down, 0xD0},
    {Qt::Key_PageDown, 0xD1},
    {Qt::Key_Insert, 0xD2},
    {Qt::Key_Delete, 0xD3},
    {Qt::Key_Pause, 0x45},
    {Qt::Key_Super_L, 0xDB},
    {Qt::Key_Super_R, 0xDC},
    {Qt::Key_Menu, 0xDD},
};

// The numeric keypad: Qt gives the same keys with the keypad modifier.
constexpr QtKeyCode KeypadKeys[] = {
    {Qt::Key_Asterisk, 55}, {Qt::Key_7, 71},     {Qt::Key_Home, 71},    {Qt::Key_8, 72},
    {Qt::Key_Up, 72},       {Qt::Key_9, 73},     {Qt::Key_PageUp, 73},  {Qt::Key_Minus, 74},
    {Qt::Key_4, 75},        {Qt::Key_Left, 75},  {Qt::Key_5, 76},       {Qt::Key_Clear, 76},
    {Qt::Key_6, 77},        {Qt::Key_Right, 77}, {Qt::Key_Plus, 78},    {Qt::Key_1, 79},
    {Qt::Key_End, 79},      {Qt::Key_2, 80},     {Qt::Key_Down, 80},    {Qt::Key_3, 81},
    {Qt::Key_PageDown, 81}, {Qt::Key_0, 82},     {Qt::Key_Insert, 82},  {Qt::Key_Period, 83},
    {Qt::Key_Delete, 83},   {Qt::Key_Comma, 83}, {Qt::Key_Enter, 0x9C}, {Qt::Key_Slash, 0xB5},
};

template <size_t N>
u8 Find(const QtKeyCode (&table)[N], int key) {
    for (const QtKeyCode& k : table)
        if (k.key == key) return k.code;
    return 0;
}

// The reverse search. 0 can stand for no match because no key in the tables has that value.
template <size_t N>
int KeyAt(const QtKeyCode (&table)[N], u8 code) {
    for (const QtKeyCode& k : table)
        if (k.code == code) return k.key;
    return 0;
}

} // namespace

// Takes off the X11 offset of 8, then maps the evdev code. Native 24 becomes 16, lies in the plain
// range and comes back as 16 (Q); native 111 becomes 103 and is found in the table as 0xC8 (Up).
u8 ScanCodeFromNative(u32 nativeScanCode) {
    // The subtraction below is unsigned: a value under 8 would wrap to a huge code.
    if (nativeScanCode < 8) return 0;
    const u32 evdev = nativeScanCode - 8;
    // Has to come before the range test, which would pass 69 through unchanged.
    if (evdev == 69) return 0xC5; // Num Lock is an extended key in set 1; its plain code is Pause's
    if (evdev >= 1 && evdev <= 88) return static_cast<u8>(evdev);
    for (const auto& [code, scan] : ExtendedKeys)
        if (code == evdev) return scan;
    return 0;
}

// With keypad set, Key_8 gives 72; without it, 9. A key that KeypadKeys lacks falls through to the
// main table, so Num Lock gives 0xC5 with or without the keypad modifier.
u8 ScanCodeFromQtKey(int qtKey, bool keypad) {
    if (keypad) {
        if (const u8 code = Find(KeypadKeys, qtKey); code != 0) return code;
    }
    return Find(MainKeys, qtKey);
}

// The keypad table is asked first, so 0x9C, which both tables hold for Enter, reports a keypad
// key. Code 74 gives Key_Minus with keypad set, code 12 gives Key_Minus with it cleared; an
// unknown code gives 0 and clears it.
int QtKeyAtScanCode(u8 scan, bool& keypad) {
    const int key = KeyAt(KeypadKeys, scan);
    keypad = key != 0;
    return keypad ? key : KeyAt(MainKeys, scan);
}

} // namespace qv2
