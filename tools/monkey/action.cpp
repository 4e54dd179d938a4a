#include "tools/monkey/action.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <utility>

namespace qv2::monkey {

namespace {

constexpr std::array<std::pair<ActionKind, const char*>, 4> KindNames{{
    {ActionKind::Key, "key"},
    {ActionKind::Click, "click"},
    {ActionKind::Drag, "drag"},
    {ActionKind::Wheel, "wheel"},
}};

constexpr std::array<std::pair<unsigned, char>, 3> ModifierLetters{{
    {ShiftKey, 'S'},
    {ControlKey, 'C'},
    {AltKey, 'A'},
}};

std::string ModifierText(unsigned modifiers) {
    std::string text;
    for (const auto& [bit, letter] : ModifierLetters)
        if (modifiers & bit) text += letter;
    return text.empty() ? "-" : text;
}

std::optional<unsigned> ParseModifiers(const std::string& text) {
    if (text == "-") return 0u;
    unsigned modifiers = 0;
    for (const char c : text) {
        bool known = false;
        for (const auto& [bit, letter] : ModifierLetters) {
            if (c == letter) {
                modifiers |= bit;
                known = true;
            }
        }
        if (!known) return std::nullopt;
    }
    return modifiers;
}

std::string Fraction(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

bool InUnit(double v) {
    return v >= 0 && v <= 1;
}

} // namespace

std::string FormatAction(const Action& a) {
    std::string line = std::to_string(a.delayMs) + " ";
    for (const auto& [kind, name] : KindNames)
        if (kind == a.kind) line += name;
    line += " " + ModifierText(a.modifiers) + " " + std::to_string(a.code);
    switch (a.kind) {
    case ActionKind::Key: break;
    case ActionKind::Click:
    case ActionKind::Wheel:
        line += " " + std::to_string(a.count) + " " + Fraction(a.x) + " " + Fraction(a.y);
        break;
    case ActionKind::Drag:
        line += " " + Fraction(a.x) + " " + Fraction(a.y) + " " + Fraction(a.x2) + " " + Fraction(a.y2);
        break;
    }
    return line;
}

std::optional<Action> ParseAction(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::istringstream in{std::string(line)};
    Action a;
    std::string kind, modifiers;
    if (!(in >> a.delayMs >> kind >> modifiers >> a.code) || a.delayMs < 0 || a.code < 0) return std::nullopt;
    bool known = false;
    for (const auto& [k, name] : KindNames) {
        if (kind == name) {
            a.kind = k;
            known = true;
        }
    }
    const auto mods = ParseModifiers(modifiers);
    if (!known || !mods) return std::nullopt;
    a.modifiers = *mods;
    switch (a.kind) {
    case ActionKind::Key: break;
    case ActionKind::Click:
    case ActionKind::Wheel:
        if (!(in >> a.count >> a.x >> a.y) || a.count < 1 || a.count > 16) return std::nullopt;
        break;
    case ActionKind::Drag:
        if (!(in >> a.x >> a.y >> a.x2 >> a.y2)) return std::nullopt;
        break;
    }
    std::string rest;
    if (in >> rest) return std::nullopt;
    if (!InUnit(a.x) || !InUnit(a.y) || !InUnit(a.x2) || !InUnit(a.y2)) return std::nullopt;
    return a;
}

} // namespace qv2::monkey
