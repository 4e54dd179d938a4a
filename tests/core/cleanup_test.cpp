// The clean-up: unused patterns, instruments and samples freed, sample-end silences and data after loops cut.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/cleanup.h"
#include "core/order_list.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Builds small songs in the global song state, runs TrimmedLength or RunCleanup on them and checks
// what is left. RunCleanup takes five switches, in this order: unused patterns, unused
// instruments, unused samples, silent sample ends, data after loops. The results depend on each
// other: freeing a pattern can leave an instrument unused, and freeing an instrument can do the
// same to its samples. The calls recorded in engine and hooks show which voices were stopped and
// which windows were told.
struct TrimCase {
    std::vector<u8> bytes;
    u32 frameSize;
    std::uint64_t expected;
};

TEST(TrimmedLength, DropsTrailingSilentFramesOfEachSize) {
    // Silent frames go from the end until one sounds or a single frame is left, and a frame is
    // silent only if all its bytes are zero. An incomplete last frame never counts: 5 bytes in
    // frames of 2 give 4.
    const TrimCase cases[] = {
        {{1, 2, 0, 0}, 1, 2},
        {{0, 0, 0}, 1, 1},                // all silent: one frame stays
        {{5, 0, 0, 1, 0, 0}, 2, 4},       // 16-bit: the high byte counts
        {{5, 0, 0, 0, 0, 0}, 2, 2},       // 16-bit: the first frame stays
        {{1, 0, 1, 0, 0, 0, 7, 0}, 4, 8}, // 16-bit stereo: one channel of the last frame sounds
        {{1, 0, 1, 0, 0, 0, 0, 0}, 4, 4}, // 16-bit stereo: a silent last frame goes
        {{0, 0, 0, 0, 0, 0, 0, 0}, 4, 4}, // all silent
        {{1, 2, 3, 4, 5}, 2, 4},          // whole frames only
        {{1, 2, 3}, 0, 0},                // no frame size
        {{}, 2, 0},
    };
    for (const TrimCase& c : cases) {
        // For an empty vector this pointer may be null, so a length of 0 has to be answered
        // without reading.
        const auto* data = reinterpret_cast<const s8*>(c.bytes.data());
        EXPECT_EQ(TrimmedLength(data, c.frameSize, c.bytes.size()), c.expected)
            << "frame size " << c.frameSize << ", " << c.bytes.size() << " bytes";
    }
}

class CleanupTest : public SongTest {
protected:
    // Pattern 1 gets a block but no place in the order list, which makes it the unused one. Some
    // tests call this again after ClearModule to start a second pass from the same song.
    void SetUp() override {
        SongTest::SetUp();
        SongLength = 2;
        OrderList[0] = 0;
        OrderList[1] = 2;
        for (u8 p : {0, 1, 2}) ASSERT_TRUE(EnsurePatternBlock(p));
    }

    // Bank sample s (native) or sample s of XM instrument i with the given bytes, frames of frameSize.
    template <class Header>
    static void PutSample(std::atomic<s8*>& slot, Header& h, const std::vector<u8>& bytes, u8 frameSize) {
        s8* data = AllocSampleData(bytes.size());
        ASSERT_NE(data, nullptr);
        // memcpy must not be given a null pointer even for 0 bytes, and an empty vector may supply
        // one.
        if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
        slot.store(data);
        h.Size = static_cast<u32>(bytes.size());
        h.BytesPerFrame = frameSize;
        // Counts whole frames; a frame size of 0 would otherwise divide by zero.
        h.Frames = frameSize == 0 ? 0 : static_cast<u32>(bytes.size() / frameSize);
    }
    static void BankSample(int s, const std::vector<u8>& bytes, u8 frameSize = 1) {
        PutSample(SampleData[s], SampleHeaders[s], bytes, frameSize);
    }
    // Native instrument i whose every note plays slot 0, bank sample s.
    static void Instrument(int i, u8 s) {
        // InstrumentUsed holds instrument 1 at index 0, while Instruments and InstrumentSlots are
        // indexed by the number itself.
        InstrumentUsed[i - 1] = 1;
        Instruments[i].SlotCount = 1;
        InstrumentSlots[i][0].Sample = s;
    }
    static void Note(u8 pattern, int row, int track, u8 instrument) {
        NativeCell(PatternData[pattern], row, track)->Instrument = instrument;
    }
    static std::vector<u8> Loud(std::size_t n) { return std::vector<u8>(n, 9); }
};

