// The instrument editor's Qt-free logic: the graph's geometry and grid, the value labels, the new-note
// action's bits, the sample list's lines and the live display's collection.
#include <gtest/gtest.h>

#include <vector>

#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/voices.h"
#include "ui/windows/instrument_editor/logic/envelope_geometry.h"
#include "ui/windows/instrument_editor/logic/envelope_labels.h"
#include "ui/windows/instrument_editor/logic/instrument_values.h"
#include "ui/windows/instrument_editor/logic/live_display.h"

namespace qv2 {
namespace {

TEST(EnvelopeGeometry, MousePositionsReadBackAsTicksAndValues) {
    struct Case {
        int width;
        float sx;
        int vx;
    };
    // Fitted (1.5 pixels a tick), zoomed at 4 pixels a tick and scrolled, fitted into exactly 324 pixels.
    const Case cases[] = {{494, 1.5f, 0}, {494, 4.0f, 0}, {494, 4.0f, 100}, {332, 1.0f, 0}};
    for (const Case& c : cases) {
        const GraphGeometry g{c.width, 200, c.sx, c.vx};
        for (int t = c.vx; t < 324 && g.X(t) < c.width; ++t) {
            EXPECT_EQ(g.TickAt(g.MouseX(t)), t) << c.sx << " " << c.vx;
            EXPECT_LE(g.MouseX(t) - g.X(t), 1);
        }
        for (int v = 0; v <= 64; ++v) EXPECT_EQ(g.ValueAt(g.MouseY(v)), v);
    }
    const GraphGeometry g{494, 200, 1.5f, 0};
    EXPECT_EQ(g.X(0), 4);
    EXPECT_EQ(g.X(3), 8); // trunc(4.5) + 4
    EXPECT_EQ(g.Y(0), 196);
    EXPECT_EQ(g.Y(64), 4);
    EXPECT_EQ(g.TickAt(5), 0);
}

TEST(EnvelopeGeometry, GridStepsAtLeastOnePixel) {
    // Speed 1 in a fitted graph narrower than 332 pixels: trunc(1 * sx) is 0.
    const GraphGeometry narrow{300, 200, 292.0f / 324.0f, 0};
    EXPECT_EQ(GridStep(1, narrow.sx), 1);
    const std::vector<int> lines = GridLines(narrow, 1, 300);
    EXPECT_EQ(lines.size(), 292u);
    EXPECT_EQ(lines.front(), 4);

    // Speed 6 at 1.5 pixels a tick: a line every 9 pixels from the margin, over the window's width.
    const GraphGeometry fitted{494, 200, 1.5f, 0};
    const std::vector<int> grid = GridLines(fitted, 6, 520);
    ASSERT_EQ(grid.size(), 56u); // (520 - 8) div 9
    EXPECT_EQ(grid[0], 4);
    EXPECT_EQ(grid[1], 13);
    // Zoomed and scrolled by 2 ticks: the lines stay on multiples of 6 ticks.
    const GraphGeometry scrolled{494, 200, 4.0f, 2};
    const std::vector<int> moved = GridLines(scrolled, 6, 520);
    EXPECT_EQ(moved[0], scrolled.X(6));
}

TEST(EnvelopeLabels, ValuesReadByType) {
    struct Case {
        int type;
        int value;
        int cutoff;
        const char* text;
    };
    const Case cases[] = {
        {EnvVolume, 40, 0, "40"},  {EnvPanning, 32, 0, "MID"},     {EnvPanning, 20, 0, "L12"},
        {EnvPanning, 40, 0, "R8"}, {EnvPitch, 20, 0, "-12"},       {EnvFilter, 64, 4000, "4000"},
        {EnvFilter, 0, 4000, "2"}, {EnvFilter, 32, 11000, "5502"},
    };
    for (const Case& c : cases) EXPECT_EQ(EnvelopeValueText(c.type, c.value, c.cutoff), c.text);
}

TEST(InstrumentValues, NewNoteActionFieldsAndRanges) {
    u16 v = 0;
    v = WithNoteAction(v, NoteActionField::Action, 3);
    v = WithNoteAction(v, NoteActionField::CheckType, 2);
    v = WithNoteAction(v, NoteActionField::CheckAction, 1);
    EXPECT_EQ(v, 0x1203);
    EXPECT_EQ(NoteActionIndex(v, NoteActionField::CheckType), 2);
    EXPECT_EQ(NoteActionIndex(0x0007, NoteActionField::Action), -1); // a stored value no list offers
    EXPECT_EQ(WithNoteAction(0xFFFF, NoteActionField::CheckType, 0), 0xF0FF);
    EXPECT_EQ(SlotPitchRange.clamp(200), 127);
    EXPECT_EQ(CutoffRange.clamp(70000), 11000);
    EXPECT_EQ(ResonanceRange.clamp(300), 128);
}

class SongState : public ::testing::Test {
protected:
    void SetUp() override { InitSongModel(); }
    void TearDown() override { ClearModule(ClearAll); }
};

TEST_F(SongState, SampleListLinesByMode) {
    Instruments[2].SlotCount = 2;
    InstrumentSlots[2][0].Sample = 0x1A;
    InstrumentSlots[2][1].Sample = 3;
    SampleNames[0x1A] = "kick";
    const std::vector<SampleLine> native = InstrumentSampleLines(2, false);
    ASSERT_EQ(native.size(), 2u);
    EXPECT_EQ(native[0].text, "1A kick");
    EXPECT_EQ(native[0].data, 0x1A);
    EXPECT_EQ(native[1].data, 3);

    XMSampleNames[2][11] = "pad";
    const std::vector<SampleLine> xm = InstrumentSampleLines(2, true);
    ASSERT_EQ(xm.size(), 16u); // whatever SlotCount
    EXPECT_EQ(xm[11].text, "B pad");
    EXPECT_EQ(xm[11].data, 11);
    EXPECT_TRUE(InstrumentSampleLines(200, true).empty());
}

class LiveDisplayTest : public ::testing::Test {
protected:
    std::array<TTrackVoices, 32> tracks{};
    TEnvelope envelopes[4]{};
    s8 data[4]{};
    LiveDisplay live;

