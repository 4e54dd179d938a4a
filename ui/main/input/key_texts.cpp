#include "ui/main/input/key_texts.h"

#include <QKeySequence>
#include <algorithm>
#include <vector>

#include "ui/main/input/scan_codes.h"

namespace qv2 {
namespace {

// Keys whose name on a keyboard is not the one Qt gives their key, or that Qt has no key for.
struct OwnName {
    u8 scan;
    const char* french;
    const char* english;
};
constexpr OwnName OwnNames[] = {
    {28, "Entrée", "Enter"},
    {54, "Maj droite", "Right Shift"},
    {0x9D, "Ctrl droit", "Right Ctrl"},
    {0xB8, "Alt droite", "Right Alt"},
    {86, "<>", "<>"},
};

// The words around the key names, by language (0 French).
struct KeyWords {
    const char* keypad;      // before a keypad key's name
    const char* keypadEnter; // the keypad's Enter
    const char* ctrl;
    const char* shift;
    const char* alt;
};
constexpr KeyWords French{"Pavé ", "Pavé Entrée", "Ctrl+", "Maj+", "Alt+"};
constexpr KeyWords English{"Num ", "Num Enter", "Ctrl+", "Shift+", "Alt+"};

const KeyWords& wordsOf(int language) {
    return language == 0 ? French : English;
}

// Qt's name of a key: English as Qt writes it, or in French from Qt's French translations (when installed).
std::string qtKeyName(int key, int language) {
    const QKeySequence sequence(key);
    return (language == 0 ? sequence.toString(QKeySequence::NativeText)
                          : sequence.toString(QKeySequence::PortableText))
        .toStdString();
}

// Modifier sets as bits, in the order their names are written.
constexpr int ModCtrl = 1, ModShift = 2, ModAlt = 4, ModSets = 8;

KeyModifiers modifiersOf(int set) {
    return {(set & ModCtrl) != 0, (set & ModShift) != 0, (set & ModAlt) != 0};
}

struct Chord {
    u8 scan;
    int mods;
    bool keypad;
};

struct Bound {
    KeyBinding binding;
    Chord chord;
};

// Every key with the fewest modifiers that run its binding, found once from the keyboard module's own
// lookup, so the texts follow the bindings.
const std::vector<Bound>& boundKeys() {
    static const std::vector<Bound> keys = [] {
        std::vector<Bound> out;
        for (int scan = 1; scan < 256; ++scan) {
            const u8 code = static_cast<u8>(scan);
            KeyBinding found[ModSets];
            for (int set = 0; set < ModSets; ++set) found[set] = FindKeyBinding(code, modifiersOf(set));
            bool keypad = false;
            QtKeyAtScanCode(code, keypad);
            for (int set = 0; set < ModSets; ++set) {
                const KeyBinding b = found[set];
                if (b.command == KeyCommand::None || b.command == KeyCommand::CursorOrEntry) continue;
                bool fewer = false; // a set with fewer of these modifiers runs it too
                for (int sub = 0; sub < set && !fewer; ++sub)
                    fewer = (sub & set) == sub && found[sub].command == b.command && found[sub].arg == b.arg;
                if (!fewer) out.push_back({b, {code, set, keypad}});
            }
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const Bound& a, const Bound& b) { return !a.chord.keypad && b.chord.keypad; });
        return out;
    }();
    return keys;
}

} // namespace

std::string KeyName(u8 scan, int language) {
    for (const OwnName& n : OwnNames)
        if (n.scan == scan) return language == 0 ? n.french : n.english;
    bool keypad = false;
    const int key = QtKeyAtScanCode(scan, keypad);
    if (key == 0) return {};
    const KeyWords& words = wordsOf(language);
    if (key == Qt::Key_Enter) return words.keypadEnter;
    const std::string name = qtKeyName(key, language);
    return keypad ? words.keypad + name : name;
}

std::string KeyText(KeyBinding binding, int language) {
    const KeyWords& words = wordsOf(language);
    std::string text;
    for (const Bound& k : boundKeys()) {
        if (k.binding.command != binding.command || k.binding.arg != binding.arg) continue;
        const std::string name = KeyName(k.chord.scan, language);
        if (name.empty()) continue;
        if (!text.empty()) text += ", ";
        if ((k.chord.mods & ModCtrl) != 0) text += words.ctrl;
        if ((k.chord.mods & ModShift) != 0) text += words.shift;
        if ((k.chord.mods & ModAlt) != 0) text += words.alt;
        text += name;
    }
    return text;
}

} // namespace qv2