TEST_F(CleanupTest, APatternOutsideTheOrderListIsFreedEvenWithNotesButItsAutomationStays) {
    Note(1, 0, 0, 1);
    AutomationData[1][0] = AllocAutomationBlock();
    RunCleanup({true, false, false, false, false});
    EXPECT_NE(PatternData[0], nullptr);
    EXPECT_EQ(PatternData[1], nullptr);
    EXPECT_NE(PatternData[2], nullptr);
    EXPECT_NE(AutomationData[1][0], nullptr);
    EXPECT_EQ(engine.count("updateRowPointers"), 1);
}

TEST_F(CleanupTest, InstrumentsLiveWhileACellOfAUsedPatternNamesThem) {
    struct Case {
        bool patterns;
        bool usedOnlyOutsideOrdersSurvives;
    };
    // With the pattern switch off, pattern 1 stays and its cell keeps instrument 2 alive; with it
    // on, both go.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        ClearModule(ClearAll);
        SetUp();
        for (int i : {1, 2, 3}) Instrument(i, 0);
        Note(0, 5, 3, 1);  // in the order list
        Note(1, 0, 0, 2);  // only in a pattern outside it
        Note(2, 0, 20, 3); // beyond NumTracks: not looked at
        hooks.clear();
        RunCleanup({c.patterns, true, false, false, false});
        EXPECT_EQ(InstrumentUsed[0], 1);
        EXPECT_EQ(InstrumentUsed[1] != 0, c.usedOnlyOutsideOrdersSurvives) << c.patterns;
        EXPECT_EQ(InstrumentUsed[2], 0);
        EXPECT_EQ(Instruments[3].SlotCount, 0);
        EXPECT_EQ(hooks.count("fillInstrumentList"), 1);
    }
}

TEST_F(CleanupTest, BankSamplesLiveThroughUsedInstrumentsAndTheDrumSectionWhileItIsOn) {
    for (const u8 drums : {u8{0}, u8{1}}) {
        ClearModule(ClearAll);
        SetUp();
        for (int s : {4, 5, 6, 7}) BankSample(s, Loud(8));
        Instrument(1, 4);
        // Note 10 now plays slot 1 and so sample 5. SlotCount is still 1, so the survival of
        // sample 5 shows that the clean-up does not stop at that count.
        Instruments[1].NoteMap[10] = 1;
        InstrumentSlots[1][1].Sample = 5;
        Instrument(2, 7); // named by no cell
        Note(0, 0, 0, 1);
        DrumsEnabled = drums;
        for (u16& s : DrumSamples) s = 6;
        engine.calls.clear();
        RunCleanup({false, true, true, false, false});
        EXPECT_NE(SampleData[4].load(), nullptr);
        EXPECT_NE(SampleData[5].load(), nullptr);
        EXPECT_EQ(SampleData[6].load() != nullptr, drums != 0);
        EXPECT_EQ(SampleData[7].load(), nullptr);
        // The unary plus makes a temporary value, so EXPECT_EQ does not bind a reference to the
        // header field itself.
        EXPECT_EQ(+SampleHeaders[7].Size, 0u);
        EXPECT_EQ(+SampleHeaders[7].Frames, 0u);
        // Freeing a sample stops its voices once; the first number is 0 for bank samples and the
        // instrument for XM ones. Sample 6 gets the call only when the drums do not keep it.
        EXPECT_EQ(engine.count("stopVoices(0,7)"), 1);
        EXPECT_EQ(engine.count("stopVoices(0,6)"), drums != 0 ? 0 : 1);
    }
}

TEST_F(CleanupTest, SampleEndSilencesLeaveOneFrameAndTheLoopInside) {
    BankSample(1, {0, 0, 0, 0}, 2);
    // Five frames, of which the first two sound, so 4 bytes remain. The loop from 3 to 5 lies
    // beyond the new end, and both its ends are pulled back to 2.
    BankSample(2, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0}, 2);
    SampleHeaders[2].LoopType = 1;
    SampleHeaders[2].LoopStart = 3;
    SampleHeaders[2].LoopEnd = 5;
    BankSample(3, {1, 0, 0, 0}, 0); // no frame size: skipped
    RunCleanup({false, false, false, true, false});
    EXPECT_EQ(+SampleHeaders[1].Size, 2u);
    EXPECT_EQ(+SampleHeaders[1].Frames, 1u);
    EXPECT_EQ(+SampleHeaders[2].Size, 4u);
    EXPECT_EQ(+SampleHeaders[2].Frames, 2u);
    EXPECT_EQ(+SampleHeaders[2].LoopEnd, 2u);
    EXPECT_EQ(+SampleHeaders[2].LoopStart, 2u);
    EXPECT_EQ(SampleData[2].load()[0], 1);
    EXPECT_EQ(SampleData[2].load()[2], 2);
    EXPECT_EQ(+SampleHeaders[3].Size, 4u);
    EXPECT_EQ(engine.count("stopVoices(0,3)"), 0);
}

