/*
 * Turns an action into one line of text and back. Both directions begin with the delay, kind,
 * modifiers and code, then branch on the kind for the remaining numbers, and they share the name
 * and letter tables so that their words agree. FormatAction writes what it is given, while
 * ParseAction checks ranges and yields nothing for a line it cannot accept whole.
 */
#include "tools/monkey/action.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace qv2::monkey {

namespace {

constexpr std::array<std::pair<ActionKind, const char*>, 7> KindNames{{
    {ActionKind::Key, "key"},
    {ActionKind::Click, "click"},
    {ActionKind::Drag, "drag"},
    {ActionKind::Wheel, "wheel"},
    {ActionKind::Start, "start"},
    {ActionKind::Drop, "drop"},
    {ActionKind::Raise, "raise"},
}};

constexpr std::array<std::pair<unsigned, char>, 3> ModifierLetters{{
    {ShiftKey, 'S'},
    {ControlKey, 'C'},
    {AltKey, 'A'},
}};

// Checked when a line is read, not when it is written.
constexpr int MaxCount = 16, MaxDragSteps = 64;

// The "-" keeps the field present, because the reader splits the line at white space. Shift with
// Alt gives "SA".
std::string ModifierText(unsigned modifiers) {
    std::string text;
    for (const auto& [bit, letter] : ModifierLetters)
        if (modifiers & bit) text += letter;
    return text.empty() ? "-" : text;
}

// Letters may come in any order and repeat; one unknown letter rejects the whole field.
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

// Four decimals, so 1/3 is read back as 0.3333 and a replayed point can differ slightly from the
// one first generated.
std::string Fraction(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

bool InUnit(double v) {
    return v >= 0 && v <= 1;
}

bool NearUnit(double v) {
    return v >= -0.25 && v <= 1.25;
}

std::string Points(const Action& a) {
    return " " + Fraction(a.x) + " " + Fraction(a.y) + " " + Fraction(a.x2) + " " + Fraction(a.y2);
}

// The rest of a drag's line: its steps, chord and points, or an older log's four points alone.
bool ParseDrag(std::istringstream& in, Action& a) {
    // All the numbers are collected first because their count tells the two forms of the line
    // apart.
    std::vector<double> numbers;
    for (double v = 0; in >> v;) numbers.push_back(v);
    // The loop also stops at a word that is not a number; reaching the end of the line rules that
    // out.
    if (!in.eof()) return false;
    if (numbers.size() == 4) {
        a.count = 8;
        a.chord = 0;
    } else if (numbers.size() == 6) {
        a.count = static_cast<int>(numbers[0]);
        a.chord = static_cast<int>(numbers[1]);
        // Rejects fractions: 8.5 steps would be cut to 8, which no longer equals the number read.
        if (numbers[0] != a.count || numbers[1] != a.chord) return false;
        // Leaves the four points at indexes 0 to 3, as in the shorter form.
        numbers.erase(numbers.begin(), numbers.begin() + 2);
    } else {
        return false;
    }
    a.x = numbers[0];
    a.y = numbers[1];
    a.x2 = numbers[2];
    a.y2 = numbers[3];
    // The chord must be another button than the one the drag holds down.
    const bool chordKnown = a.chord == 0 || (a.chord >= 2 && a.chord <= 5 && a.chord != a.code);
    return a.count >= 1 && a.count <= MaxDragSteps && chordKnown && NearUnit(a.x) && NearUnit(a.y) &&
           NearUnit(a.x2) && NearUnit(a.y2);
}

} // namespace

std::string FormatAction(const Action& a) {
    std::string line = std::to_string(a.delayMs) + " ";
    for (const auto& [kind, name] : KindNames)
        if (kind == a.kind) line += name;
    line += " " + ModifierText(a.modifiers) + " " + std::to_string(a.code);
    switch (a.kind) {
    case ActionKind::Key:
    case ActionKind::Start:
    case ActionKind::Raise: break;
    case ActionKind::Click:
    case ActionKind::Wheel:
        line += " " + std::to_string(a.count) + " " + Fraction(a.x) + " " + Fraction(a.y);
        break;
    case ActionKind::Drag:
        line += " " + std::to_string(a.count) + " " + std::to_string(a.chord) + Points(a);
        break;
    case ActionKind::Drop: line += Points(a); break;
    }
    return line;
}

std::optional<Action> ParseAction(std::string_view line) {
    // Cut before parsing, so a remark after an action does not count as leftover text.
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
    case ActionKind::Key:
    case ActionKind::Start:
    case ActionKind::Raise: break;
    case ActionKind::Click:
    case ActionKind::Wheel:
        if (!(in >> a.count >> a.x >> a.y) || a.count < 1 || a.count > MaxCount) return std::nullopt;
        break;
    case ActionKind::Drag:
        if (!ParseDrag(in, a)) return std::nullopt;
        // Returns here because ParseDrag has read the line to its end and allows points outside
        // the window, such as -0.1, which the check below would refuse.
        return a;
    case ActionKind::Drop:
        if (!(in >> a.x >> a.y >> a.x2 >> a.y2)) return std::nullopt;
        break;
    }
    std::string rest;
    // Anything left over makes the line invalid, for example a third number after a click's count
    // and point.
    if (in >> rest) return std::nullopt;
    // Coordinates that the kind does not use are still 0 and pass.
    if (!InUnit(a.x) || !InUnit(a.y) || !InUnit(a.x2) || !InUnit(a.y2)) return std::nullopt;
    return a;
}

} // namespace qv2::monkey
