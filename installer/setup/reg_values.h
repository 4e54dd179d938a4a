// Reading a value whole, whatever its length, as Setup and the uninstaller need them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace qv2::setup {

std::optional<std::vector<std::byte>> ReadValueBytes(const RegKey& key, std::string_view name);
// A string value without its terminating zero(s).
std::optional<std::string> ReadStringValue(const RegKey& key, std::string_view name);
std::optional<std::uint32_t> ReadDwordValue(const RegKey& key, std::string_view name);

} // namespace qv2::setup
