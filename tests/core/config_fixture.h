// A configuration test's registry: a store of its own in a fresh folder, in place for the test's length.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/config_desktop.h"
#include "platform/registry.h"
#include "support/temp_folder.h"

namespace qv2::test {

// A desktop whose screen depth the test sets, and which has an icon for every location but index 99.
class FakeDesktop : public ConfigDesktop {
public:
    int depth = 32;
    std::vector<std::string> extracted;
    int screenBitsPerPixel() override { return depth; }
    IconHandle extractIcon(std::string_view file, int index, bool small) override {
        extracted.push_back(std::string(file) + "," + std::to_string(index) + (small ? " small" : " large"));
        if (index == 99) return 1; // what the system gives when it has no icon there
        return 1000 + static_cast<IconHandle>(index) * 2 + (small ? 1 : 0);
    }
};

class ConfigTest : public ::testing::Test {
protected:
    TempFolder folder;
    RegistryStore store{folder.path()};
    ScopedRegistry scopedStore{store};
    FakeDesktop desktop;
    ScopedConfigDesktop scopedDesktop{desktop};

    void TearDown() override { CloseConfigurationKeys(); }

    // The program's key, or one of its subkeys, created when absent.
    RegKey key(const std::string& sub = {}) {
        RegKey k;
        std::string path = "Software\\Tolvanix\\Quorvalind";
        if (!sub.empty()) path += "\\" + sub;
        EXPECT_EQ(store.root(RegHive::CurrentUser).createKey(path, k), RegStatus::Success);
        return k;
    }

    // The stored bytes of a value; empty when it is missing.
    std::vector<std::byte> stored(const std::string& name, const std::string& sub = {}) {
        std::uint32_t size = 0;
        RegKey k = key(sub);
        if (k.queryValue(name, {}, &size) != RegStatus::Success) return {};
        std::vector<std::byte> data(size);
        k.queryValue(name, data, &size);
        return data;
    }
    bool exists(const std::string& name, const std::string& sub = {}) {
        std::uint32_t size = 0;
        return key(sub).queryValue(name, {}, &size) == RegStatus::Success;
    }

    template <class T>
    void storeRecord(const std::string& name, const T& record, const std::string& sub = {}) {
        key(sub).setValue(name, RegType::Binary, std::as_bytes(std::span(&record, 1)));
    }
    template <class T>
    T storedRecord(const std::string& name, const std::string& sub = {}) {
        T record{};
        auto data = stored(name, sub);
        EXPECT_EQ(data.size(), sizeof(T)) << name;
        std::memcpy(&record, data.data(), std::min(data.size(), sizeof(T)));
        return record;
    }
};

} // namespace qv2::test
