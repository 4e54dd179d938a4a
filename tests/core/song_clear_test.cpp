// Clearing the song or parts of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/play_state.h"
#include "core/song_blocks.h"
#include "core/song_fresh.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// A song with a second pattern, an instrument with an envelope, a sample with data and a changed track.
void fillSong() {
    // Pattern 3 is the highest one in use, which makes NumPatterns 4, and order position 1 plays
    // it.
    PatternData[3] = AllocPatternBlock();
    PatternData[0][0] = 49;
    OrderList[1] = 3;
    SongLength = 2;
    NumPatterns = 4;
    PatternRows[3] = 32;
    DrumPatternData[1] = AllocDrumPatternBlock();
    AutomationData[3][5] = AllocAutomationBlock();
    AutomationMask[3][5] = 1;
    AutomationEffect[3][5] = 2;
    TrackSettings[4].Volume = 100;
    TrackSettings[4].Output = 7;
    InstrumentUsed[4] = 1;
    NumInstruments = 5;
    InstrumentNames[5] = "bass";
    Instruments[5].SlotCount = 1;
    InstrumentEnvelopes[5][EnvVolume].PointCount = 1;
    // The header's Size and Frames match the 100 allocated here, and bank index 9 as the highest
    // sample makes NumSamples 10.
    SampleData[9] = AllocSampleData(100);
    SampleHeaders[9].Size = 100;
    SampleHeaders[9].Frames = 100;
    SampleNames[9] = "kick";
    XMSampleData[2][3] = AllocSampleData(10);
    NumSamples = 10;
    ModuleTitle = "Song";
    Speed = 3;
    // Differs from the default of 882, so that a restored tick length can be seen.
    SamplesPerTick44k = 1000;
    // The editor stands on position 1, which plays pattern 3. A pattern clear frees that block, so
    // it must also move the editor back to pattern 0.
    CurPosition = 1;
    CurPattern = 3;
    PlayRow = 12;
}

TEST_F(SongTest, ClearingPatternsKeepsInstrumentsAndSamples) {
    fillSong();
    ClearModule(ClearPatterns);
    EXPECT_EQ(SongLength, 1);
    EXPECT_EQ(NumPatterns, 1);
    EXPECT_EQ(OrderList[1], 0);
    // Pattern 3 loses its block and its row count returns to 64, while pattern 0 keeps a block
    // whose cells are emptied, so the song still has one pattern to edit.
    EXPECT_EQ(PatternData[3], nullptr);
    EXPECT_EQ(PatternRows[3], 64);
    ASSERT_NE(PatternData[0], nullptr);
    EXPECT_EQ(PatternData[0][0], 0);
    EXPECT_EQ(DrumPatternData[1], nullptr);
    EXPECT_EQ(AutomationData[3][5], nullptr);
    EXPECT_EQ(AutomationMask[3][5], 0u);
    EXPECT_EQ(AutomationEffect[3][5], 2u); // kept by every clear
    // 32768 and output 0 are the track defaults; track settings are reset along with the patterns.
    EXPECT_EQ(TrackSettings[4].Volume, 32768);
    EXPECT_EQ(TrackSettings[4].Output, 0);
    EXPECT_EQ(CurPosition, 0);
    EXPECT_EQ(CurPattern, 0);
    EXPECT_EQ(PlayRow, 0);
    // Header, instruments and samples stay.
    EXPECT_EQ(ModuleTitle, "Song");
    EXPECT_EQ(Speed, 3);
    EXPECT_EQ(InstrumentNames[5], "bass");
    EXPECT_NE(SampleData[9].load(), nullptr);
    EXPECT_TRUE(engine.count("resetSavedEffectParams") == 1);
    EXPECT_TRUE(engine.count("updateRowPointers") == 1);
    EXPECT_TRUE(hooks.called("patternViewReset"));
    // The main caption is left alone here because the title survives a partial clear.
    EXPECT_FALSE(hooks.called("setMainCaption"));
}

TEST_F(SongTest, ClearingInstrumentsLeavesEveryPatternUntouched) {
    fillSong();
    ClearModule(ClearInstruments);
    EXPECT_NE(PatternData[3], nullptr);
    EXPECT_EQ(PatternData[0][0], 49);
    EXPECT_EQ(SongLength, 2);
    EXPECT_EQ(TrackSettings[4].Volume, 100);
    EXPECT_EQ(InstrumentUsed[4], 0);
    EXPECT_EQ(NumInstruments, 0);
    EXPECT_TRUE(InstrumentNames[5].empty());
    EXPECT_EQ(Instruments[5].SlotCount, 0);
    // A fresh slot points to the sample numbered one below its instrument: instrument 5 gets
    // sample 4, as instrument 7 gets 6 in the last test.
    EXPECT_EQ(InstrumentSlots[5][0].Sample, 4);
    EXPECT_EQ(VolumeEnvelopeEnd[5], 0);
    EXPECT_NE(SampleData[9].load(), nullptr);
    // 255 is the last index of the 256 instruments, so the filter calculation reaches the end of
    // the table, unused instruments included.
    EXPECT_EQ(engine.count("calcInstrumentFilter(255)"), 1);
    // Saved effect parameters go with the patterns, so clearing instruments must not reset them.
    EXPECT_EQ(engine.count("resetSavedEffectParams"), 0);
}

