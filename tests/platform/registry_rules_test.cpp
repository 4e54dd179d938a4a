// The registry's model and reading rules, in memory: queries, enumeration, names, deletion, access.
#include <array>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "support/temp_folder.h"

namespace qv2 {
namespace {

// Pins down what callers may rely on when they use keys and values, on a fresh store for each
// test. The fixture opens one key with full access, and the tests work through it or through
// further handles to the same tree, so a change made by one handle is checked through another. No
// test here flushes or reads a file back: the results come from the live store. Much of the
// checking concerns what a failed call leaves untouched in the caller's variables.
std::vector<std::byte> Bytes(std::initializer_list<int> v) {
    std::vector<std::byte> out;
    for (int b : v) out.push_back(static_cast<std::byte>(b));
    return out;
}

class RegistryRules : public ::testing::Test {
protected:
    // The order of these members matters: they are destroyed in reverse, so the key goes first,
    // then the store, whose destructor writes pending changes and still needs the folder.
    test::TempFolder folder;
    RegistryStore store{folder.path()};
    RegKey key;

    void SetUp() override {
        ASSERT_EQ(store.root(RegHive::CurrentUser).createKey("Software\\Maker\\Program", key),
                  RegStatus::Success);
    }
    std::vector<std::string> valueNames(const RegKey& k) {
        std::vector<std::string> names;
        std::string name;
        for (std::uint32_t i = 0; k.enumValue(i, name, {}) == RegStatus::Success; ++i) names.push_back(name);
        return names;
    }
};

TEST_F(RegistryRules, QueryCopiesWholeValuesOrNothing) {
    struct Case {
        int stored; // bytes stored, -1 for none
        std::size_t buffer;
        RegStatus status;
        std::uint32_t size;
    };
    const Case cases[] = {
        {4, 8, RegStatus::Success, 4},  // shorter: the first bytes, the rest untouched
        {8, 8, RegStatus::Success, 8},  // exact
        {9, 8, RegStatus::MoreData, 9}, // longer: nothing copied, the size needed
        {0, 8, RegStatus::Success, 0},  // empty value
        {-1, 8, RegStatus::NotFound, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the value of the round before; in the first round there is none, and the NotFound
        // is ignored.
        key.deleteValue("V");
        if (c.stored >= 0) {
            std::vector<std::byte> data(static_cast<std::size_t>(c.stored));
            for (int i = 0; i < c.stored; ++i) data[i] = static_cast<std::byte>(0x10 + i);
            ASSERT_EQ(key.setValue("V", RegType::Binary, data), RegStatus::Success);
        }
        std::array<std::byte, 8> buffer;
        // 0xEE does not occur in the stored data, which runs from 0x10 to 0x18 at most, so a byte
        // written by mistake stands out.
        buffer.fill(std::byte{0xEE});
        // The 77 is a marker: it is still there after NotFound, which shows that a missing value
        // leaves the size alone.
        std::uint32_t size = 77;
        RegType type = RegType::None;
        EXPECT_EQ(key.queryValue("V", std::span(buffer).first(c.buffer), &size, &type), c.status);
        EXPECT_EQ(size, c.size);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const bool copied = c.status == RegStatus::Success && static_cast<int>(i) < c.stored;
            EXPECT_EQ(buffer[i], copied ? static_cast<std::byte>(0x10 + i) : std::byte{0xEE}) << i;
        }
        // The type is reported with MoreData as well, so a caller learns it along with the size
        // before getting a larger buffer.
        if (c.status != RegStatus::NotFound) {
            EXPECT_EQ(type, RegType::Binary);
        }
    }
    // A buffer without storage asks for the size alone.
    ASSERT_EQ(key.setValue("V", RegType::Binary, Bytes({1, 2, 3})), RegStatus::Success);
    std::uint32_t size = 0;
    EXPECT_EQ(key.queryValue("V", {}, &size), RegStatus::Success);
    EXPECT_EQ(size, 3u);
}

TEST_F(RegistryRules, StringsAndDwordsAreStoredAsTheirBytes) {
    key.setString("S", "abc");
    key.setDword("D", 0x12345678);
    std::array<std::byte, 8> b{};
    std::uint32_t size = 0;
    RegType type{};
    ASSERT_EQ(key.queryValue("S", b, &size, &type), RegStatus::Success);
    EXPECT_EQ(size, 4u); // with its terminating zero
    EXPECT_EQ(type, RegType::String);
    // Comparing four bytes takes in the terminating zero of the literal.
    EXPECT_EQ(std::memcmp(b.data(), "abc", 4), 0);
    ASSERT_EQ(key.queryValue("D", b, &size, &type), RegStatus::Success);
    EXPECT_EQ(type, RegType::Dword);
    // The low byte comes first: 0x12345678 is stored as 78 56 34 12.
    EXPECT_EQ(b[0], std::byte{0x78});
    EXPECT_EQ(b[3], std::byte{0x12});
}

TEST_F(RegistryRules, EnumerationKeepsInsertionOrder) {
    key.setDword("b", 1);
    key.setDword("A", 2);
    key.setValue("", RegType::Binary, Bytes({9})); // the default value takes a place like any other
    key.setDword("c", 3);
    key.setDword("a", 4); // a changed value keeps its place and its name
    key.deleteValue("B");
    key.setDword("d", 5);
    // Insertion gives b, A, "", c. Setting "a" changes A in place, deleting "B" removes b and
    // moves the others up, and d goes to the end. That leaves four values, so index 4 is the first
    // one past them.
    EXPECT_EQ(valueNames(key), (std::vector<std::string>{"A", "", "c", "d"}));

    std::string name = "unchanged";
    std::array<std::byte, 4> data{};
    EXPECT_EQ(key.enumValue(4, name, data), RegStatus::NoMoreItems);
    // The buffer has two bytes and the value four. The name is still delivered, while the data is
    // copied whole or not at all.
    EXPECT_EQ(key.enumValue(0, name, std::span(data).first(2)), RegStatus::MoreData);
    EXPECT_EQ(name, "A");
    EXPECT_EQ(data[0], std::byte{0}); // untouched

    RegKey sub;
    for (const char* k : {"Zeta", "alpha", "Mid"}) key.createKey(k, sub);
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; key.enumKey(i, name) == RegStatus::Success; ++i) keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
}

TEST_F(RegistryRules, NamesCompareWithoutCase) {
    RegKey same, sub;
    // Starts as true so that the check below proves the call wrote false for a key that was
    // already there.
    bool created = true;
    ASSERT_EQ(store.root(RegHive::CurrentUser).createKey("SOFTWARE\\maker\\PROGRAM", same, &created),
              RegStatus::Success);
    EXPECT_FALSE(created);
    same.setDword("Language", 1);
    std::array<std::byte, 4> b{};
    EXPECT_EQ(key.queryValue("LANGUAGE", b), RegStatus::Success);
    // An empty path opens the key itself.
    EXPECT_EQ(key.openKey("", RegAccess::Read, sub), RegStatus::Success);
    std::string name;
    ASSERT_EQ(store.root(RegHive::CurrentUser).enumKey(0, name), RegStatus::Success);
    EXPECT_EQ(name, "Software"); // the case it was created with
    ASSERT_EQ(key.enumValue(0, name, {}), RegStatus::Success);
    EXPECT_EQ(name, "Language");
}

TEST_F(RegistryRules, DeletionAndHandles) {
    RegKey sub, leaf, reader;
    key.createKey("Sub\\Leaf", leaf);
    key.openKey("Sub", RegAccess::All, sub);
    EXPECT_EQ(key.deleteValue("none"), RegStatus::NotFound);
    // deleteKey takes only a key without subkeys, so Leaf has to go before Sub could; deleteTree
    // below removes both levels at once.
    EXPECT_EQ(key.deleteKey("Sub"), RegStatus::HasSubkeys);
    EXPECT_EQ(key.deleteKey("nothing"), RegStatus::NotFound);
    EXPECT_EQ(sub.deleteKey("leaf"), RegStatus::Success);
    // The handle outlives its key: using it reports KeyDeleted and does not bring the key back.
    EXPECT_EQ(leaf.setDword("x", 1), RegStatus::KeyDeleted);
    sub.createKey("Leaf\\Deeper", leaf);
    EXPECT_EQ(key.deleteTree("SUB"), RegStatus::Success);
    EXPECT_EQ(key.openKey("Sub", RegAccess::Read, sub), RegStatus::NotFound);

    // A second handle to the same key, with reading rights alone. Rights belong to the handle, so
    // key can still write.
    ASSERT_EQ(key.openKey("", RegAccess::Read, reader), RegStatus::Success);
    EXPECT_EQ(reader.setDword("x", 1), RegStatus::AccessDenied);
    EXPECT_EQ(reader.createKey("New", sub), RegStatus::AccessDenied);
    // No value x exists, yet the answer is AccessDenied and not NotFound: the rights are checked
    // before the name is looked up.
    EXPECT_EQ(reader.deleteValue("x"), RegStatus::AccessDenied);
    // An empty part inside a path is refused, as is a part of 256 characters, but one trailing
    // backslash is accepted.
    EXPECT_EQ(key.createKey("a\\\\b", sub), RegStatus::InvalidName);
    EXPECT_EQ(key.createKey(std::string(256, 'k'), sub), RegStatus::InvalidName);
    EXPECT_EQ(key.createKey("Trailing\\", sub), RegStatus::Success);

    reader.close();
    std::array<std::byte, 4> b{};
    EXPECT_EQ(reader.queryValue("x", b), RegStatus::InvalidHandle);
    // A handle that was never opened answers like one that was closed.
    EXPECT_EQ(RegKey().setDword("x", 1), RegStatus::InvalidHandle);
}

TEST_F(RegistryRules, EveryHiveStartsWithSoftware) {
    RegKey software;
    EXPECT_EQ(store.root(RegHive::LocalMachine).openKey("Software", RegAccess::All, software),
              RegStatus::Success);
    EXPECT_EQ(store.root(RegHive::LocalMachine).openKey("Software\\Maker", RegAccess::Read, software),
              RegStatus::NotFound); // the hives are apart
}

} // namespace
} // namespace qv2
