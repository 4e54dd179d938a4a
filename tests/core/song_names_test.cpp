// Renaming instruments and samples, and the instrument list the main window shows.
#include <gtest/gtest.h>

#include <string>

#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

TEST_F(SongTest, NamingAnInstrumentRaisesTheCountOnlyForANonEmptyName) {
    // An empty name must not make the song longer, even for a high instrument number.
    SetInstrumentName(200, false, "");
    EXPECT_EQ(NumInstruments, 0);
    SetInstrumentName(200, false, std::string(40, 'x'));
    // The count jumps straight to the named instrument, although those below it have no names.
    EXPECT_EQ(NumInstruments, 200);
    EXPECT_EQ(InstrumentNames[200], std::string(32, 'x'));
    SetInstrumentName(10, true, "pad");
    // Naming a lower instrument never reduces the count.
    EXPECT_EQ(NumInstruments, 200);
    // The window receives the number twice, in decimal and in two hexadecimal digits.
    EXPECT_TRUE(hooks.called("instrumentRenamed(10 0A - pad)"));
    EXPECT_TRUE(hooks.called("showInstrumentName(pad)"));
    EXPECT_EQ(hooks.calls.back(), "browserItemRenamed(1,10,0,xm)");
}

TEST_F(SongTest, SampleNamesAreCutTo32OrInXMModeTo22) {
    SetSampleName(0, 5, false, std::string(40, 'a'));
    EXPECT_EQ(SampleNames[5], std::string(32, 'a'));
    EXPECT_TRUE(hooks.called("drumsSampleListChanged"));
    EXPECT_EQ(hooks.calls.back(), "browserItemRenamed(2,0,5)");
    // The log is emptied because the check for a missing drum list update below would otherwise
    // find the call made for the bank sample.
    hooks.clear();
    SetSampleName(3, 15, true, std::string(40, 'b'));
    EXPECT_EQ(XMSampleNames[3][15], std::string(22, 'b'));
    EXPECT_FALSE(hooks.called("drumsSampleListChanged"));
    EXPECT_EQ(hooks.calls.back(), "browserItemRenamed(2,3,15,xm)");
}

TEST_F(SongTest, InstrumentListShowsUsedInstrumentsAndMarksInaudibleOnes) {
    // Entries 0 and 254 are instruments 1 and 255.
    InstrumentUsed[0] = InstrumentUsed[254] = 1;
    InstrumentNames[1] = "piano";
    InstrumentNames[255] = "noise";
    CurInstrument = 255;
    FillInstrumentList();
    EXPECT_EQ(hooks.calls[0], "fillInstrumentList(01 - piano;FF - noise; selected 255)");
    EXPECT_EQ(hooks.calls[1], "showInstrumentName(noise)");

    // InstrumentAudible takes the instrument number directly, unlike InstrumentUsed. Instrument 7
    // is unused, so silencing it must leave no mark.
    InstrumentAudible[255] = 0;
    InstrumentAudible[7] = 0; // not in the list
    SyncTrackChecks();
    EXPECT_EQ(hooks.calls.back(), "markInaudibleInstruments(255,)");
}

} // namespace
} // namespace qv2
