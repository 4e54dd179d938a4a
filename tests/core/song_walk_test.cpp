// The song-time walk on its own: where its tempo starts, what the position lengths hold, and the commands
// of every set that it follows (the player comparison is in the engine tests).
#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/song_walk.h"
#include "core/tempo.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

constexpr u32 RowFrames = 6 * 882; // a row at the defaults, 44.1 kHz

class SongWalkTest : public SongTest {
protected:
    static TPatternCell& cell(int pattern, int row, int track) {
        if (!PatternData[pattern]) PatternData[pattern] = AllocPatternBlock();
        return *NativeCell(PatternData[pattern], row, track);
    }
    // A FastTracker command in a native cell.
    static void ft(int pattern, int row, int track, u8 effect, u8 param) {
        cell(pattern, row, track) = {0, 0, 0, 0, 0, static_cast<u16>(effect << 8 | param)};
    }
    static void native(int pattern, int row, int track, u8 effect, u16 param) {
        cell(pattern, row, track) = {0, 0, 0, 0, effect, param};
    }
    static void it(int pattern, int row, int track, char letter, u8 param) {
        native(pattern, row, track, 0x10, static_cast<u16>((letter - 'A' + 1) << 8 | param));
    }
    static u64 wholeSong(u32 rate = 44100) {
        return ExportRangeFrames(0, static_cast<u16>(SongLength - 1), rate);
    }
};

// After playback the header holds the tempo the last commands set; the song still starts from its own.
TEST_F(SongWalkTest, TheWalkStartsFromTheSongsTempoNotFromWhatPlaybackLeft) {
    Speed.store(3);
    SamplesPerTick44k.store(2000);
    SongTimeTo(0, SongLength);
    EXPECT_EQ(PositionLengths[0], 64u * RowFrames);
    EXPECT_EQ(wholeSong(), 64u * RowFrames);

    // Setting the header is what moves the start: here speed 3 at 120 BPM.
    Speed.store(3);
    BPM.store(120);
    ApplySongTempo();
    EXPECT_EQ(StartTempo.speed, 3);
    EXPECT_EQ(StartTempo.tick44k, 1838u); // 2646000 / (3 x 4 x 120) = 1837.5, to even
    EXPECT_EQ(wholeSong(), 64u * 3 * 1838);
}

// Position lengths sum to the whole song, positions a jump skips count nothing, and the elapsed time of a
// later position is the sum of those before it.
TEST_F(SongWalkTest, PositionLengthsAddUpToTheSong) {
    for (int p = 1; p < 4; ++p) PatternData[p] = AllocPatternBlock();
    for (int p = 0; p < 4; ++p) PatternRows[p] = 16;
    const u8 order[] = {0, 1, 2, 3};
    std::copy(std::begin(order), std::end(order), OrderList);
    SongLength = 4;
    PositionLengths[2] = 77;
    ft(1, 3, 0, 0x0B, 3);          // position 1 jumps over 2 after four rows
    ft(0, 7, 1, 0x0F, 3);          // speed 3 from row 7 of position 0
    native(3, 0, 2, 0x0F, 0x7D46); // back to 6 ticks and 125 BPM
    SongTimeTo(0, SongLength);
    EXPECT_EQ(PositionLengths[0], 7u * RowFrames + 9u * 3 * 882);
    EXPECT_EQ(PositionLengths[1], 4u * 3 * 882);
    EXPECT_EQ(PositionLengths[2], 0u);
    EXPECT_EQ(PositionLengths[3], 16u * RowFrames);
    EXPECT_EQ(wholeSong(), u64{PositionLengths[0]} + PositionLengths[1] + PositionLengths[3]);

    SongWalk walk(StartTempo, 44100, 0, 3);
    walk.walkTo(3, 0);
    EXPECT_EQ(walk.frames(), u64{PositionLengths[0]} + PositionLengths[1]);
    EXPECT_EQ(walk.position(), 3);
    EXPECT_EQ(walk.row(), 0);
}

// Each command set's timing commands count. A tempo change takes effect from the tick after its own.
TEST_F(SongWalkTest, EveryCommandSetCounts) {
    struct Case {
        const char* name;
        void (*write)();
        u64 frames;
    };
    const Case cases[] = {
        // Speed 3, LPB 4 and 250 BPM: 882 frames a tick.
        {"native tempo $0F", [] { native(0, 0, 0, 0x0F, 0xFA43); }, 64u * 3 * 882},
        // Speed 3 at the song's LPB 4 and 125 BPM: 1764 frames a tick from the row's second tick.
        {"native tempo keeps a BPM below 16", [] { native(0, 0, 0, 0x0F, 0x0003); },
         882u + 2u * 1764 + 63u * 3 * 1764},
        {"IT A speed", [] { it(0, 0, 0, 'A', 3); }, 64u * 3 * 882},
        {"IT A above 32 ignored", [] { it(0, 0, 0, 'A', 33); }, 64u * RowFrames},
        {"IT T tempo", [] { it(0, 0, 0, 'T', 250); }, 882u + 5u * 441 + 63u * 6 * 441},
        {"IT T below 32 ignored", [] { it(0, 0, 0, 'T', 31); }, 64u * RowFrames},
        {"IT C break", [] { it(0, 9, 0, 'C', 0); }, 10u * RowFrames},
        {"IT SE2 delay", [] { it(0, 0, 0, 'S', 0xE2); }, 66u * RowFrames},
        {"IT S63 extra ticks", [] { it(0, 0, 0, 'S', 0x63); }, 64u * RowFrames + 3u * 882},
        {"IT SB loop",
         [] {
             it(0, 1, 0, 'S', 0xB0);
             it(0, 2, 1, 'S', 0xB2);
         },
         68u * RowFrames},
        {"FT EE1 delay", [] { ft(0, 5, 0, 0x0E, 0xE1); }, 65u * RowFrames},
        {"FT F tempo", [] { ft(0, 0, 3, 0x0F, 250); }, 882u + 5u * 441 + 63u * 6 * 441},
    };
    for (const Case& c : cases) {
        ClearModule(ClearAll);
        c.write();
        EXPECT_EQ(wholeSong(), c.frames) << c.name;
    }
}

} // namespace
} // namespace qv2
