// The export dialog's rules without the dialog: positions, the range buttons, the size estimate and Close's
// stores.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/mix/mixing_methods.h"
#include "ui/windows/export/logic/export_choices.h"
#include "ui/windows/export/logic/export_estimate.h"
#include "ui/windows/export/logic/export_range.h"

namespace qv2 {
namespace {

// Checks the path of the export dialog's choices: typed positions and range buttons become a
// range, the range and format become a size and duration, and Close writes everything to the
// global ExportSettings and ExportTracks. Song length, order list, track flags and language are
// globals too, so the tests set those they depend on before calling a rule. Track captions are
// read after SetLanguage has followed a change of Language, while the estimate's lines are read
// after setting Language alone.
TEST(ExportRange, TheShownRangeStaysInsideTheSong) {
    EXPECT_EQ(ShownRange(0, 0, 1), (PositionRange{0, 0}));
    // Both ends are limited to the last position, length - 1: 3..9 in a song of 6 becomes 3..5. A
    // start beyond the end is then lowered to it, so 4..2 shows as 2..2.
    EXPECT_EQ(ShownRange(3, 9, 6), (PositionRange{3, 5}));
    EXPECT_EQ(ShownRange(8, 9, 6), (PositionRange{5, 5}));
    EXPECT_EQ(ShownRange(4, 2, 6), (PositionRange{2, 2}));
}

TEST(ExportRange, TheButtonOfEachRangeAndTheRangeOfEachButton) {
    // Six positions, the current one 2, the loop from 1 to 3: All is therefore 0..5, Pattern 2..2
    // and Loop 1..3.
    const SongPositions song{6, 2, 1, 3};
    struct Case {
        PositionRange range;
        RangeChoice choice;
    };
    const Case cases[] = {
        {{0, 5}, RangeChoice::All},   {{2, 2}, RangeChoice::Pattern}, {{1, 3}, RangeChoice::Loop},
        {{1, 4}, RangeChoice::Range}, {{0, 4}, RangeChoice::Range},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RangeChoiceOf(c.range, song), c.choice) << c.range.from << ".." << c.range.to;
        // The way back: All, Pattern and Loop are worked out from the song, while Range has no
        // positions of its own and returns the range passed in.
        EXPECT_EQ(RangeOfChoice(c.choice, song, c.range), c.range);
    }
    // All wins over Pattern and Loop when they coincide: a one-position song at 0..0.
    EXPECT_EQ(RangeChoiceOf({0, 0}, {1, 0, 0, 0}), RangeChoice::All);
    // Here the loop is 2..2 as well, and Pattern is tried before Loop.
    EXPECT_EQ(RangeChoiceOf({2, 2}, {6, 2, 2, 2}), RangeChoice::Pattern);
}

TEST(ExportRange, TypedPositionsAndThePullRules) {
    struct Case {
        const char* text;
        PositionEdit edit;
        int songLength;
        int position;
    };
    // Positions are typed in hexadecimal, in either case and without a prefix. Text that can't be
    // read gives 0 for the first position and 2 for the last, and the result stays within the
    // song: the 2 becomes 1 when the length is 2, and FF becomes 19 when it is 20.
    const Case cases[] = {
        {"0A", PositionEdit::From, 20, 10}, {"a", PositionEdit::To, 20, 10},
        {"zz", PositionEdit::From, 20, 0},  {"zz", PositionEdit::To, 20, 2},
        {"", PositionEdit::To, 20, 2},      {"-1", PositionEdit::From, 20, 0},
        {"zz", PositionEdit::To, 2, 1},     {"FF", PositionEdit::To, 20, 19},
        {"0x3", PositionEdit::To, 20, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPositionEdit(c.text, c.edit, c.songLength), c.position)
            << c.text << " " << c.songLength;
    EXPECT_EQ(PositionText(10), "0A");
    EXPECT_EQ(PositionText(255), "FF");

    EXPECT_EQ(PulledPosition(PositionEdit::From, {4, 2}), 4); // the last position is pulled up
    EXPECT_EQ(PulledPosition(PositionEdit::To, {4, 2}), 2);   // the first position is pulled down
    EXPECT_EQ(PulledPosition(PositionEdit::From, {2, 4}), std::nullopt);
    EXPECT_EQ(PulledPosition(PositionEdit::To, {3, 3}), std::nullopt);
}

// The estimate is the export's own length (the song walked at the export rate) in the file's bytes.
TEST(ExportEstimate, SizeAndDurationAtTheExportRate) {
    SongLength = 3;
    // The three positions play the same pattern, so a range's length is simply its number of
    // positions times one pattern.
    std::fill(OrderList, OrderList + 3, u8{0});
    PatternRows[0] = 64; // 64 rows of 6 ticks: 882 frames a tick at 44100 Hz, 960 at 48000, 441 at 22050
    struct Case {
        int from, to;
        u32 rate;
        int formatLine;
        u64 bytes, seconds;
    };
    // Seconds are rounded to the nearest: one pattern is 64 * 6 = 384 ticks, at 44100 Hz 384 * 882
    // = 338688 frames or 7.68 s, shown as 8. Two patterns last 15.36 s, shown as 15. The bytes are
    // frames times the frame size of the format line.
    const Case cases[] = {
        {1, 2, 44100, 5, 2u * 338688 * 6, 15}, // 24-bit stereo: 3 bytes a sample
        {0, 0, 44100, 4, 338688u * 3, 8},      // 24-bit mono
        {0, 2, 48000, 3, 3u * 368640 * 4, 23}, // 16-bit stereo
        {0, 0, 22050, 0, 169344u, 8},          // 8-bit mono, 7.68 s
        {0, 0, 1000, 2, 64u * 6 * 100 * 2, 8}, // below the lowest rate the export takes: at 5000 Hz
    };
    for (const Case& c : cases) {
        const auto e = EstimateExport(c.from, c.to, c.rate, ExportFileFrameBytes(c.formatLine));
        ASSERT_TRUE(e) << c.rate;
        EXPECT_EQ(e->bytes, c.bytes) << c.rate << " line " << c.formatLine;
        EXPECT_EQ(e->seconds, c.seconds) << c.rate << " line " << c.formatLine;
    }
    // A range whose start lies after its end has no estimate, rather than one of zero bytes.
    EXPECT_FALSE(EstimateExport(2, 1, 44100, 4));
}

TEST(ExportEstimate, TheMemoLinesInBothLanguages) {
    Language = 1;
    // The units are binary: 3528000 / 1048576 = 3.36. In the French case below, 3 * 2^31 bytes are
    // exactly 6 * 2^30.
    auto lines = EstimateLines({3528000, 10});
    EXPECT_EQ(lines[0], "3.36 Mb");
    EXPECT_EQ(lines[1], "(3528000 bytes)");
    EXPECT_EQ(lines[2], "0 min 10 s");
    Language = 0;
    lines = EstimateLines({u64{3} << 31, 125});
    EXPECT_EQ(lines[0], "6.00 Go");
    EXPECT_EQ(lines[1], "(6442450944 octets)");
    EXPECT_EQ(lines[2], "2 min 5 s");
}

TEST(ExportChoices, TheTrackEntriesInBothLanguages) {
    NumTracks = 3;
    std::fill(std::begin(TrackAudible), std::end(TrackAudible), u8{0});
    for (TTrackSettings& t : TrackSettings) t.On = 0;
    TrackAudible[1] = 1;
    TrackAudible[FirstDrumTrack + 7] = 1;
    Language = 1;
    SetLanguage();
    auto entries = ExportTrackEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].caption, "Track 1");
    EXPECT_TRUE(entries[1].ticked);
    EXPECT_FALSE(entries[2].ticked);
    DrumsEnabled = 1;
    Language = 0;
    SetLanguage();
    entries = ExportTrackEntries();
    // Eight drum entries come before the three tracks, so track 2 is entry 8 + 2 = 10.
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_EQ(entries[0].caption, "Batterie 0");
    EXPECT_EQ(entries[7].track, FirstDrumTrack + 7);
    EXPECT_TRUE(entries[7].ticked);
    EXPECT_EQ(entries[10].caption, "Piste 2");
    // A track counts as active by its On flag, not by being audible: track 1 is still audible here
    // and is not active.
    TrackSettings[2].On = 1;
    EXPECT_TRUE(ExportTrackActive(2));
    EXPECT_FALSE(ExportTrackActive(1));
}

