// The song-time walk against the player: songs built of the timing commands of every command set, each
// exported by the engine in the export play state; the walk counts the frames the render produced.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/export_settings.h"
#include "core/song_walk.h"
#include "core/tempo.h"
#include "effects_fixture.h"

namespace qv2 {
namespace {

using test::EffectsTest;

// Holds the song-time walk to the player. Each case writes timing and flow commands into four
// 32-row patterns, asks ExportRangeFrames for the length, then renders the same song with
// rendered() and compares the two frame counts exactly. The song, the tempo and MixFreq are engine
// globals, so each pass clears and rebuilds the song, opens the output before rendering and frees
// the mix buffers afterwards.
class SongWalkPlayer : public EffectsTest {
protected:
    // Four positions of 32-row patterns 0..3, the song's header at the defaults.
    static void fourPositions() {
        for (int p = 0; p < 4; ++p) {
            if (PatternData[p] == nullptr) PatternData[p] = AllocPatternBlock();
            PatternRows[p] = 32;
            OrderList[p] = static_cast<u8>(p);
        }
        SongLength = 4;
        NumPatterns = 4;
    }
    static void xm(int pattern, int row, int track, u8 effect, u8 param) {
        // Allocates the pattern only when there is none, so several cells can be written into one
        // pattern. Just the effect and its parameter are set; the cell's other fields stay as they
        // are.
        if (PatternData[pattern] == nullptr) PatternData[pattern] = AllocPatternBlock();
        TXMPatternCell* c = XMCell(PatternData[pattern], row, track);
        c->Effect = effect;
        c->Param = param;
    }
    // The frames the engine renders for the whole song at `rate`, from the song's start tempo.
    u64 rendered(u32 rate) {
        // MixFreq and the tempo values are stored before UpdateSamplesPerTick(), which derives the
        // tick length from them. Loading StartTempo undoes whatever tempo an earlier render ended
        // with.
        MixFreq = rate;
        Speed.store(StartTempo.speed);
        LPB.store(StartTempo.lpb);
        BPM.store(StartTempo.bpm);
        SamplesPerTick44k.store(StartTempo.tick44k);
        UpdateSamplesPerTick();
        ExportSettings.FromPosition = 0;
        ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
        Play(PlayExport);
        constexpr u32 PerCall = 4096;
        u64 frames = 0;
        // A call that produces fewer than 4096 frames marks the end of the song; a song of an
        // exact multiple ends with a call that produces 0. The guard stops a song that never ends.
        for (int guard = 0; guard < 100000; ++guard) {
            const u32 before = FramesPlayed.load();
            Render(PerCall, PerCall);
            // The unsigned difference stays right even if the counter wraps between the two reads.
            const u32 produced = FramesPlayed.load() - before;
            frames += produced;
            if (produced < PerCall) break;
        }
        StopPlay();
        return frames;
    }
};

TEST_F(SongWalkPlayer, TheWalkCountsTheFramesTheExportRenders) {
    struct Case {
        std::string name;
        std::function<void()> write;
    };
    std::vector<Case> cases = {
        {"native $0F: ticks, rows per beat and BPM",
         [] {
             // Spreads the commands over all four patterns and three tracks, with zero digits
             // among the low ones. In row 31 the tempo 40 + 217 = 257 no longer fits its byte, and
             // the cast leaves 1 there.
             for (int r = 0; r < 32; ++r)
                 Command(r % 4, r, r % 3, 0x0F, static_cast<u16>((40 + 7 * r) << 8 | (r % 5) << 4 | (r % 7)));
         }},
        {"IT A and T",
         [] {
             for (int r = 0; r < 32; ++r) {
                 IT(1, r, 0, 'A', static_cast<u8>(r + 1));
                 // Runs from 31 to 248. The first value, 0x1F, lies below 0x20, where IT's T
                 // slides the tempo instead of setting it.
                 IT(2, r, 1, 'T', static_cast<u8>(31 + 7 * r));
             }
         }},
        {"IT flow: S6x, SEx, SBx, C, B forward and back",
         [] {
             IT(0, 3, 0, 'S', 0x64);
             IT(0, 4, 1, 'S', 0xE3);
             IT(0, 5, 2, 'S', 0xB0);
             // Closes the loop opened on row 5, so rows 5 to 9 play three times in all.
             IT(0, 9, 2, 'S', 0xB2);
             IT(1, 10, 0, 'C', 0x12);
             IT(2, 14, 0, 'B', 1); // backwards: the export ignores it
             IT(2, 20, 1, 'B', 3);
             IT(2, 20, 2, 'C', 0x05); // with a break on the same row
         }},
        {"FastTracker flow in native cells: E6x, EEx, D, B, F",
         [] {
             FT(0, 2, 0, 14, 0x60);
             FT(0, 6, 1, 14, 0x62);
             FT(0, 6, 2, 14, 0xE2); // a delay on the loop's row
             FT(1, 4, 0, 13, 0x10);
             FT(1, 4, 1, 13, 0x20); // a second break on the row
             FT(2, 0, 0, 15, 2);
             FT(2, 3, 3, 15, 0x99);
             // A jump back to the start from the last row; the export has to end here instead of
             // playing the song again.
             FT(3, 31, 0, 11, 0);
         }},
    };
    // Takes eight tempos, 32, 60 and so on up to 228. 32 is the lowest value FastTracker's F reads
    // as a tempo rather than a speed. t is captured by value because the lambda runs after this
    // loop has ended.
    for (int t = 32; t <= 255; t += 28) {
        cases.push_back({"tempo " + std::to_string(t) + " in each set", [t] {
                             IT(0, 0, 0, 'T', static_cast<u8>(t));
                             FT(1, 1, 1, 15, static_cast<u8>(t));
                             Command(2, 2, 2, 0x0F, static_cast<u16>(t << 8 | 0x43));
                         }});
    }
    for (const Case& c : cases) {
        for (const u32 rate : {44100u, 48000u, 22050u}) {
            ClearModule(ClearAll);
            fourPositions();
            c.write();
            OpenOutput(1000);
            // The walk comes before rendered() sets MixFreq, so it has to work from the rate it is
            // given.
            const u64 walked = ExportRangeFrames(0, static_cast<u16>(SongLength - 1), rate);
            EXPECT_EQ(walked, rendered(rate)) << c.name << " at " << rate;
            FreeMixBuffers();
        }
    }
    // rendered() leaves MixFreq at the last rate of the loop, so the usual one is put back.
    MixFreq = 44100;
}

TEST_F(SongWalkPlayer, XMSongsToo) {
    for (const u32 rate : {44100u, 48000u}) {
        ClearModule(ClearAll);
        ModuleMode = 1;
        RefreshAfterModuleChangeXM();
        fourPositions();
        xm(0, 0, 0, 15, 4);
        xm(0, 1, 1, 15, 77);
        xm(0, 4, 0, 14, 0x60);
        xm(0, 8, 0, 14, 0x63);
        xm(1, 5, 2, 14, 0xE4);
        // FastTracker reads the break's digits as decimal: 0x21 is row 21, the very row of pattern
        // 2 that holds the jump to position 3. Read as hexadecimal it would be row 33, past the
        // pattern's end.
        xm(1, 9, 0, 13, 0x21);
        xm(2, 21, 1, 11, 3);
        xm(3, 0, 0, 15, 255);
        xm(3, 1, 0, 15, 32);
        // Has to come before rendered(), which starts from StartTempo.
        RememberStartTempo();
        OpenOutput(1000);
        const u64 walked = ExportRangeFrames(0, 3, rate);
        EXPECT_EQ(walked, rendered(rate)) << rate;
        FreeMixBuffers();
    }
    MixFreq = 44100;
}

} // namespace
} // namespace qv2