TEST_F(SongTest, ClearingSamplesFreesBankAndXMDataButKeepsThePreviewSlot) {
    fillSong();
    s8* preview = AllocSampleData(64);
    // The preview slot sits in the same tables as the bank samples, so a clear that ran over the
    // whole table would free it.
    SampleData[PreviewSample] = preview;
    SampleHeaders[PreviewSample].Size = 64;
    SampleHeaders[PreviewSample].Rate = 22050;
    ClearModule(ClearSamples);
    EXPECT_EQ(SampleData[9].load(), nullptr);
    EXPECT_EQ(XMSampleData[2][3].load(), nullptr);
    EXPECT_EQ(SampleHeaders[9].Size, 0u);
    EXPECT_EQ(SampleHeaders[9].Rate, 44100u);
    EXPECT_TRUE(SampleNames[9].empty());
    EXPECT_EQ(NumSamples, 0);
    // Compares the pointer itself: the slot must still hold this very block, not a new one of the
    // same size.
    EXPECT_EQ(SampleData[PreviewSample].load(), preview);
    EXPECT_EQ(SampleHeaders[PreviewSample].Size, 64u);
    EXPECT_EQ(SampleHeaders[PreviewSample].Rate, 22050u);
    EXPECT_EQ(InstrumentNames[5], "bass");
    // The clear left this block alone, so the test still has to free it. Taking the pointer out
    // with exchange leaves null in the slot, so no later cleanup frees it twice.
    FreeSampleData(SampleData[PreviewSample].exchange(nullptr));
}

TEST_F(SongTest, NewSongRestoresTheHeaderTickLengthAndUntitledCaption) {
    // Loads the texts first, since the caption checked at the end contains the translated word for
    // an untitled song.
    SetLanguage();
    fillSong();
    ModuleMode = 0;
    NumTracks = 8;
    PackPatterns = 0;
    // The default tick of 882 frames is counted at 44100 Hz. At 48000 Hz it becomes 882 * 48000 /
    // 44100 = 960, the value expected below.
    MixFreq = 48000;
    ExportSettings.IncludeTags[2] = 1;
    ExportSettings.Artist = "someone";
    std::strcpy(ModuleMessage, "hello");
    ClearModule(ClearAll);
    EXPECT_EQ(Speed, 6);
    EXPECT_EQ(SamplesPerTick44k, 882u);
    EXPECT_EQ(SamplesPerTick, 960u); // recomputed for the output rate without any window
    EXPECT_TRUE(ModuleTitle.empty());
    EXPECT_EQ(ModuleMessage[0], 0);
    EXPECT_EQ(ExportSettings.IncludeTags[2], 0);
    EXPECT_TRUE(ExportSettings.Artist.empty());
    EXPECT_EQ(NumTracks, 8); // a clear keeps the track count and the packing option
    EXPECT_EQ(PackPatterns, 0);
    EXPECT_TRUE(hooks.called("setMainCaption(Quorvalind 2 - [Sans titre])"));
}

TEST_F(SongTest, ClearStopsPlaybackAndReopensAnOpenOutput) {
    // The flags are set directly, without StartPlay, so the engine's list holds only calls made by
    // the clear.
    SoundEnabled = 1;
    PlayState = PlaySong;
    ClearModule(ClearAll);
    EXPECT_EQ(PlayState, PlayStopped);
    // Stops the test here if the list is too short, because the next lines index into it.
    ASSERT_GE(engine.calls.size(), 3u);
    EXPECT_EQ(engine.calls[0], "clearVoices");
    EXPECT_EQ(engine.calls[1], "closeSound");
    // Opening comes last, once the tables are cleared, so the output does not run while they are
    // being changed.
    EXPECT_EQ(engine.calls.back(), "openSound");
    EXPECT_EQ(SoundEnabled, 1);

    engine.calls.clear();
    // An output that was closed before the clear must stay closed.
    SoundEnabled = 0;
    ClearModule(ClearAll);
    EXPECT_EQ(engine.count("closeSound"), 0);
    EXPECT_EQ(engine.count("openSound"), 0);
}

