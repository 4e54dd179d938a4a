// A converted song through the writers of its new mode and back: native -> XM -> XM file -> import, and
// XM -> native -> native module -> load, give back what the files hold of the converted song.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/mode_conversion.h"
#include "file_fixture.h"
#include "formats/modules/xm_module.h"
#include "formats/native/qv2_module.h"

namespace qv2 {
namespace {

using test::Val;

class ModeRoundTrip : public test::FileTest {
protected:
    static constexpr int Rows = 16;
    static constexpr int Tracks = 4;

    static s8* ramp(u32 size, int step) {
        s8* d = AllocSampleData(size);
        for (u32 i = 0; i < size; ++i) d[i] = static_cast<s8>(i * step);
        return d;
    }
    static void song() {
        NumTracks = Tracks;
        PatternRows[0] = Rows;
        InstrumentUsed[0] = 1;
        NumInstruments = 1;
        InstrumentNames[1] = "lead";
        ModuleTitle = "round trip";
    }
    static std::vector<u8> cells(u32 rowSize, u32 cellSize) {
        std::vector<u8> v;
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
    Instruments[1].SlotCount = 2;
    InstrumentSlots[1][0] = {0, 128, 0, {}};
    InstrumentSlots[1][1] = {0, 64, 0, {}};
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
    EXPECT_EQ(std::vector<s8>(XMSampleData[1][1].load(), XMSampleData[1][1].load() + 32), data);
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
        EXPECT_EQ(std::memcmp(&InstrumentSlots[1][k], &slots[k], sizeof(TInstrumentSlot)), 0) << k;
    }
    EXPECT_EQ(std::vector<s8>(SampleData[1].load(), SampleData[1].load() + 24), data);
}

} // namespace
} // namespace qv2
