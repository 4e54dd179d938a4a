/*
 * Reads registry values of unknown length. The string and number readers build on ReadValueBytes
 * and pass on its nullopt; they judge a value by its bytes, not by its stored type.
 */
#include "installer/setup/reg_values.h"

#include <cstring>

namespace qv2::setup {

std::optional<std::vector<std::byte>> ReadValueBytes(const RegKey& key, std::string_view name) {
    for (int attempt = 0; attempt < 4; ++attempt) { // the value may change size between the two calls
        std::uint32_t size = 0;
        // The empty buffer asks for the size only. If the value has grown by the second call,
        // MoreData starts another try.
        if (key.queryValue(name, {}, &size) != RegStatus::Success) return std::nullopt;
        std::vector<std::byte> data(size);
        const RegStatus s = key.queryValue(name, data, &size);
        if (s == RegStatus::Success) {
            // The value may also have shrunk since its size was asked.
            data.resize(size);
            return data;
        }
        if (s != RegStatus::MoreData) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> ReadStringValue(const RegKey& key, std::string_view name) {
    auto bytes = ReadValueBytes(key, name);
    if (!bytes) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
    return text;
}

std::optional<std::uint32_t> ReadDwordValue(const RegKey& key, std::string_view name) {
    auto bytes = ReadValueBytes(key, name);
    // A value that is not exactly four bytes long counts as absent.
    if (!bytes || bytes->size() != 4) return std::nullopt;
    std::uint32_t v = 0;
    std::memcpy(&v, bytes->data(), 4);
    return v;
}

} // namespace qv2::setup
