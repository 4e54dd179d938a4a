// The main window's menus as one bilingual table: each row is a menu, an item or a separator, at a depth
// (0 = a menu of the bar). The window builds its QMenus from it (menu_builder.h); the keyboard module binds
// the keys by scan code, and the key texts shown come from its bindings.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "ui/main/commands.h"
#include "ui/main/keyboard/key_bindings.h"

namespace qv2 {

enum class MenuRowKind : unsigned char {
    Menu,      // a submenu: the rows that follow one level deeper are its items
    Item,      // a plain command
    Check,     // a command with a check mark
    Radio,     // a command of the row's radio group (checked by code)
    Separator, // a line
    RecentTop, // LS1: the recent files follow it
    RecentEnd, // LS2: shown only when there are recent files
};

// The binding whose keys a row shows; none when default-made or made from nullptr.
struct MenuKey : KeyBinding {
    constexpr MenuKey() = default;
    constexpr MenuKey(std::nullptr_t) {}
    constexpr MenuKey(KeyBinding binding) : KeyBinding(binding) {}
    constexpr MenuKey(KeyCommand c, int a = 0) : KeyBinding{c, a} {}
};

struct MenuRow {
    int depth;
    MenuRowKind kind;
    Cmd cmd;
    const char* name;    // the object name ("mnewqv")
    const char* french;  // caption, with & before the mnemonic
    const char* english; // nullptr: the French caption serves both languages
    MenuKey key;         // the keyboard module's binding whose keys are shown after a tab
    int group = 0;       // radio group, for Radio rows
};

// Radio groups of the table.
inline constexpr int TransportGroup = 1; // Play, Play pattern, Play loop, Stop, Edit
inline constexpr int ModeGroup = 2;      // Module > Mode

std::span<const MenuRow> MainMenuTable();

// The caption of a row in a language (0 French, 1 English), without the key text.
const char* MenuCaption(const MenuRow& row, int language);
// The caption as a QAction shows it: the texts of the keys that run the row's binding after a tab.
std::string MenuActionText(const MenuRow& row, int language);

// The tool bar buttons, hints in both languages.
struct ToolButtonDef {
    Cmd cmd;
    const char* name;
    const char* french;
    const char* english;
    bool checkable;
    // The short text shown while the button has no icon (nullptr: the hint), in French, and in English
    // when it differs (nullptr: the same).
    const char* label = nullptr;
    const char* englishLabel = nullptr;
};
std::span<const ToolButtonDef> MainToolButtons();
std::span<const ToolButtonDef> WindowToolButtons();

} // namespace qv2
