// Setup.dat read and written, the size texts, and the set maker's refusals.
#include <gtest/gtest.h>

#include "installer/setup/install_texts.h"
#include "installer/setup/setup_data.h"
#include "support/temp_folder.h"
#include "tools/set_maker.h"

namespace qv2::setup {
namespace {

using Bytes = std::vector<unsigned char>;

// Sample values are picked so that byte positions show up: `needed` has four different bytes, and
// the 16-letter names fill their fields with no room for a closing zero, which is the longest name
// the table can hold.
SetupData Sample() {
    SetupData d;
    d.needed = 0x01020304;
    d.reserved = 7;
    d.folders = {"Extensions", "Extensions\\Fx", "1234567890123456"};
    d.files = {{"qv2", ""}, {"a.qvx", "Extensions"}, {"1234567890123456", "Extensions\\Fx"}};
    return d;
}

TEST(SetupData, RoundTripsAndReadsTheLayout) {
    const SetupData d = Sample();
    const Bytes bytes = SerializeSetupData(d);
    // The sum is 156 bytes: two 4-byte numbers, a 2-byte folder count, three 16-byte folder names,
    // a 2-byte file count, then three 32-byte file records, each a 16-byte name followed by a
    // 16-byte folder. ASSERT is needed because the next lines index into the bytes.
    ASSERT_EQ(bytes.size(), 4 + 4 + 2 + 3 * 16 + 2 + 3 * 32u);
    // Numbers are stored low byte first, so 0x01020304 begins with 4. Byte 8 is the low byte of
    // the folder count.
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[8], 3);
    // Reading up to the first zero works here because "Extensions" is 10 letters in a 16-byte
    // field. The same read on the third folder would run on into the file count.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[10])), "Extensions");
    EXPECT_EQ(ParseSetupData(bytes), d);
    // Folder names written with "/" are stored with "\"; bytes after the table are not read.
    SetupData slashed = d;
    slashed.folders[1] = "Extensions/Fx";
    Bytes longer = SerializeSetupData(slashed);
    EXPECT_EQ(longer, bytes);
    longer.insert(longer.end(), {1, 2, 3});
    EXPECT_EQ(ParseSetupData(longer), d);
    // An empty table: the folder only.
    EXPECT_EQ(ParseSetupData(SerializeSetupData(SetupData{})), SetupData{});
    // The stored backslash becomes a path separator of the platform, so the result has two
    // components and not one name containing a backslash.
    EXPECT_EQ(SetupFolderPath("Extensions\\Fx"), std::filesystem::path("Extensions/Fx"));
}

TEST(SetupData, DamagedTablesAreRefused) {
    const Bytes good = SerializeSetupData(Sample());
    // Returns a copy of the good table with one 16-byte field replaced. `at` must be the start of
    // a field, and `text` at most 16 bytes, or the copy would spill into the next field.
    auto with = [&](std::size_t at, std::string_view text) {
        Bytes b = good;
        // Clearing the field first keeps the tail of the old name from surviving behind a shorter
        // text. Without it, ".." written over "qv2" would read as "..2".
        std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), 16, 0);
        std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // The folder table starts after 4 + 4 + 2 bytes, and the file records start at 10 + 48 + 2 =
    // 60. So `files - 2` is the low byte of the file count, and `files + 16` is the folder field
    // of the first file.
    const std::size_t folder0 = 10, files = 10 + 3 * 16 + 2;
    const std::vector<std::pair<const char*, Bytes>> bad = {
        {"short", Bytes(good.begin(), good.end() - 1)},
        {"header only", Bytes(good.begin(), good.begin() + 9)},
        {"nine folders",
         [&] {
             Bytes b = good;
             // One more than the eight folders that the set maker's own refusal names as the
             // limit.
             b[8] = 9;
             return b;
         }()},
        {"seventeen files",
         [&] {
             Bytes b = good;
             b[files - 2] = 17;
             return b;
         }()},
        {"file name with /", with(files, "../../evil")},
        {"file name with \\", with(files, "a\\b")},
        {"empty file name", with(files, "")},
        {"file name ..", with(files, "..")},
        {"folder component ..", with(folder0, "Extensions\\..")},
        {"empty folder name in the folder table", with(folder0, "")},
        {"file folder escaping", with(files + 16, "..\\..")},
        {"control character", with(files, "a\nb")},
    };
    for (const auto& [what, bytes] : bad) EXPECT_FALSE(ParseSetupData(bytes)) << what;
}

