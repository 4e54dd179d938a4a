// The first per-user settings of the tracker: what Setup writes at every installation, and what the tracker
// writes itself, before it reads them, for every value its settings lack (a run without Setup, or settings
// written by hand with a single value). One table of values for both, so that a run without Setup looks as an
// installed one does.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/registry.h"

namespace qv2 {

// The tracker's per-user key, under HKEY_CURRENT_USER.
inline constexpr std::string_view UserSettingsKeyPath = "Software\\Tolvanix\\Quorvalind";

inline constexpr std::size_t FirstOptionsSize = 16;
inline constexpr std::size_t FirstDisplaySize = 20;
inline constexpr std::size_t FirstColorCount = 16;

struct FirstSettingsChoice {
    std::uint32_t language = 0; // 0 French, 1 English
    bool colorScreen = true;
    bool comCtlOk = true; // flat tool bars
};

// The bytes of the "Options" and "Display" values, and the colour tables of "Colors" ("" and "Default",
// "Quorvalind").
std::array<std::uint8_t, FirstOptionsSize> FirstOptions();
std::array<std::uint8_t, FirstDisplaySize> FirstDisplay(bool colorScreen, bool comCtlOk);
extern const std::uint32_t FirstColorTable[FirstColorCount];
extern const std::uint32_t QuorvalindColorTable[FirstColorCount];

// Writes the first settings under `user` (the HKEY_CURRENT_USER root): the language, "Options" and "Display"
// where they are missing or of another size, the colour tables; forgets a chosen output device. Failures are
// silent: a value that cannot be written is missing. Nothing is flushed.
void WriteFirstSettings(const RegKey& user, const FirstSettingsChoice& choice);
// Writes, under `user`, the first value of every value the settings lack (the language, "Options", "Display",
// the colour table and, with a table missing, its schemes); stored values stay as they are, whatever their
// size. Failures are silent; nothing is flushed.
void WriteMissingFirstSettings(const RegKey& user, const FirstSettingsChoice& choice);

} // namespace qv2
