// Song texts between their stored Windows-1252 bytes and the windows' UTF-8.
#include <gtest/gtest.h>

#include "core/cp1252.h"

namespace qv2 {
namespace {

TEST(Cp1252, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheSpecialRangeAndRefusesTheRest) {
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x94"), "\x97");                 // em dash
    EXPECT_EQ(Utf8ToCp1252("\xE6\x97\xA5 \xF0\x9F\x8E\xB5"), "? ?"); // outside the table
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");                          // a cut sequence
}

} // namespace
} // namespace qv2
