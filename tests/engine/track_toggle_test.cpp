// Track mute and solo switches: the flags, solo mode, and which tracks fall silent at once.
#include <gtest/gtest.h>

#include "engine/track_toggle.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

class TrackToggleTest : public test::EngineTest {
protected:
    static void sounding(int track) {
        static s8 data[4];
        TrackVoices[track].Voices[0].Data = data;
        TrackVoices[track].Voices[1].Data = data;
    }
    static bool silent(int track) {
        return TrackVoices[track].Voices[0].Data == nullptr && TrackVoices[track].Voices[1].Data == nullptr;
    }
};

TEST_F(TrackToggleTest, MuteStopsTheTrackAndUnmuteRestoresIt) {
    sounding(2);
    sounding(3);
    ToggleMute(2);
    EXPECT_EQ(TrackSettings[2].On, 0);
    EXPECT_EQ(TrackAudible[2], 0);
    EXPECT_TRUE(silent(2));
    EXPECT_FALSE(silent(3));
    ToggleMute(2);
    EXPECT_EQ(TrackAudible[2], 1);
    ToggleMute(NumTracks); // no column: left alone
    EXPECT_EQ(TrackSettings[NumTracks].On, 1);
}

TEST_F(TrackToggleTest, SoloClearsOldSolosEntersSoloModeAndSilencesTheOthers) {
    TrackSettings[5].Solo = 1; // a stale solo while solo mode is off
    sounding(1);
    sounding(4);
    ToggleSolo(4);
    EXPECT_EQ(TrackSettings[5].Solo, 0);
    EXPECT_EQ(TrackSettings[4].Solo, 1);
    EXPECT_EQ(TrackSettings[MasterTrack].Solo, 1);
    EXPECT_TRUE(silent(1));
    EXPECT_FALSE(silent(4));
    EXPECT_EQ(TrackAudible[1], 0);
    ToggleSolo(6); // a second solo in solo mode adds to the first
    EXPECT_EQ(TrackSettings[4].Solo, 1);
    EXPECT_EQ(TrackAudible[6], 1);
    ToggleSolo(4);
    ToggleSolo(6);
    EXPECT_EQ(TrackSettings[MasterTrack].Solo, 0);
    EXPECT_EQ(TrackAudible[1], 1);
}

} // namespace
} // namespace qv2
