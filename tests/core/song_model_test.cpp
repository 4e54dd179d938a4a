// The song as the program starts it: defaults, tables filled once, and an empty song.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/export_settings.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Reads the block as bytes, so it works for any cell layout. A length of zero counts as all zero.
bool allZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const u8*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

TEST_F(SongTest, NewSongHasOnePatternOf64RowsAndDefaultHeader) {
    EXPECT_EQ(SongLength, 1);
    EXPECT_EQ(RestartPosition, 0);
    EXPECT_EQ(OrderList[0], 0);
    EXPECT_EQ(NumPatterns, 1);
    EXPECT_EQ(NumDrumPatterns, 0);
    EXPECT_EQ(NumInstruments, 0);
    EXPECT_EQ(PatternRows[0], 64);
    EXPECT_EQ(DrumPatternRows[255], 64);
    // This one is an ASSERT because the next line reads through the pointer.
    ASSERT_NE(PatternData[0], nullptr);
    EXPECT_TRUE(allZero(PatternData[0], PatternBlockBytes)); // room for native rows in any mode
    // Other patterns have no block until something allocates one, so code must expect null here.
    for (int p = 1; p < MaxPatterns; ++p) EXPECT_EQ(PatternData[p], nullptr) << p;
    for (int p = 0; p < MaxPatterns; ++p) EXPECT_EQ(DrumPatternData[p], nullptr) << p;

    EXPECT_EQ(Speed, 6);
    EXPECT_EQ(BPM, 125);
    EXPECT_EQ(LPB, 4);
    // The tick follows from the three values above: 2646000 / (6 x 4 x 125) = 882.
    EXPECT_EQ(SamplesPerTick44k, 882u);
    // Both lengths agree because the output rate is 44100; at 48000 the second would be 960.
    EXPECT_EQ(SamplesPerTick, 882u);
    EXPECT_EQ(NumTracks, 16);
    EXPECT_EQ(ModuleMode, 0);
    EXPECT_EQ(PackPatterns, 1);
    EXPECT_EQ(ModuleAuthorId, 0u);
    EXPECT_TRUE(ModuleTitle.empty());
    EXPECT_TRUE(ModuleFileName.empty());
    EXPECT_EQ(PattCellSize, 7u);
    // 224 / 7 gives 32 cells, so a row has room for 32 tracks while NumTracks starts at 16.
    EXPECT_EQ(PattRowSize, 224u);
    EXPECT_EQ(CurInstrument, 1);
    EXPECT_EQ(AddStep, 1);
    EXPECT_EQ(BaseOctave, 3);
    for (int d = 0; d < NumDrumTracks; ++d) EXPECT_EQ(DrumSamples[d], d);
}

TEST_F(SongTest, ClearedInstrumentsMapEveryNoteToSlotZeroPlayingTheirOwnBankSample) {
    // Instruments count from 1, so these are the lowest number and a high one; their bank samples
    // are 0 and 254.
    for (int n : {1, 255}) {
        const TInstrument& ins = Instruments[n];
        for (u8 slot : ins.NoteMap) EXPECT_EQ(slot, 0);
        EXPECT_EQ(InstrumentSlots[n][0].Sample, n - 1);
        // Slots beyond SlotCount get the default volume too.
        for (const auto& slot : InstrumentSlots[n]) EXPECT_EQ(slot.Volume, 128);
        EXPECT_EQ(ins.FadeOut, 128);
        EXPECT_EQ(ins.Cutoff, 4000);
        EXPECT_EQ(ins.Resonance, 64);
        EXPECT_EQ(ins.SlotCount, 0);
        EXPECT_EQ(InstrumentUsed[n - 1], 0);
        EXPECT_EQ(InstrumentPtrs[n], &Instruments[n]);
    }
    // Number 0 stands for no instrument, so this pointer must be checked before use.
    EXPECT_EQ(InstrumentPtrs[0], nullptr);
}

TEST_F(SongTest, ClearedSampleHeadersHoldTheirDefaults) {
    const TSampleHeader& h = SampleHeaders[17];
    EXPECT_EQ(h.Rate, 44100u);
    EXPECT_EQ(h.BytesPerSample, 1);
    EXPECT_EQ(h.Channels, 1);
    EXPECT_EQ(h.BaseNote, 49);
    // This equals one beat at the default tempo: 4 rows x 6 ticks x 882 frames.
    EXPECT_EQ(h.BeatLength, 21168);
    EXPECT_EQ(h.Volume, 0);
    EXPECT_EQ(h.Size, 0u);
    const TXMSampleHeader& x = XMSampleHeaders[128][15];
    // XM samples have their own default rate, not the 44100 of the native ones.
    EXPECT_EQ(x.Rate, 8363);
    EXPECT_EQ(x.BytesPerSample, 1);
    EXPECT_EQ(x.Channels, 1);
    EXPECT_EQ(x.Panning, 128);
    EXPECT_EQ(SamplePtrs[0], &SampleHeaders[0]);
    EXPECT_EQ(SamplePtrs[256], &SampleHeaders[256]);
    // Different indexes can lead to the same header: 2048 ends at header 256 as well.
    EXPECT_EQ(SamplePtrs[2048], &SampleHeaders[256]);
}

