// The user-text table in both languages.
#include <gtest/gtest.h>

#include <cstring>

#include "core/config_state.h"
#include "core/user_texts.h"

namespace qv2 {
namespace {

TEST(UserTexts, FrenchUntilTheLanguageSaysOtherwise) {
    // This reads the table Msg starts with, so no test may have switched to English earlier in the
    // same process.
    EXPECT_STREQ(Msg[MsgReady], "Prêt");
    Language = 0;
    SetLanguage();
    EXPECT_STREQ(Msg[MsgReady], "Prêt");
    EXPECT_STREQ(Msg[42], "%s à été modifié.\r\nVoulez-vous le recharger ?");
    Language = 1;
    SetLanguage();
    EXPECT_STREQ(Msg[MsgReady], "Ready");
    EXPECT_STREQ(Msg[7], "Invalid module verision.\r\nDo you want to continue?");
    EXPECT_STREQ(Msg[35], "Track ");
    EXPECT_STREQ(Msg[48], "Adjust pattern length?");
}

TEST(UserTexts, EveryIndexHasATextAndOnlyFourAreEmpty) {
    for (const char* const* table : {FrenchTexts, EnglishTexts}) {
        int empty = 0;
        for (int i = 0; i < MsgCount; ++i) {
            // The assertion ends the test before a null entry could be read on the next line.
            ASSERT_NE(table[i], nullptr) << i;
            empty += table[i][0] == 0;
        }
        EXPECT_EQ(empty, 4);
        // Together with the count of four, this proves that no other index is empty.
        for (int i : {5, 6, 40, 43}) EXPECT_STREQ(table[i], "") << i;
        EXPECT_NE(std::strstr(table[MsgXMConversion], "8363 Hz"), nullptr);
    }
}

TEST(UserTexts, AFileNameIsAnArgumentNeverAFormat) {
    Language = 1;
    SetLanguage();
    // The "%s" inside the name must come out literally.
    EXPECT_EQ(MsgWith(MsgReading, "100%s.xm"), "Reading 100%s.xm...");
    EXPECT_EQ(MsgWith(MsgReady, "x"), "Ready");
    // Index 99 is not one of the four empty entries; an index past the table gives an empty text.
    EXPECT_EQ(MsgWith(99, "x"), "");
}

} // namespace
} // namespace qv2