TEST(ExportChoices, OnlyTheExportMethodsAreListed) {
    const auto lines = ExportMixingLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "Interpolation linéaire") << "the French interface's name";
    EXPECT_EQ(lines[0].method, 1);
    EXPECT_EQ(ExportMixingLineOf(lines, 1), 0);
    // -1 means that no listed line has this method.
    EXPECT_EQ(ExportMixingLineOf(lines, 0), -1);
}

TEST(ExportChoices, CloseStoresTheControls) {
    NumTracks = 2;
    ExportChoices c;
    c.tracks = {{"Drums 0", FirstDrumTrack, true}, {"Track 0", 0, false}, {"Track 1", 1, true}};
    c.gain = 9;
    c.formatLine = 4;
    // The digits are joined across the space and the unit is ignored, giving 32000.
    c.frequencyText = "32 000 Hz";
    c.mixingMethod = 1;
    c.saveSummary = true;
    c.from = 5;
    c.to = 3;
    // These start at values other than the expected ones, so that the checks below prove Close
    // wrote them.
    ExportSettings.Polyphony = 0;
    ExportSettings.TrackEffects = 0;
    ExportSettings.MixingMethod = 7;
    std::fill(std::begin(TrackAudible), std::end(TrackAudible), u8{1});
    StoreExportChoices(c);
    const TExportSettings& s = ExportSettings;
    EXPECT_TRUE(ExportTracksChosen);
    EXPECT_EQ(ExportTracks[FirstDrumTrack], 1);
    EXPECT_EQ(ExportTracks[0], 0);
    EXPECT_EQ(ExportTracks[1], 1);
    EXPECT_EQ(ExportTracks[FirstDrumTrack + 1], 1) << "not listed: as playback hears it";
    EXPECT_EQ(TrackAudible[0], 1) << "playback keeps hearing the track";
    EXPECT_EQ(s.Gain, 9);
    EXPECT_EQ(s.BytesPerSample, 4);
    EXPECT_EQ(s.Channels, 1);
    EXPECT_EQ(s.BlockAlign, 4);
    EXPECT_EQ(s.SampleRate, 32000u);
    EXPECT_EQ(s.MixingMethod, 1);
    EXPECT_EQ(s.Polyphony, 1);
    EXPECT_EQ(s.TrackEffects, 1);
    EXPECT_EQ(s.SaveSummary, 1);
    EXPECT_EQ(s.FromPosition, 5);
    EXPECT_EQ(s.ToPosition, 5); // raised to the first position

    // No method line selected keeps the method; a rate below 5000 Hz keeps the rate; one above 192000 Hz
    // is stored as 192000.
    ExportSettings.MixingMethod = 7;
    c.mixingMethod = -1;
    c.frequencyText = "1 Hz";
    StoreExportChoices(c);
    EXPECT_EQ(s.MixingMethod, 7);
    // The 32000 left by the first store; s refers to the global settings, so it shows the state
    // after each call.
    EXPECT_EQ(s.SampleRate, 32000u);
    // More than a 32-bit rate can hold, and still limited to the maximum rather than refused like
    // the rate that is too low.
    c.frequencyText = "5000000000";
    StoreExportChoices(c);
    EXPECT_EQ(s.SampleRate, 192000u);
}

} // namespace
} // namespace qv2