TEST_F(SongTest, TracksMuteAndSoloStartAudible) {
    for (const auto& t : TrackSettings) {
        EXPECT_EQ(t.On, 1);
        EXPECT_EQ(t.Solo, 0);
        EXPECT_EQ(t.Volume, 32768);
        EXPECT_EQ(t.EffectFlags, 1u);
        EXPECT_EQ(t.EffectSlot, 0);
        EXPECT_EQ(t.Output, 0);
    }
    for (u8 a : TrackAudible) EXPECT_EQ(a, 1);
    for (u8 e : TrackEffectEnabled) EXPECT_EQ(e, 0);
    EXPECT_EQ(InstrumentPlayFlags[200].On, 1);
    EXPECT_EQ(XMSamplePlayFlags[127][15].On, 1);
    EXPECT_EQ(XMSampleAudible[2047], 1);
    EXPECT_EQ(SampleAudible[255], 1);
}

TEST_F(SongTest, NoteNamesCoverTheOctaveBelowC0) {
    EXPECT_EQ(NoteName(-11), "C--1");
    // Note 1 is C-0, so the octave is (note - 1) / 12 rounded down. Note 0 gives -1 / 12, which
    // must become octave -1 with B as the remainder; cutting towards zero would put it in octave
    // 0.
    EXPECT_EQ(NoteName(0), "B--1");
    EXPECT_EQ(NoteName(1), "C-0");
    EXPECT_EQ(NoteName(49), "C-4");
    EXPECT_EQ(NoteName(97), "C-8");
    EXPECT_EQ(NoteName(108), "B-8");
    // A sharp takes the place of the dash, so the name stays three characters long.
    EXPECT_EQ(NoteName(2), "C#0");
}

TEST_F(SongTest, PitchRatiosAreBuiltOutwardsFromUnity) {
    EXPECT_EQ(NoteRatios[177], 1.0f);
    EXPECT_EQ(FineRatios[128], 1.0f);
    // 189 lies 12 semitones above unity at 177, hence an octave. Twelve products rounded one after
    // another drift a little, so the test allows a tolerance.
    EXPECT_NEAR(NoteRatios[189], 2.0f, 4e-6f);
    EXPECT_NEAR(NoteRatios[165], 0.5f, 1e-6f);
    // Fine steps are 1/1536 of an octave, that is 1/128 of a semitone. Index 255 is 127 steps
    // above unity at 128, and index 0 is 128 steps below.
    EXPECT_NEAR(FineRatios[255], std::exp2(127.0 / 1536.0), 1e-6);
    EXPECT_NEAR(FineRatios[0], std::exp2(-128.0 / 1536.0), 1e-6);
    // Each entry is the one below it times the ratio, rounded to single precision.
    EXPECT_EQ(NoteRatios[178], static_cast<float>(static_cast<long double>(NoteRatios[177]) * SemitoneRatio));
    // Below unity the table is filled by division. Multiplying by a rounded inverse could differ
    // in the last bit and fail this exact comparison.
    EXPECT_EQ(NoteRatios[176], static_cast<float>(static_cast<long double>(NoteRatios[177]) / SemitoneRatio));
}

TEST_F(SongTest, GlyphTablesPlaceDigitsLettersAndNotes) {
    EXPECT_EQ(GlyphOffsets[12], 192);
    EXPECT_EQ(GlyphOffsets[13], 208);
    // Digits lie 8 apart from entry 13 on: 208 + 9 x 8 = 280.
    EXPECT_EQ(GlyphOffsets[22], 280);
    EXPECT_EQ(GlyphOffsets[33], 528);
    EXPECT_EQ(GlyphOffsets[54], 480);
    EXPECT_EQ(GlyphOffsets[59], 520);
    EXPECT_EQ(CharGlyphOffsets['0'], 208);
    EXPECT_EQ(CharGlyphOffsets['F'], 96);
    EXPECT_EQ(CharGlyphOffsets['G'], 128);
    EXPECT_EQ(CharGlyphOffsets['H'], 328);
    // From H on the letters also advance by 8, and Z is 18 letters after H. F and G lie outside
    // this run.
    EXPECT_EQ(CharGlyphOffsets['Z'], 328 + 8 * 18);
    EXPECT_EQ(CharGlyphOffsets['a'], 0);
    EXPECT_EQ(NoteGlyphs[49], 1);
    // Note 49 is in octave 4, and the digits start at glyph 13, so its octave glyph is 13 + 4 =
    // 17.
    EXPECT_EQ(OctaveGlyphs[49], 17);
    // Note 97 gets a glyph pair of its own here, although NoteName spells it C-8.
    EXPECT_EQ(NoteGlyphs[97], 29);
    EXPECT_EQ(OctaveGlyphs[97], 30);
    EXPECT_EQ(NoteGlyphs[200], 32);
    EXPECT_EQ(OctaveGlyphs[200], 31);
    EXPECT_EQ(NoteGlyphs[0], 0);
}

TEST_F(SongTest, ExportSettingsStartWithTheirDefaults) {
    EXPECT_EQ(ExportSettings.BytesPerSample, 2);
    EXPECT_EQ(ExportSettings.Channels, 2);
    // Bytes per sample times channels, 2 x 2; it has to be kept in step when either changes.
    EXPECT_EQ(ExportSettings.BlockAlign, 4);
    EXPECT_EQ(ExportSettings.Gain, 4);
    EXPECT_EQ(ExportSettings.MixingMethod, 1);
    // Not zero, so clearing the whole record would not restore the defaults.
    EXPECT_EQ(ExportSettings.Reserved2, 1);
    EXPECT_EQ(ExportSettings.SampleRate, 44100u);
    EXPECT_TRUE(ExportSettings.Artist.empty());
}

} // namespace
} // namespace qv2
