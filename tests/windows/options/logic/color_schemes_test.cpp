// The named colour schemes: the one the working colours match, saving under a name, deleting.
#include <gtest/gtest.h>

#include "ui/windows/options/logic/color_schemes.h"

namespace qv2 {
namespace {

// Fills the slots with a rising run, so neighbouring slots differ and two sets with different
// starts differ in every slot: Colors(1) holds 1, 2, 3 and so on.
SchemeColors Colors(TColor first) {
    SchemeColors c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = first + static_cast<TColor>(i);
    return c;
}

class ColorSchemesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (TColorScheme& s : ColorSchemes) s = TColorScheme{};
    }
};

TEST_F(ColorSchemesTest, TheFirstRecordWhoseColoursZeroToTenMatchIsChosen) {
    SchemeColors a = Colors(0x100);
    SaveScheme("A", Colors(0x500));
    SaveScheme("B", a);
    // This leaves "B" and "C" alike in the slots that are compared, so the answer 1 shows that the
    // lower record wins. Slot 10, changed further down, is the last that counts.
    a[15] = 7; // colours 11..15 do not count
    SaveScheme("C", a);
    EXPECT_EQ(MatchingScheme(a), 1);
    a[10] ^= 1;
    EXPECT_EQ(MatchingScheme(a), -1);
    EXPECT_EQ(UsedSchemes(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ColorSchemesTest, SavingOverwritesTheSameNameElseTakesAFreeRecord) {
    EXPECT_EQ(SaveScheme("Night", Colors(1)), 0);
    EXPECT_EQ(SaveScheme("Day", Colors(2)), 1);
    EXPECT_EQ(SaveScheme("Night", Colors(3)), 0);
    EXPECT_EQ(SchemeColorsOf(0), Colors(3));
    EXPECT_EQ(SaveScheme("", Colors(4)), -1);
    for (int i = 2; i < MaxColorSchemes; ++i) ASSERT_EQ(SaveScheme("s" + std::to_string(i), Colors(5)), i);
    EXPECT_EQ(SaveScheme("one too many", Colors(6)), -1);
    // With the records full, a new name is refused but a known one can still be overwritten.
    EXPECT_EQ(SaveScheme("Day", Colors(7)), 1);
}

TEST_F(ColorSchemesTest, NamesAreCutAt32BytesNeverInsideACharacter) {
    const std::string ascii(40, 'x');
    EXPECT_EQ(SchemeNameCut(ascii), std::string(32, 'x'));
    // 31 bytes, then a two-byte character: it does not fit whole.
    const std::string accented = std::string(31, 'x') + "\xc3\xa9" + "yz";
    EXPECT_EQ(SchemeNameCut(accented), std::string(31, 'x'));
    const std::string fits = std::string(30, 'x') + "\xc3\xa9";
    EXPECT_EQ(SchemeNameCut(fits), fits);
    // Saving cuts the name by itself, so callers may pass a longer one.
    SaveScheme(accented, Colors(1));
    EXPECT_EQ(SchemeName(0), std::string(31, 'x'));
}

TEST_F(ColorSchemesTest, DeletingMovesTheLaterRecordsUp) {
    // The colours are made from the letter of the name, so the checks can tell that they moved
    // together with it.
    for (const char* n : {"a", "b", "c"}) SaveScheme(n, Colors(static_cast<TColor>(n[0])));
    EXPECT_FALSE(DeleteScheme("zz"));
    EXPECT_TRUE(DeleteScheme("a"));
    EXPECT_EQ(SchemeName(0), "b");
    EXPECT_EQ(SchemeName(1), "c");
    EXPECT_EQ(SchemeColorsOf(1), Colors('c'));
    // The record freed at the end is emptied, so "c" does not appear twice.
    EXPECT_TRUE(ColorSchemes[2].Name.empty());
    EXPECT_TRUE(ColorSchemes[MaxColorSchemes - 1].Name.empty());
}

} // namespace
} // namespace qv2