TEST_F(SongTest, ClearRefreshesTheWindowsOnlyOnceThePatternWindowExists) {
    ClearModule(ClearAll);
    EXPECT_FALSE(hooks.called("moduleChanged"));
    EXPECT_FALSE(hooks.called("patternViewRelayout"));

    hooks.windowsExist = true;
    ModuleMode = 1;
    // 224 is the native row size, 32 tracks of 7 bytes. In XM mode a cell has 5 bytes, so the
    // clear has to bring it to 32 * 5 = 160.
    PattRowSize = 224;
    ClearModule(ClearAll);
    EXPECT_EQ(PattRowSize, 160u);
    EXPECT_TRUE(hooks.called("moduleChanged(xm 125 125.0000 BPM)"));
    EXPECT_TRUE(hooks.called("drumsChanged"));
    // The relayout has to be the last hook, after the others have announced the new contents.
    EXPECT_EQ(hooks.calls.back(), "patternViewRelayout");
    // 64 rows of 6 ticks of 882 frames make 338688 frames for the single empty pattern.
    EXPECT_EQ(PositionLengths[0], 64u * 6 * 882);
}

// The clear compares before it writes; whatever a song left in the instrument and sample tables, it must give
// back exactly the contents the program starts with (the tables' images), bytes between fields included.
TEST_F(SongTest, AClearGivesTheInstrumentAndSampleTablesTheirStartUpContents) {
    // The expected tables are built at compile time from the Fresh functions, so nothing that runs
    // in the test can alter them.
    static constexpr auto StartInstruments = MakeTableImage<TInstrument, 256>(FreshInstrument);
    static constexpr auto StartSlots = MakeTableImage<TInstrumentSlot, 256, NumSlots>(FreshSlot);
    static constexpr auto StartBank = MakeTableImage<TSampleHeader, 257>(FreshBankSample);
    static constexpr auto StartXM =
        MakeTableImage<TXMSampleHeader, 129, XMSamplesPerInstrument>(FreshXMSample);
    // Some entries of each table, every byte changed: the first, the last and ones between.
    const auto scribble = [](auto& entry) { std::memset(&entry, 0x5B, sizeof entry); };
    for (int i : {0, 1, 7, 128, 255}) {
        scribble(Instruments[i]);
        scribble(InstrumentSlots[i]);
        scribble(InstrumentEnvelopes[i]);
        scribble(SampleHeaders[i]);
        SampleNames[i] = "name";
        SampleFilePaths[i] = "/some/path";
        SampleFileTimes[i] = {1, 2};
        if (i != 0) InstrumentNames[i] = "instrument";
    }
    for (int i : {0, 1, 64, 128})
        for (int s : {0, 15}) {
            scribble(XMSampleHeaders[i][s]);
            if (i != 0) XMSampleNames[i][s] = "xm";
        }
    ClearModule(ClearAll);
    EXPECT_EQ(std::memcmp(Instruments, StartInstruments.v, sizeof Instruments), 0);
    EXPECT_EQ(std::memcmp(InstrumentSlots, StartSlots.v, sizeof InstrumentSlots), 0);
    // Only the NumBankSamples entries are compared, not the whole image, because a clear leaves
    // the preview slot as it was.
    EXPECT_EQ(std::memcmp(SampleHeaders, StartBank.v, sizeof(TSampleHeader) * NumBankSamples), 0);
    EXPECT_EQ(std::memcmp(XMSampleHeaders, StartXM.v, sizeof XMSampleHeaders), 0);
    // Looks at the raw bytes, so a name that merely reads as empty but still holds old characters
    // behind its end would fail.
    const auto allZero = [](const auto& table) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&table);
        return std::all_of(bytes, bytes + sizeof table, [](unsigned char b) { return b == 0; });
    };
    EXPECT_TRUE(allZero(InstrumentEnvelopes));
    EXPECT_TRUE(allZero(InstrumentNames));
    EXPECT_TRUE(allZero(SampleNames));
    EXPECT_TRUE(allZero(SampleFilePaths));
    EXPECT_TRUE(allZero(SampleFileTimes));
    EXPECT_TRUE(allZero(XMSampleNames));
    // What a new instrument and sample hold.
    EXPECT_EQ(Instruments[7].FadeOut, 128);
    EXPECT_EQ(Instruments[7].Cutoff, 4000);
    EXPECT_EQ(InstrumentSlots[7][0].Sample, 6);
    EXPECT_EQ(InstrumentSlots[7][63].Volume, 128);
    EXPECT_EQ(SampleHeaders[7].Rate, 44100u);
    EXPECT_EQ(XMSampleHeaders[7][3].Rate, 8363);
}

} // namespace
} // namespace qv2
