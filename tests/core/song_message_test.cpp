// The song message's line ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/short_string.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

std::string converted(const std::string& text) {
    FieldAssign(ModuleMessage, text);
    MessageCRtoCRLF();
    return std::string(FieldView(ModuleMessage));
}

TEST_F(SongTest, LoneCarriageReturnsGetTheirLineFeed) {
    EXPECT_EQ(converted("a\rb\r"), "a\r\nb\r\n");
    EXPECT_EQ(converted("a\r\nb"), "a\r\nb"); // already CR LF: no second LF
    EXPECT_EQ(converted("a\nb\r\r"), "a\nb\r\n\r\n");
    EXPECT_EQ(converted(""), "");
}

TEST_F(SongTest, TheResultStopsAt1023Characters) {
    // 600 carriage returns and 423 other characters fill the message; the line feeds push it past the end.
    const std::string text = std::string(600, '\r') + std::string(423, 'x');
    const std::string out = converted(text);
    ASSERT_EQ(out.size(), 1023u);
    EXPECT_EQ(out.substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(out.substr(1020), "\r\n\r");
    EXPECT_EQ(ModuleMessage[1023], 0);
}

TEST_F(SongTest, AMessageWithoutTerminatorIsReadToItsEnd) {
    std::memset(ModuleMessage, 'y', sizeof ModuleMessage);
    MessageCRtoCRLF();
    EXPECT_EQ(std::strlen(ModuleMessage), 1023u);
}

} // namespace
} // namespace qv2