    TVoice& voice(int track, int v, u8 instrument, u8 note, u16 volumePos) {
        TVoice& x = tracks[static_cast<std::size_t>(track)].Voices[v];
        x.Data = data;
        x.Instrument = instrument;
        x.Note = note;
        x.VolumeEnvPos = volumePos;
        x.PanningEnvPos = static_cast<u16>(volumePos + 1);
        return x;
    }
};

TEST_F(LiveDisplayTest, PositionsOfEnvelopesThatAreOnAndHeldNotes) {
    envelopes[EnvVolume].Flags = EnvOn;
    voice(0, 0, 5, 49, 10);
    voice(2, 1, 5, 50, 10); // the same position: one line
    voice(3, 0, 5, 51, 20);
    SetFlag(voice(4, 2, 5, 52, 30), VoiceKeyReleased); // released: a line, no key
    voice(5, 0, 6, 53, 40);                            // another instrument
    voice(6, 0, 5, 0, 50);                             // a note outside 1..96: no key
    voice(7, 0, 5, 54, 60).Data = nullptr;             // silent
    live.Collect(tracks.data(), 32, 5, envelopes);

    EXPECT_EQ(live.EnvelopePlayPositions[0][0][EnvVolume], 10);
    EXPECT_EQ(live.EnvelopePlayPositions[0][0][EnvPanning], NoPlayPosition); // panning envelope off
    std::array<u16, MaxPlayLines> lines{};
    const int n = live.DistinctPositions(EnvVolume, 32, lines);
    EXPECT_EQ(std::vector<u16>(lines.begin(), lines.begin() + n), (std::vector<u16>{10, 20, 30, 50}));
    EXPECT_EQ(live.EnvelopePlayPositions[2][1][EnvVolume], NoPlayPosition); // the duplicate is reset

    const std::vector<u8> changed(live.ChangedNotes().begin(),
                                  live.ChangedNotes().begin() + live.ChangedCount());
    EXPECT_EQ(changed, (std::vector<u8>{49, 50, 51}));

    // The next refresh lists only the keys that changed.
    tracks[3].Voices[0].Data = nullptr;
    voice(8, 3, 5, 60, 70);
    live.Collect(tracks.data(), 32, 5, envelopes);
    const std::vector<u8> next(live.ChangedNotes().begin(),
                               live.ChangedNotes().begin() + live.ChangedCount());
    EXPECT_EQ(next, (std::vector<u8>{51, 60}));

    // Tracks from NumTracks on are not looked at.
    live.Collect(tracks.data(), 1, 5, envelopes);
    EXPECT_EQ(live.PlayingNotes[50], 0);
    EXPECT_EQ(live.PlayingNotes[49], 1);
}

} // namespace
} // namespace qv2