TEST(SetupData, SizeTexts) {
    struct Case {
        std::uint64_t bytes;
        const char* needed;
        const char* free;
    };
    // The two columns differ only in whole-number texts, where the needed size is cut and the free
    // size is rounded: 1048575 bytes are 1023.999 Kb, giving 1023 and 1024. Two decimals are shown
    // below 100 of a unit, so 102399 bytes are still "100.00 Kb" while 102400 are "100 Kb".
    const Case cases[] = {
        {0, "0.00 Kb", "0.00 Kb"},       {102399, "100.00 Kb", "100.00 Kb"},
        {102400, "100 Kb", "100 Kb"},    {1048575, "1023 Kb", "1024 Kb"},
        {1048576, "1.00 MB", "1.00 MB"}, {104857599, "100.00 MB", "100.00 MB"},
        {104857600, "100 MB", "100 MB"}, {157286399, "149 MB", "150 MB"},
        {1536, "1.50 Kb", "1.50 Kb"},    {5, "0.00 Kb", "0.00 Kb"}, // 0.0048828125: below the half
        {15, "0.01 Kb", "0.01 Kb"},                                 // 0.0146484375
    };
    for (const auto& c : cases) {
        // The needed size is a 32-bit number. A row above that range is checked as free space
        // only, since the cast would drop its high bits.
        if (c.bytes <= 0xFFFFFFFF) {
            EXPECT_EQ(NeededSizeText(static_cast<std::uint32_t>(c.bytes), SetupLanguage::English, '.'),
                      c.needed);
        }
        EXPECT_EQ(FreeSizeText(c.bytes, SetupLanguage::English, '.'), c.free) << c.bytes;
    }
    // Ties of the two-decimal texts go to the even neighbour: 128 bytes are exactly 0.125 Kb.
    EXPECT_EQ(FreeSizeText(128, SetupLanguage::English, '.'), "0.12 Kb");
    // Rounding halves upwards would give 0.38 here too. It is the 128-byte line that tells the two
    // rules apart, as that one would then become 0.13.
    EXPECT_EQ(FreeSizeText(384, SetupLanguage::English, '.'), "0.38 Kb"); // 0.375 -> 0.38
    // This is 2^41 bytes, too large for 32 bits. Divided by 2^20 it gives 2097152, so MB stays the
    // largest unit however big the disk is.
    EXPECT_EQ(FreeSizeText(2048ull * 1048576 * 1024, SetupLanguage::English, '.'), "2097152 MB");
    // The language chooses the unit names and the last argument chooses the decimal mark. They are
    // passed separately, so the mark does not follow from the language.
    EXPECT_EQ(NeededSizeText(1536, SetupLanguage::French, ','), "1,50 Ko");
    EXPECT_EQ(NeededSizeText(104857600, SetupLanguage::French, ','), "100 Mo");
}

TEST(SetMaker, RefusesWhatTheTableCannotHold) {
    test::TempFolder dir;
    test::WriteFileText(dir / "setup", "program");
    test::WriteFileText(dir / "qv2", "x");
    test::WriteFileText(dir / "12345678901234567", "x");
    // These two names differ in their last character only, which is the one replaced by "_" in a
    // compressed name. Both would become "abc.qv_" in the set.
    test::WriteFileText(dir / "abc.qv1", "x");
    test::WriteFileText(dir / "abc.qv2", "x");
    // Every attempt shares the output folder `out`, so the one check after the refusals covers
    // them all.
    auto spec = [&](std::vector<std::string> folders, std::vector<tools::SetFile> files) {
        return tools::SetSpec{dir / "out", dir / "setup", std::move(folders), std::move(files)};
    };
    EXPECT_NE(tools::MakeSetupSet(spec({}, {{dir / "12345678901234567", ""}})).find("over 16 bytes"),
              std::string::npos);
    EXPECT_NE(tools::MakeSetupSet(spec({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {}))
                  .find("more than 8 folders"),
              std::string::npos);
    // Seventeen entries for one file also collide by name, yet the message about the count has to
    // be in the answer.
    std::vector<tools::SetFile> many(17, tools::SetFile{dir / "qv2", ""});
    EXPECT_NE(tools::MakeSetupSet(spec({}, many)).find("more than 16 files"), std::string::npos);
    EXPECT_NE(tools::MakeSetupSet(spec({}, {{dir / "abc.qv1", ""}, {dir / "abc.qv2", ""}})).find("same name"),
              std::string::npos);
    // A refused set must leave no half-made output behind, so the limits have to be checked before
    // the folder is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));

    ASSERT_EQ(tools::MakeSetupSet(spec({"Extensions"}, {{dir / "qv2", ""}, {dir / "abc.qv1", "Extensions"}})),
              "");
    // The two listed files are stored under compressed names, while the setup program keeps its
    // own name.
    EXPECT_EQ(test::FolderNames(dir / "out"),
              (std::vector<std::string>{"Setup.dat", "abc.qv_", "qv_", "setup"}));
    const auto table = ReadSetupData(dir / "out" / "Setup.dat");
    ASSERT_TRUE(table);
    // Two files of one byte each. The 7-byte setup program is not part of the needed size.
    EXPECT_EQ(table->needed, 2u);
    // The table keeps the full name, because "abc.qv_" alone no longer tells which character was
    // last.
    EXPECT_EQ(table->files[1], (SetupFile{"abc.qv1", "Extensions"}));
}

} // namespace
} // namespace qv2::setup
