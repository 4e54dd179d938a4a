#include "platform/first_settings.h"

#include <span>
#include <string>

namespace qv2 {

const std::uint32_t FirstColorTable[FirstColorCount] = {
    0x00FF00, 0xFF0000, 0xFFFFFF, 0x00FFFF, 0xFF8000, 0x00FFFF, 0xFFFF00, 0xFF0000,
    0x000000, 0xFF0000, 0xFFFF00, 0x800000, 0xFF0000, 0,        0,        0};
const std::uint32_t QuorvalindColorTable[FirstColorCount] = {
    0x60FF00, 0xC06000, 0xFFFFFF, 0xC0FF00, 0x803000, 0x60FF00, 0x60FF00, 0x308000,
    0x000000, 0x803000, 0x80FF00, 0x803000, 0xC06000, 0,        0,        0};

namespace {

template <std::size_t N>
void SetBinary(const RegKey& key, std::string_view name, const std::array<std::uint8_t, N>& bytes) {
    key.setValue(name, RegType::Binary, std::as_bytes(std::span(bytes)));
}

void SetColors(const RegKey& key, std::string_view name, const std::uint32_t (&table)[FirstColorCount]) {
    std::array<std::uint8_t, FirstColorCount * 4> bytes{};
    for (std::size_t i = 0; i < FirstColorCount; ++i)
        for (std::size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<std::uint8_t>(table[i] >> (8 * b));
    SetBinary(key, name, bytes);
}

bool HasSize(const RegKey& key, std::string_view name, std::size_t size) {
    std::uint32_t stored = 0;
    return key.queryValue(name, {}, &stored) == RegStatus::Success && stored == size;
}

// No value in the key nor in any of its subkeys (a start that stopped early leaves empty keys).
bool HoldsNoValue(const RegKey& key, int depth = 0) {
    std::string name;
    if (key.enumValue(0, name, {}) != RegStatus::NoMoreItems) return false;
    if (depth > 8) return true; // deeper than the settings ever go
    for (std::uint32_t i = 0; key.enumKey(i, name) == RegStatus::Success; ++i) {
        RegKey sub;
        if (key.openKey(name, RegAccess::Read, sub) != RegStatus::Success || !HoldsNoValue(sub, depth + 1))
            return false;
    }
    return true;
}

} // namespace

std::array<std::uint8_t, FirstOptionsSize> FirstOptions() {
    std::array<std::uint8_t, FirstOptionsSize> options{};
    options.fill(1);
    options[10] = 0; // multichannel edit
    return options;
}

std::array<std::uint8_t, FirstDisplaySize> FirstDisplay(bool colorScreen, bool comCtlOk) {
    std::array<std::uint8_t, FirstDisplaySize> display{};
    display[1] = 1; // track numbering
    display[2] = 1; // framework
    display[4] = colorScreen ? 1 : 0;
    display[5] = comCtlOk ? 1 : 0; // flat buttons
    display[6] = 1;                // cursor position display
    display[7] = 1;                // show marks
    display[16] = colorScreen ? 2 : 0;
    display[17] = 1; // pattern editor docked
    return display;
}

void WriteFirstSettings(const RegKey& user, const FirstSettingsChoice& choice) {
    RegKey program, colors;
    if (user.createKey(UserSettingsKeyPath, program) != RegStatus::Success) return;
    program.deleteValue("WaveOutDevice");
    program.setDword("Language", choice.language);
    if (!HasSize(program, "Options", FirstOptionsSize)) SetBinary(program, "Options", FirstOptions());
    if (!HasSize(program, "Display", FirstDisplaySize))
        SetBinary(program, "Display", FirstDisplay(choice.colorScreen, choice.comCtlOk));
    if (program.createKey("Colors", colors) != RegStatus::Success) return;
    SetColors(colors, "", FirstColorTable);
    SetColors(colors, "Default", FirstColorTable);
    SetColors(colors, "Quorvalind", QuorvalindColorTable);
}

bool UserSettingsEmpty(const RegKey& user) {
    RegKey program;
    return user.openKey(UserSettingsKeyPath, RegAccess::Read, program) != RegStatus::Success ||
           HoldsNoValue(program);
}

} // namespace qv2
