// The play cursors (each position once, drum rows only with the drum section, XM by instrument and slot) and
// the status bar's texts.
#include <gtest/gtest.h>

#include "core/song_state.h"
#include "engine/voices.h"
#include "support/song_fixture.h"
#include "ui/windows/sample_editor/logic/play_cursors.h"
#include "ui/windows/sample_editor/logic/wave_status.h"

namespace qv2 {
namespace {

// The zoom comes first, then the cursor, the two selection bounds and the two loop bounds.
// Everything but the zoom is printed as eight hex digits.
TEST(WaveStatus, Texts) {
    const auto t = WaveStatusTexts({111, 0x1234, 900, 20, 0, 0xABCDEF}, true);
    EXPECT_EQ(t[0], "1 : 111");
    EXPECT_EQ(t[1], "00001234");
    // The bounds go in as 900 and 20 and must come out lower first: 20 is 0x14 and 900 is 0x384.
    EXPECT_EQ(t[2], "Sel : 00000014 - 00000384");
    EXPECT_EQ(t[3], "Loop : 00000000 - 00ABCDEF");
    EXPECT_EQ(WaveStatusTexts({1, 0, 0, 0, 5, 6}, false)[3], "Boucle : 00000005 - 00000006");
}

class PlayCursorTest : public test::SongTest {
protected:
    static TVoice& voice(int track, int i, u8 sample, u32 position) {
        TVoice& v = TrackVoices[track].Voices[i];
        // Static, so the pointer stored in the voice stays valid after this helper returns. All
        // the voices set here share the buffer.
        static s8 data[4];
        v.Data = data;
        v.Sample = sample;
        v.PositionInt = position;
        return v;
    }
    // The voices and the drum switch are globals, so whatever a test leaves playing would show up
    // as extra cursors in the next one.
    void TearDown() override {
        for (auto& t : TrackVoices) t = {};
        for (auto& d : DrumVoices) d = {};
        DrumsEnabled = 0;
        test::SongTest::TearDown();
    }
};

TEST_F(PlayCursorTest, EachPositionOnceDrumsOnlyWithTheDrumSection) {
    NumTracks = 8;
    voice(0, 0, 3, 100);
    voice(0, 2, 3, 100); // the same position: one line
    voice(1, 1, 3, 250);
    voice(2, 0, 4, 300); // another sample
    voice(9, 0, 3, 400); // beyond NumTracks
    // The preview voice plays the wanted sample at 500, but column 50 is in none of the expected
    // lists: previews draw no cursor.
    TVoice& preview = voice(3, 3, 3, 500);
    preview.IsPreview = 1;
    DrumVoices[5].Voices[0].Data = TrackVoices[0].Voices[0].Data;
    DrumVoices[5].Voices[0].Sample = 3;
    DrumVoices[5].Voices[0].PositionInt = 600;

    PlayCursors cursors;
    WaveView view;
    view.SetClient(415, 286);
    view.SetZoom(10);
    std::vector<int> columns;
    cursors.Collect(false, 0, 3);
    // A position becomes a column by dividing by the zoom: 100 / 10 = 10 and 250 / 10 = 25.
    cursors.ColumnsIn(view, columns);
    EXPECT_EQ(columns, (std::vector<int>{10, 25}));
    EXPECT_EQ(cursors.At(0, 2), NoPlayCursor) << "dropped as a repeat";

    DrumsEnabled = 1;
    cursors.Collect(false, 0, 3);
    cursors.ColumnsIn(view, columns);
    EXPECT_EQ(columns, (std::vector<int>{10, 25, 60}));
    // Drum rows come after the eight track rows and hold four drums each, so drum 5 is at row 8 +
    // 5 / 4 = 9, place 5 % 4 = 1.
    EXPECT_EQ(cursors.At(9, 1), 600u) << "drum 5 in the second drum row";

    cursors.Collect(true, 2, 3); // XM: instrument 2's slot 3 only
    TrackVoices[1].Voices[1].Instrument = 2;
    // Only voice (1, 1) now carries instrument 2, so column 25 alone remains. Drum 5 still plays
    // sample 3 with the drums enabled, yet its column 60 goes as well.
    cursors.Collect(true, 2, 3);
    cursors.ColumnsIn(view, columns);
    EXPECT_EQ(columns, (std::vector<int>{25}));
}

} // namespace
} // namespace qv2
