// How the configuration reads and writes its values (for the configuration's own sources).
//
// Reading follows the stored-data rules: a value shorter than the setting fills its first bytes and leaves
// the rest, a longer one is not read at all, a missing one leaves the setting; nothing is ever reported.
// Writing through a key that could not be opened fails silently.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace qv2 {

// True when the value was read into (the first bytes of) `bytes`.
bool ReadBytes(const RegKey& key, std::string_view name, std::span<std::byte> bytes);

template <class T>
bool ReadRecord(const RegKey& key, std::string_view name, T& record) {
    return ReadBytes(key, name, std::as_writable_bytes(std::span(&record, 1)));
}

// A string value of at most `capacity` bytes, terminating zero included: its text up to the first zero.
std::optional<std::string> ReadText(const RegKey& key, std::string_view name, std::size_t capacity);

template <class T>
void WriteRecord(const RegKey& key, std::string_view name, const T& record) {
    key.setValue(name, RegType::Binary, std::as_bytes(std::span(&record, 1)));
}

// Opens or creates the six keys of config.h.
void OpenConfigurationKeys();
// Gives every value the settings lack the first value Setup writes (a run without Setup, settings by hand).
void FillMissingSettings();

// Fills ShellIcons (config_desktop.h); the first step of ReadConfiguration.
void ReadShellIcons();

} // namespace qv2
