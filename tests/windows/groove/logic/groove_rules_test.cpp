// The groove window's rules: rows shown and size by LPB, and what a typed text stores.
#include <gtest/gtest.h>

#include "ui/windows/groove/logic/groove_rules.h"

namespace qv2 {
namespace {

TEST(GrooveRules, RowsAndHeightFollowLpb) {
    struct Case {
        int lpb, rows, height;
    };
    for (const Case c :
         {Case{6, 6, 148}, Case{4, 4, 108}, Case{40, 32, 668}, Case{0, 1, 48}, Case{32, 32, 668}}) {
        EXPECT_EQ(groove::ShownRows(c.lpb), c.rows) << c.lpb;
        EXPECT_EQ(groove::ClientHeight(groove::ShownRows(c.lpb)), c.height) << c.lpb;
    }
}

TEST(GrooveRules, TypedTextStoresItsDigitsUpTo31) {
    struct Case {
        const char* text;
        int entry;
    };
    for (const Case c : {Case{"1a2", 12}, Case{"", 0}, Case{"abc", 0}, Case{"3", 3}, Case{"31", 31},
                         Case{"32", 31}, Case{"300", 31}, Case{"-5", 5}}) {
        EXPECT_EQ(groove::EntryFromText(c.text), c.entry) << c.text;
    }
}

} // namespace
} // namespace qv2
