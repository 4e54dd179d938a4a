// A converted song through the writers of its new mode and back: native -> XM -> XM file -> import, and
// XM -> native -> native module -> load, give back what the files hold of the converted song.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/export_settings.h"
#include "core/mode_conversion.h"
#include "core/tempo.h"
#include "file_fixture.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"
#include "formats/samples/export_command.h"

namespace qv2 {
namespace {

using test::Val;

// One tempo as set in the source mode, and the BPM and LPB expected once it is converted. The
// speed after the conversion is not listed, since it is covered by the playing time.
struct TempoCase {
    u16 speed, bpm, lpb;
    u16 shownBpm, shownLpb; // the header after the conversion
};

// The tests work on the global song: build it in one mode, convert it, copy what matters, save,
// clear and load, then compare with the copies. The copies are taken after the conversion, so a
// difference points at the writer or the reader and not at the converter.
class ModeRoundTrip : public test::FileTest {
protected:
    static constexpr int Rows = 16;
    static constexpr int Tracks = 4;

    // Each frame gets its own value, so shifted or shortened data shows up in a comparison. The
    // largest value used here is 31 x 3 = 93, which fits s8 without wrapping. The buffer is handed
    // over to the song's sample table.
    static s8* ramp(u32 size, int step) {
        s8* d = AllocSampleData(size);
        for (u32 i = 0; i < size; ++i) d[i] = static_cast<s8>(i * step);
        return d;
    }
    static void song() {
        NumTracks = Tracks;
        PatternRows[0] = Rows;
        // Index 0 here and index 1 for the name are the same instrument.
        InstrumentUsed[0] = 1;
        NumInstruments = 1;
        InstrumentNames[1] = "lead";
        ModuleTitle = "round trip";
    }
    // A song of three positions of 64 empty rows with this tempo, in the current mode.
    static void tempoSong(u16 speed, u16 bpm, u16 lpb) {
        ClearModule(ClearAll);
        song();
        PatternRows[0] = 64;
        SongLength = 3;
        Speed.store(speed);
        BPM.store(bpm);
        LPB.store(lpb);
        // Comes after the three stores because the tick length is worked out from them; without it
        // the rendered time would still follow the earlier tempo.
        ApplySongTempo();
    }
    // The frames an export of the whole song renders at 44100 Hz (the export's count equals the frames it
    // renders: export_command_test).
    static double songFrames() {
        ExportSettings.FromPosition = 0;
        // The last position is included, so three positions are 0 to 2. It is read from the song
        // each time, so a position lost in the file would change the frame count.
        ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
        ExportSettings.SampleRate = 44100;
        return PrepareExportRange();
    }
    // A song of the case's tempo in the other mode, converted to `mode`, saved in that mode's format and read
    // back: the header shows what the song holds, and both render for the same time within 0.5 %.
    void checkTempoKept(u8 mode, const TempoCase& c, const std::string& file) {
        SCOPED_TRACE(testing::Message()
                     << "to mode " << +mode << " from " << c.speed << "/" << c.bpm << "/" << c.lpb);
        const bool xm = mode == 1;
        // Start in the mode opposite to the target, and refresh for it before the song is built.
        ModuleMode = xm ? 0 : 1;
        xm ? RefreshAfterModuleChange() : RefreshAfterModuleChangeXM();
        tempoSong(c.speed, c.bpm, c.lpb);
        // Has to be measured before the conversion replaces the song's tempo.
        const double before = songFrames();
        // The mode is switched first; the converter then runs with ModuleMode already at its
        // target.
        ModuleMode = mode;
        xm ? ConvertToXM() : ConvertToNative();
        EXPECT_EQ(BPM.load(), c.shownBpm);
        EXPECT_EQ(LPB.load(), c.shownLpb);
        // The BPM worked back from the tick length must agree with the header, so the display and
        // the playback cannot drift apart.
        EXPECT_EQ(BpmFromTickLength(xm), c.shownBpm);
        ASSERT_TRUE(xm ? ExportXMModule(file) : SaveQV2Module(file));
        // Clearing makes sure that what is checked next comes from the file and not from the
        // converted song still in memory.
        ClearModule(ClearAll);
        ASSERT_TRUE(xm ? ImportXMModule(file) : LoadQV2Module(file));
        EXPECT_EQ(BPM.load(), c.shownBpm);
        // The tolerance leaves room for rounding to a whole BPM: 93.33 shown as 93 is off by 0.36
        // %.
        EXPECT_NEAR(songFrames() / before, 1.0, 0.005);
    }
    static std::vector<u8> cells(u32 rowSize, u32 cellSize) {
        std::vector<u8> v;
        // Rows are rowSize bytes apart, but only the cells of the four used tracks are copied. The
        // result is a copy, so it outlives ClearModule.
        for (int r = 0; r < Rows; ++r)
            v.insert(v.end(), PatternData[0] + r * rowSize, PatternData[0] + r * rowSize + Tracks * cellSize);
        return v;
    }
};

TEST_F(ModeRoundTrip, NativeToXMThroughAnXMFile) {
    song();
    *NativeCell(PatternData[0], 0, 0) = {49, 1, 0x90, 10, 0, 0x0C20};
    *NativeCell(PatternData[0], 3, 1) = {50, 1, 0, 0, 0x10, 0x0101};
    *NativeCell(PatternData[0], 15, 3) = {97, 0, 0x30, 0, 0, 0x0F03};
    // Both slots use sample 0. An XM instrument holds its own samples, so the conversion has to
    // produce two of them, each with its own data.
    Instruments[1].SlotCount = 2;
    InstrumentSlots[1][0] = {0, 128, 0, {}};
    InstrumentSlots[1][1] = {0, 64, 0, {}};
    // Sends these notes to the second slot; note 60 is checked after the import.
    for (int n = 48; n < 96; ++n) Instruments[1].NoteMap[n] = 1;
    TSampleHeader& b = SampleHeaders[0];
    b.Size = b.Frames = 32;
    b.BytesPerFrame = 1;
    b.Rate = 8363;
    b.Volume = 0x8000;
    b.Panning = -20;
    b.BaseNote = 37;
    b.LoopType = LoopForward;
    b.LoopStart = 4;
    b.LoopEnd = 20;
    SampleNames[0] = "saw";
    SampleData[0].store(ramp(32, 3));

    ModuleMode = 1;
    ConvertToXM();
    // The sample pointers are brought in line with the new mode before the headers and data are
    // read for the copies.
    RebuildSamplePtrs(ModuleMode == 1);
    const std::vector<u8> pattern = cells(XMRowSize, XMCellSize);
    TXMSampleHeader headers[2] = {XMSampleHeaders[1][0], XMSampleHeaders[1][1]};
    const std::vector<s8> data(XMSampleData[1][1].load(), XMSampleData[1][1].load() + 32);

    ASSERT_TRUE(ExportXMModule(path("a.xm")));
    ClearModule(ClearAll);
    ASSERT_TRUE(ImportXMModule(path("a.xm")));
    EXPECT_EQ(cells(XMRowSize, XMCellSize), pattern);
    EXPECT_EQ(ModuleTitle.str(), "round trip");
    EXPECT_EQ(+Instruments[1].SlotCount, 2);
    EXPECT_EQ(Instruments[1].NoteMap[60], 1);
    EXPECT_EQ(XMSampleNames[1][0].str(), "saw");
    for (int k = 0; k < 2; ++k) {
        const TXMSampleHeader& x = XMSampleHeaders[1][k];
        EXPECT_EQ(Val(x.Size), Val(headers[k].Size)) << k;
        EXPECT_EQ(Val(x.Volume), Val(headers[k].Volume)) << k;
        EXPECT_EQ(Val(x.Panning), Val(headers[k].Panning)) << k;
        EXPECT_EQ(Val(x.RelativeNote), Val(headers[k].RelativeNote)) << k;
        EXPECT_EQ(Val(x.LoopType), Val(headers[k].LoopType)) << k;
        EXPECT_EQ(Val(x.LoopStart), Val(headers[k].LoopStart)) << k;
        EXPECT_EQ(Val(x.LoopEnd), Val(headers[k].LoopEnd)) << k;
    }
    // XM files store sample data as differences, so this also checks that the coding and decoding
    // cancel out.
    EXPECT_EQ(std::vector<s8>(XMSampleData[1][1].load(), XMSampleData[1][1].load() + 32), data);
}

TEST_F(ModeRoundTrip, ConvertedAndSavedSongsKeepTheirTempo) {
    // Native to XM: rows a minute BPM x LPB = 24 x XM BPM / speed.
    const TempoCase toXM[] = {
        {4, 140, 4, 93, 4},  {6, 125, 4, 125, 4}, {3, 150, 4, 75, 4},
        {8, 100, 4, 133, 4}, {5, 120, 8, 200, 8}, {12, 100, 8, 399, 8},
    };
    // First case: 140 x 4 = 560 rows a minute, and 560 x 4 / 24 = 93.3, shown as 93. The last case
    // works out to 400, where a tick is 110250 / 400 = 275.6 frames; a whole tick of 276 frames is
    // 399.46 BPM, in line with the 399 expected.
    for (const TempoCase& c : toXM) checkTempoKept(1, c, path("t.xm"));
    // XM to native: a speed below 5 takes 8 rows per beat; a BPM the header cannot show takes other rows per
    // beat.
    const TempoCase toNative[] = {
        {6, 125, 4, 125, 4}, {3, 125, 4, 125, 8}, {4, 125, 4, 94, 8},   {6, 200, 4, 200, 4},
        {12, 80, 4, 40, 4},  {20, 50, 4, 60, 1},  {1, 255, 4, 471, 13},
    };
    // Speed 4 at 125: 24 x 125 / 4 = 750 rows a minute, at 8 a beat 93.75, shown as 94. Speed 20
    // at 50 gives 60 rows, so one row a beat shows 60. Speed 1 at 255 gives 6120 rows, which 13
    // rows a beat bring to 470.8, shown as 471.
    for (const TempoCase& c : toNative) checkTempoKept(0, c, path("t.qv2"));
}

TEST_F(ModeRoundTrip, ATempoNoXMSongCanHoldIsClampedAndHeldAsShown) {
    tempoSong(2, 180, 2); // 360 rows a minute: XM BPM 30 at speed 2
    ModuleMode = 1;
    ConvertToXM();
    EXPECT_EQ(BPM.load(), 32);
    // The tick length follows the clamped 32 and not the 30 asked for, so the song plays at the
    // tempo it shows.
    EXPECT_EQ(SamplesPerTick44k.load(), SongTempoValue(true, 2, 2, 32));
}

TEST_F(ModeRoundTrip, XMToNativeThroughANativeModule) {
    ModuleMode = 1;
    RefreshAfterModuleChangeXM();
    song();
    *XMCell(PatternData[0], 0, 0) = {49, 1, 0x40, 0x0C, 0x20};
    *XMCell(PatternData[0], 5, 2) = {50, 1, 0xC8, 0x0A, 0x04};
    *XMCell(PatternData[0], 9, 3) = {0, 0, 0x75, 0x0F, 0x03};
    Instruments[1].SlotCount = 2;
    for (int n = 48; n < 96; ++n) Instruments[1].NoteMap[n] = 1;
    for (int k = 0; k < 2; ++k) {
        TXMSampleHeader& x = XMSampleHeaders[1][k];
        x.Size = x.Frames = 24;
        x.BytesPerFrame = 1;
        // The second volume lies above the XM maximum of 64. No converted value is fixed here;
        // whatever the conversion makes of it must survive the file.
        x.Volume = k == 0 ? 32 : 100;
        x.Panning = 0;
        x.RelativeNote = -5;
        x.FineTune = 12;
        x.Rate = 8363;
        XMSampleData[1][k].store(ramp(24, k + 1));
    }
    XMSampleNames[1][1] = "second";

    ModuleMode = 0;
    ConvertToNative();
    RebuildSamplePtrs(ModuleMode == 1);
    const std::vector<u8> pattern = cells(NativeRowSize, NativeCellSize);
    // The samples of instrument 1 become entries 0 and 1 of the native sample list, which is
    // shared by the whole song.
    const TSampleHeader headers[2] = {SampleHeaders[0], SampleHeaders[1]};
    TInstrumentSlot slots[2] = {InstrumentSlots[1][0], InstrumentSlots[1][1]};
    const std::vector<s8> data(SampleData[1].load(), SampleData[1].load() + 24);

    ASSERT_TRUE(SaveQV2Module(path("b.qv2")));
    ClearModule(ClearAll);
    ASSERT_TRUE(LoadQV2Module(path("b.qv2")));
    EXPECT_EQ(cells(NativeRowSize, NativeCellSize), pattern);
    EXPECT_EQ(+Instruments[1].SlotCount, 2);
    EXPECT_EQ(Instruments[1].NoteMap[60], 1);
    EXPECT_EQ(SampleNames[1].str(), "second");
    for (int k = 0; k < 2; ++k) {
        const TSampleHeader& h = SampleHeaders[k];
        EXPECT_EQ(Val(h.Size), Val(headers[k].Size)) << k;
        EXPECT_EQ(Val(h.Rate), Val(headers[k].Rate)) << k;
        EXPECT_EQ(Val(h.Volume), Val(headers[k].Volume)) << k;
        EXPECT_EQ(Val(h.Panning), Val(headers[k].Panning)) << k;
        EXPECT_EQ(Val(h.BaseNote), Val(headers[k].BaseNote)) << k;
        EXPECT_EQ(Val(h.BeatLength), Val(headers[k].BeatLength)) << k;
        EXPECT_EQ(Val(h.Flags), Val(headers[k].Flags)) << k;
        EXPECT_EQ(Val(h.Frames), Val(headers[k].Frames)) << k;
        EXPECT_EQ(Val(h.BytesPerFrame), Val(headers[k].BytesPerFrame)) << k;
        EXPECT_EQ(Val(h.LoopType), Val(headers[k].LoopType)) << k;
        // Slots are compared as raw bytes, so the fields not named here are covered too.
        EXPECT_EQ(std::memcmp(&InstrumentSlots[1][k], &slots[k], sizeof(TInstrumentSlot)), 0) << k;
    }
    EXPECT_EQ(std::vector<s8>(SampleData[1].load(), SampleData[1].load() + 24), data);
}

} // namespace
} // namespace qv2
