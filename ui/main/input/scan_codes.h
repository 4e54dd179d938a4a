// Scan codes of the keyboard module: the PC set-1 code of a key (+$80 for an extended key) from what Qt
// gives.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// From the X11/xkb key code (evdev code + 8). 0 for a key without a set-1 code.
u8 ScanCodeFromNative(u32 nativeScanCode);

// From a Qt key when the platform gives no native code (offscreen): the key at that place of a US keyboard.
// keypad: the key came from the numeric keypad (Qt::KeypadModifier).
u8 ScanCodeFromQtKey(int qtKey, bool keypad);

// The other way: the Qt key at the scan code's place on a US keyboard, keypad set for a key of the numeric
// keypad; 0 for a code without one.
int QtKeyAtScanCode(u8 scan, bool& keypad);

// The two in the order the event filter uses them.
inline u8 ScanCodeOf(u32 nativeScanCode, int qtKey, bool keypad) {
    return nativeScanCode != 0 ? ScanCodeFromNative(nativeScanCode) : ScanCodeFromQtKey(qtKey, keypad);
}

} // namespace qv2
