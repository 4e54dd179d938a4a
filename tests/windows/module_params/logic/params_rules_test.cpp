// The module parameters dialog's name, icon and message rules.
#include <gtest/gtest.h>

#include <string>

#include "ui/windows/module_params/logic/params_rules.h"

namespace qv2 {
namespace {

TEST(ParamsRules, TheNameIsTheFilePartOrUntitledWithTheModesExtension) {
    EXPECT_EQ(DisplayedModuleName("/home/me/songs/Tune.IT", false, "Untitled"), "Tune.IT");
    EXPECT_EQ(DisplayedModuleName("", false, "Untitled"), "Untitled.qv2");
    EXPECT_EQ(DisplayedModuleName("", true, "Sans titre"), "Sans titre.xm2");
}

TEST(ParamsRules, TheIconFollowsTheUpperCaseExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.qv2", "MAINICON1"}, {"a.Xm", "MAINICON2"},        {"a.it", "MAINICON3"}, {"a.MOD", "MAINICON4"},
        {"a.s3m", "MAINICONA"}, {"Untitled.xm2", "MAINICON"}, {"noext", "MAINICON"}, {"a.umx", "MAINICON"},
    };
    for (const auto& [name, icon] : cases) EXPECT_STREQ(ModuleIconName(name), icon) << name;
}

TEST(ParamsRules, TheMessageIsStoredWithCrLfInWindows1252) {
    EXPECT_EQ(MessageFromMemo("caf\xc3\xa9\nline 2"), "caf\xe9\r\nline 2");
    EXPECT_EQ(MemoFromMessage("caf\xe9\r\nline 2\rthree"), "caf\xc3\xa9\nline 2\nthree");
}

TEST(ParamsRules, AMessageOf1023StoredBytesWithLineEndsRoundTripsAndALongerOneIsCut) {
    // 255 lines of "ab" and a line end (1,020 stored bytes), then "xyz".
    std::string memo;
    for (int i = 0; i < 255; ++i) memo += "ab\n";
    memo += "xyz";
    ASSERT_TRUE(MemoFits(memo));
    EXPECT_EQ(MessageFromMemo(memo).size(), MaxMessageBytes);
    EXPECT_EQ(MemoFromMessage(MessageFromMemo(memo)), memo);
    // One more character does not fit; the cut keeps 1,023 bytes.
    EXPECT_FALSE(MemoFits(memo + "!"));
    EXPECT_EQ(MessageFromMemo(memo + "!").size(), MaxMessageBytes);
    // A cut that would fall between a CR and its LF drops the CR too: "ab" CR LF, byte 1,023 a CR.
    std::string lines;
    for (int i = 0; i < 300; ++i) lines += "ab\n";
    const std::string stored = MessageFromMemo(lines);
    EXPECT_EQ(stored.size(), 1022u);
    EXPECT_EQ(stored.substr(stored.size() - 4), "\r\nab");
}

} // namespace
} // namespace qv2
