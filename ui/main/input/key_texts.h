// The key texts the menus show after their captions: every key, with its modifiers, that runs a binding of
// the keyboard module, in the words of a keyboard ("Ctrl+Shift+N", "Right Ctrl, Num Enter"). The keys are
// bound by scan code there; these texts are only shown.
#pragma once

#include <string>

#include "ui/main/keyboard/key_bindings.h"

namespace qv2 {

// The name of the key at a scan code in the language (0 French: "Espace", "Ctrl droit", "Pavé 0"; else
// English: "F12", "N", "Enter", "Right Ctrl", "Num 0"); empty for none. The French names of Qt's keys come
// from Qt's French translations.
std::string KeyName(u8 scan, int language);

// The keys that run the binding, joined with ", ": each key with the fewest modifiers that run it (a key that
// runs it whatever the modifiers shows none); the main block's keys before the keypad's. Empty when no key
// runs it. In the language, as KeyName.
std::string KeyText(KeyBinding binding, int language);

} // namespace qv2