TEST_F(CleanupTest, CutAfterLoopsKeeps32FramesAfterTheLoopEnd) {
    BankSample(1, Loud(100), 1);
    SampleHeaders[1].LoopType = 1;
    // 90 + 32 is 122, more than the 100 frames there are, so nothing is cut.
    SampleHeaders[1].LoopEnd = 90; // ends 10 frames before the end: unchanged
    BankSample(2, Loud(200), 2);
    SampleHeaders[2].LoopType = 2;
    SampleHeaders[2].LoopStart = 10;
    // 20 + 32 keeps 52 frames, which is 104 bytes at 2 bytes a frame.
    SampleHeaders[2].LoopEnd = 20;
    BankSample(3, Loud(200), 1); // no loop
    RunCleanup({false, false, false, false, true});
    EXPECT_EQ(+SampleHeaders[1].Size, 100u);
    EXPECT_EQ(+SampleHeaders[2].Size, 104u);
    EXPECT_EQ(+SampleHeaders[2].Frames, 52u);
    EXPECT_EQ(+SampleHeaders[2].LoopEnd, 20u);
    EXPECT_EQ(+SampleHeaders[3].Size, 200u);
}

TEST_F(CleanupTest, XMModeKeepsTheSamplesOfTheNoteMapsOfUsedInstrumentsAndCutsThem) {
    ModuleMode = 1;
    // SetUp made these blocks before ModuleMode was set, so they are zeroed to hold empty XM
    // cells.
    for (u8 p : {0, 1, 2}) std::memset(PatternData[p], 0, PatternBlockBytes);
    XMCell(PatternData[0], 0, 0)->Instrument = 2;
    InstrumentUsed[1] = InstrumentUsed[2] = 1;
    // Only this note plays sample 3; nothing maps to sample 5, which is why it goes although its
    // instrument is used.
    Instruments[2].NoteMap[40] = 3;
    auto xm = [](int i, int j, const std::vector<u8>& bytes) {
        PutSample(XMSampleData[i][j], XMSampleHeaders[i][j], bytes, 1);
    };
    xm(2, 0, Loud(16));
    xm(2, 3, {1, 2, 3, 0, 0});
    xm(2, 5, Loud(16));
    xm(3, 0, Loud(16));
    XMSampleHeaders[2][0].LoopType = 1;
    XMSampleHeaders[2][0].LoopEnd = 8;
    RunCleanup({true, true, true, true, true});
    EXPECT_EQ(InstrumentUsed[2], 0);
    EXPECT_NE(XMSampleData[2][0].load(), nullptr); // note-map entries default to sample 0
    EXPECT_NE(XMSampleData[2][3].load(), nullptr);
    EXPECT_EQ(XMSampleData[2][5].load(), nullptr);
    EXPECT_EQ(XMSampleData[3][0].load(), nullptr);
    EXPECT_EQ(engine.count("stopVoices(2,5,xm)"), 1);
    EXPECT_EQ(engine.count("stopVoices(3,0,xm)"), 1);
    EXPECT_EQ(+XMSampleHeaders[2][3].Size, 3u);
    EXPECT_EQ(+XMSampleHeaders[2][0].Size, 16u); // (8 + 32) frames is more than it has
    EXPECT_EQ(hooks.count("xmSampleNumberChanged"), 1);
    EXPECT_EQ(hooks.count("sampleNumberChanged"), 0);
}

// With all five switches off these refreshes still run, once each. The instrument list is the
// exception: it is refilled in the run above that has the instrument switch on, but not here.
TEST_F(CleanupTest, TheWindowsShowTheSongAgainAfterARun) {
    RunCleanup({false, false, false, false, false});
    for (const char* hook : {"patternReplaced", "sampleNumberChanged", "browserSongTreeChanged",
                             "drumsSampleListChanged", "sampleEditorReset", "instrumentEditorRefresh"})
        EXPECT_EQ(hooks.count(hook), 1) << hook;
    EXPECT_EQ(hooks.count("fillInstrumentList"), 0);
}

} // namespace
} // namespace qv2
