// Note entry: what sounds (the live-note queue), which track a note goes to (the cursor track, armed tracks
// in turn, idle tracks with keyjazz), what edit mode writes, and the one key off per track of a release.
#include <gtest/gtest.h>

#include <vector>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "engine/note_entry.h"
#include "engine/voice_control.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

class NoteEntryTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CurInstrument = 1;
    }
    // The queue, oldest first, as (track, note, instrument, volume).
    static std::vector<std::vector<int>> queued() {
        std::vector<std::vector<int>> out;
        for (int i = LiveNoteQueueLength - 1; i >= 0; --i) {
            const u64 v = LiveNoteQueue[i].load();
            if (LiveNoteEmpty(v)) continue;
            const TLiveNote n = UnpackLiveNote(v);
            out.push_back({n.Track, n.Note, n.Instrument, n.Volume});
        }
        return out;
    }
    static void clearQueue() {
        for (auto& e : LiveNoteQueue) e.store(0);
    }
    static NoteEntryResult press(u8 track, u8 note, u8 velocity = 0, bool repeat = false, u8 row = 0) {
        return EnterNote({0, row, track, note, velocity, repeat, true, static_cast<u8>(CurInstrument)});
    }
    static NoteEntryResult release(u8 track, u8 note, u8 row = 0, u8 instrument = 1) {
        return EnterNote(
            {0, row, track, static_cast<u8>(note | NoteReleaseBit), 0, false, false, instrument});
    }
    static void sounding(int track, u8 note, u8 instrument = 1, int voice = 0) {
        static s8 data[4];
        TVoice& v = TrackVoices[track].Voices[voice];
        v.Data = data;
        v.Note = note;
        v.Instrument = instrument;
    }
    static u8* cell(int row, int track) {
        return PatternData[0] + row * NativeRowSize + track * NativeCellSize;
    }
};

TEST_F(NoteEntryTest, StoppedAndNotEditingSoundsOnTheCursorTrackAndWritesNothing) {
    const NoteEntryResult r = press(3, 49);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.rowWritten, -1);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{3, 49, 1, 0}}));
    EXPECT_EQ(cell(0, 3)[0], 0);
    // A repeat while not editing does nothing more.
    clearQueue();
    EXPECT_TRUE(press(3, 49, 0, true).accepted);
    EXPECT_TRUE(queued().empty());
}

TEST_F(NoteEntryTest, EditModeWritesNoteInstrumentAndVelocity) {
    EditActive = 1;
    MidiOptions[MidiRecordVelocity] = 1;
    NoteEntryResult r = press(2, 37, 100, false, 5);
    EXPECT_EQ(r.rowWritten, 5);
    EXPECT_EQ(cell(5, 2)[0], 37);
    EXPECT_EQ(cell(5, 2)[1], 1);
    EXPECT_EQ(cell(5, 2)[2], 116);
    EXPECT_EQ(queued().back(), (std::vector<int>{2, 37, 1, 116}));
    // A repeat in edit mode while stopped writes again.
    r = press(2, 38, 0, true, 6);
    EXPECT_EQ(r.rowWritten, 6);
    EXPECT_EQ(cell(6, 2)[0], 38);
    // Key off: note 97, instrument 0, and it sounds.
    r = EnterNote({0, 7, 2, NoteKeyOff, 0, false, false, 1});
    EXPECT_EQ(cell(7, 2)[0], NoteKeyOff);
    EXPECT_EQ(cell(7, 2)[1], 0);
    EXPECT_EQ(queued().back(), (std::vector<int>{2, NoteKeyOff, 0, 0}));
}

TEST_F(NoteEntryTest, XMVelocityIsHalved) {
    ModuleMode = 1;
    PattCellSize = XMCellSize;
    PattRowSize = XMRowSize;
    EditActive = 1;
    MidiOptions[MidiRecordVelocity] = 1;
    press(0, 49, 100);
    EXPECT_EQ(XMCell(PatternData[0], 0, 0)[0].Volume, 66);
}

TEST_F(NoteEntryTest, MissingPatternBlockStillSounds) {
    EditActive = 1;
    const NoteEntryResult r = EnterNote({7, 0, 0, 49, 0, false, true, 1});
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.rowWritten, -1);
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(NoteEntryTest, ArmedTracksTakeNotesInTurnWithMultichannelEdit) {
    EditActive = 1;
    Options[OptMultichannelEdit] = 1;
    TrackArmed[2] = TrackArmed[5] = 1;
    UpdateAnyTrackArmed();
    std::vector<int> tracks;
    for (int i = 0; i < 4; ++i) {
        press(2, static_cast<u8>(49 + i), 0, false, static_cast<u8>(i));
        tracks.push_back(queued().back()[0]);
    }
    EXPECT_EQ(tracks, (std::vector<int>{2, 5, 2, 5}));
    EXPECT_EQ(cell(1, 5)[0], 50);
    // A cursor move resets the rotation: it starts again at the cursor track.
    MultiTrackLast = -1;
    press(5, 60);
    EXPECT_EQ(queued().back()[0], 5);
    // The call's own track not armed: refused.
    EXPECT_FALSE(press(3, 61).accepted);
}

TEST_F(NoteEntryTest, KeyjazzSpreadsAChordOverIdleTracksAndReleasesFindTheirTrack) {
    Options[OptKeyjazz] = 1;
    for (u8 note : {49, 53, 56}) {
        press(0, note);
        // The player takes each note before the next key: the track is no longer idle.
        const auto q = queued().back();
        sounding(q[0], note);
    }
    const auto q = queued();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0][0], 0);
    EXPECT_EQ(q[1][0], 1);
    EXPECT_EQ(q[2][0], 2);
    clearQueue();
    release(0, 53);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{1, NoteKeyOff, 0, 0}}));
}

// Two voices of one track on the released note (the note retriggered into a background voice): one key off.
TEST_F(NoteEntryTest, ReleasePushesOneKeyOffPerTrack) {
    sounding(4, 49, 1, 0);
    sounding(4, 49, 1, 1);
    sounding(6, 49, 2, 0); // another instrument: not this key's note
    release(4, 49);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{4, NoteKeyOff, 0, 0}}));
    // The release names the instrument its press sounded, whatever is current now.
    clearQueue();
    CurInstrument = 9;
    release(4, 49, 0, 1);
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(NoteEntryTest, ReleaseWhileFollowingRecordsAKeyOff) {
    EditActive = 1;
    MidiOptions[MidiRecordKeyReleases] = 1;
    PlayState.store(PlaySong);
    FollowLine = 1;
    sounding(0, 49);
    // Entered on the played row itself: the key off goes to the next row.
    cell(8, 0)[0] = 49;
    cell(8, 0)[1] = 1;
    NoteEntryResult r = release(0, 49, 8);
    EXPECT_EQ(r.rowWritten, 9);
    EXPECT_EQ(cell(9, 0)[0], NoteKeyOff);
    r = release(0, 49, 12);
    EXPECT_EQ(r.rowWritten, 12);
    EXPECT_EQ(cell(12, 0)[0], NoteKeyOff);
    EXPECT_EQ(cell(12, 0)[1], 0);
    // Without the option: refused, nothing written.
    MidiOptions[MidiRecordKeyReleases] = 0;
    EXPECT_FALSE(release(0, 49, 20).accepted);
    EXPECT_EQ(cell(20, 0)[0], 0);
    PlayState.store(PlayStopped);
}

} // namespace
} // namespace qv2
