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

namespace {

bool Exists(const RegKey& key, std::string_view name) {
    std::uint32_t size = 0;
    return key.queryValue(name, {}, &size) == RegStatus::Success;
}

// Which first values replace stored ones: Setup's (the language chosen, "Options" and "Display" of another
// size, the colour tables), or none (the tracker's own start: only what is missing).
enum class Replace { AsSetup, Nothing };

void WriteFirstValues(const RegKey& user, const FirstSettingsChoice& choice, Replace replace) {
    RegKey program, colors;
    if (user.createKey(UserSettingsKeyPath, program) != RegStatus::Success) return;
    const bool setup = replace == Replace::AsSetup;
    if (setup) program.deleteValue("WaveOutDevice");
    if (setup || !Exists(program, "Language")) program.setDword("Language", choice.language);
    const auto missing = [&](std::string_view name, std::size_t size) {
        return setup ? !HasSize(program, name, size) : !Exists(program, name);
    };
    if (missing("Options", FirstOptionsSize)) SetBinary(program, "Options", FirstOptions());
    if (missing("Display", FirstDisplaySize))
        SetBinary(program, "Display", FirstDisplay(choice.colorScreen, choice.comCtlOk));
    if (program.createKey("Colors", colors) != RegStatus::Success) return;
    // The schemes come with the colour table: settings that hold a table of their own may have lost a scheme
    // because the user deleted it.
    if (!setup && Exists(colors, "")) return;
    SetColors(colors, "", FirstColorTable);
    for (const auto& [name, table] :
         {std::pair{"Default", &FirstColorTable}, {"Quorvalind", &QuorvalindColorTable}})
        if (setup || !Exists(colors, name)) SetColors(colors, name, *table);
}

} // namespace

void WriteFirstSettings(const RegKey& user, const FirstSettingsChoice& choice) {
    WriteFirstValues(user, choice, Replace::AsSetup);
}

void WriteMissingFirstSettings(const RegKey& user, const FirstSettingsChoice& choice) {
    WriteFirstValues(user, choice, Replace::Nothing);
}

} // namespace qv2
