// The Impulse Tracker set behind native command $10, parameter -> state per tick, as this engine plays it:
// volume slides on the voice, the track and the master, decimal breaks (with the flow tests), E/F as
// written, Q in place, and the S commands.
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "engine/pitch.h"

namespace qv2 {
namespace {

using test::EffectsTest;

// Selects which engine variable a table row starts and reads back. Volume and Panning belong to
// voice 0, while the track and master volumes live in TrackSettings and so outlast a reset of the
// voice.
enum class Field { Volume, TrackVolume, MasterVolume, Panning };

// The length of `expected` sets how many ticks run: entry t is the field's value just after tick
// t, so a one-entry row runs tick 0 alone.
struct ITCase {
    const char* name;
    char letter;
    u8 x;
    Field field;
    u32 start;
    std::vector<double> expected;
};

class ITTest : public EffectsTest {
protected:
    // Widens the chosen field to u32, so that 8-bit panning and 16-bit track volumes compare
    // through one path. A new Field value needs a case both here and in write(), or it would read
    // as 0.
    static u32 read(Field f) {
        switch (f) {
        case Field::Volume: return Voice(0).Volume;
        case Field::TrackVolume: return TrackSettings[0].Volume;
        case Field::MasterVolume: return TrackSettings[MasterTrack].Volume;
        case Field::Panning: return Voice(0).Panning;
        }
        return 0;
    }
    static void write(Field f, u32 value) {
        switch (f) {
        // Both volume fields get the start value, so a command that reads either one begins from
        // the same number.
        case Field::Volume: Voice(0).Volume = Voice(0).NoteVolume = value; break;
        case Field::TrackVolume: TrackSettings[0].Volume = static_cast<u16>(value); break;
        case Field::MasterVolume: TrackSettings[MasterTrack].Volume = static_cast<u16>(value); break;
        case Field::Panning: Voice(0).Panning = static_cast<u8>(value); break;
        }
    }
    // Plays one row of the table: reset the voice, set the start value, then run the command on
    // ticks 0, 1, 2, ... and read the field after each. The track and master records are not
    // reset, apart from the one volume that write() sets.
    std::vector<double> run(const ITCase& c) {
        // The reset has to come before write(), or it would wipe a start value held in the voice.
        Voice(0) = {};
        write(c.field, c.start);
        std::vector<double> values;
        for (u32 t = 0; t < c.expected.size(); ++t) {
            RunNative(0x10, ITParam(c.letter, c.x), t);
            values.push_back(read(c.field));
        }
        return values;
    }
    // The fixed-point step has 32 fraction bits, so dividing by 2^32 gives the plain ratio, where
    // 2.0 is an octave above 1.0.
    static double step() { return static_cast<double>(VoiceStepFixed(Voice(0))) / 4294967296.0; }
    // Starts a pitch test from a known ratio with an empty voice, so a slide or vibrato memory
    // held in the voice by an earlier part cannot leak in. The stored steps and the playing step
    // are set together, so that all of them agree on 1.0.
    static void startAtStep1() {
        Voice(0) = {};
        Voice(0).NoteStep = Voice(0).BaseStep = Voice(0).TargetStep = 1.0;
        SetVoiceStep(Voice(0), 1.0);
    }
};

TEST_F(ITTest, VolumeAndPanningPerTick) {
    // One slide unit is 512 on voice and track volumes but 256 on the master. D03 takes 3 * 512 =
    // 1536 a tick, giving 4096, 2560, 1024 and then 0, because the last step would go below zero.
    // Upward slides stop at 32768: D2F would reach 32000 + 1024 = 33024. M multiplies by 512, so
    // M80 gives 65536 and is held at 65535, while V multiplies by 256. I12 sounds for 1 + 1 ticks
    // and is silent for 2 + 1.
    const ITCase cases[] = {
        {"D20 up after tick 0", 'D', 0x20, Field::Volume, 4096, {4096, 5120, 6144}},
        {"D03 down", 'D', 0x03, Field::Volume, 4096, {4096, 2560, 1024, 0}},
        {"D0F down by 15 (h = 0 first)", 'D', 0x0F, Field::Volume, 32768, {32768, 25088}},
        {"DF2 fine down at tick 0", 'D', 0xF2, Field::Volume, 4096, {3072, 3072}},
        {"D2F fine up at tick 0", 'D', 0x2F, Field::Volume, 32000, {32768, 32768}},
        {"D23 nothing", 'D', 0x23, Field::Volume, 4096, {4096, 4096}},
        {"N20 track up to $8000", 'N', 0x20, Field::TrackVolume, 32000, {32000, 32768, 32768}},
        {"N20 never lowers a louder track", 'N', 0x20, Field::TrackVolume, 40000, {40000, 40000}},
        {"N03 track down", 'N', 0x03, Field::TrackVolume, 4096, {4096, 2560}},
        {"W20 master in steps of 256", 'W', 0x20, Field::MasterVolume, 4096, {4096, 4608}},
        {"M40 track", 'M', 0x40, Field::TrackVolume, 0, {32768}},
        {"M80 saturates at $FFFF", 'M', 0x80, Field::TrackVolume, 0, {65535}},
        {"V80 master", 'V', 0x80, Field::MasterVolume, 0, {32768}},
        {"VFF master as given", 'V', 0xFF, Field::MasterVolume, 0, {65280}},
        {"P20 right every tick", 'P', 0x20, Field::Panning, 100, {102, 104}},
        {"P03 left", 'P', 0x03, Field::Panning, 4, {1, 0}},
        {"X00 gives 1", 'X', 0x00, Field::Panning, 128, {1}},
        {"XC0", 'X', 0xC0, Field::Panning, 128, {192}},
        {"S80 gives 1", 'S', 0x80, Field::Panning, 128, {1}},
        {"S84", 'S', 0x84, Field::Panning, 128, {64}},
        {"I12 tremor", 'I', 0x12, Field::Volume, 9000, {9000, 9000, 0, 0, 0, 9000}},
        {"U and Y nothing", 'U', 0x12, Field::Volume, 9000, {9000}},
    };
    for (const ITCase& c : cases) {
        // The values are whole numbers small enough for a double to hold exactly, so an exact
        // comparison is right here.
        const std::vector<double> got = run(c);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(ITTest, VolumeSlideMemoryIsSharedByDNW) {
    // Run only to leave 02 in the memory. The returned values are not checked.
    run({"", 'D', 0x02, Field::Volume, 8192, {8192, 7168}});
    TrackSettings[0].Volume = 8192;
    // Parameter 0 recalls the 02 given to D, so N takes 2 * 512 = 1024 off the track. Tick 1 is
    // used because these slides do nothing at tick 0, and RunNative is called directly because
    // run() would clear the voice first.
    RunNative(0x10, ITParam('N', 0), 1);
    EXPECT_EQ(TrackSettings[0].Volume, 8192 - 1024);
    TrackSettings[MasterTrack].Volume = 8192;
    // W recalls the same 02, but with the master's unit of 256 it takes off only 512.
    RunNative(0x10, ITParam('W', 0), 1);
    EXPECT_EQ(TrackSettings[MasterTrack].Volume, 8192 - 512);
}

TEST_F(ITTest, PortamentoAsWritten) {
    startAtStep1();
    RunNative(0x10, ITParam('F', 0xF2), 0); // fine: 2 sixteenths at tick 0
    RunNative(0x10, ITParam('F', 0xF2), 1);
    // An octave is 12 semitones of 16 units, hence the 192. Only tick 0 counts for a fine slide,
    // so the second call must leave the ratio at 2 units.
    EXPECT_NEAR(step(), std::exp2(2.0 / 192), 1e-9);
    startAtStep1();
    RunNative(0x10, ITParam('E', 0x08), 0);
    RunNative(0x10, ITParam('E', 0x00), 1); // memory
    RunNative(0x10, ITParam('E', 0x00), 2);
    // Tick 0 stores the 8 without sliding, then ticks 1 and 2 each go down 8: 16 units, exactly
    // one semitone.
    EXPECT_NEAR(step(), std::exp2(-16.0 / 192), 1e-9);
    startAtStep1();
    RunNative(0x10, ITParam('F', 0xE2), 1); // $E2: a coarse slide of 226 sixteenths, not an extra-fine one
    EXPECT_NEAR(step(), std::exp2(226.0 / 192), 1e-9);
}

TEST_F(ITTest, CombinedLettersUseTheirMemories) {
    startAtStep1();
    Voice(0).Volume = 8192;
    RunNative(0x10, ITParam('H', 0x48), 0); // remembers speed 4, depth 8
    RunNative(0x10, ITParam('K', 0x01), 1); // H with both memories, then D01
    // acos(-1) is pi, and pi / 8 is 4/64 of a full turn: one advance at speed 4. The depth of 8
    // units is scaled by that cosine, about 0.92, so the pitch is some 7.4 units up on this tick.
    EXPECT_NEAR(step(), std::exp2(std::cos(std::acos(-1.0) / 8) * 8 / 192), 1e-9);
    EXPECT_EQ(Voice(0).Volume, 8192u - 512);
    startAtStep1();
    Voice(0).TargetStep = 2.0;
    // 96 of the 192 units in an octave is half an octave, so one tick goes from 1.0 to sqrt(2) and
    // stops short of the target of 2.0.
    Voice(0).PortaMemory = 96;
    RunNative(0x10, ITParam('L', 0x10), 1); // G with its memory (half an octave), then D10
    EXPECT_NEAR(step(), std::sqrt(2.0), 1e-9);
    RunNative(0x10, ITParam('J', 0x0C), 2); // arpeggio: an octave on ticks 2, 5, ...
    // 4.0 is an octave above the target step of 2.0, not above the sqrt(2) that the slide has
    // reached so far.
    EXPECT_NEAR(step(), 4.0, 1e-9);
}

TEST_F(ITTest, ExtendedCommands) {
    // The high byte is filled too, so the checks below show that S7x replaces the low byte alone:
    // S74 stores 4 - 3 = 1 and leaves 0x12 in place.
    Voice(0).NewNoteAction = 0x1203;
    RunNative(0x10, ITParam('S', 0x74), 0);
    EXPECT_EQ(Voice(0).NewNoteAction, 0x1201); // continue
    RunNative(0x10, ITParam('S', 0x72), 0);    // outside 3..6: nothing
    EXPECT_EQ(Voice(0).NewNoteAction, 0x1201);
    RunNative(0x10, ITParam('S', 0x91), 0);
    EXPECT_EQ(Voice(0).Surround, 1);
    EXPECT_EQ(Voice(0).Polarity, 1);
    RunNative(0x10, ITParam('S', 0x35), 0);
    RunNative(0x10, ITParam('S', 0x46), 0);
    EXPECT_EQ(Voice(0).VibratoWaveform, 5);
    EXPECT_EQ(Voice(0).TremoloWaveform, 6);
    // The cut belongs to the tick named by the low digit, so tick 2 must leave the flag clear and
    // tick 3 must set it.
    RunNative(0x10, ITParam('S', 0xC3), 2);
    EXPECT_FALSE(HasFlag(Voice(0), VoiceCut));
    RunNative(0x10, ITParam('S', 0xC3), 3);
    EXPECT_TRUE(HasFlag(Voice(0), VoiceCut));
}

TEST_F(ITTest, DelayedNoteTakesTheVolumeColumnButNotThePanning) {
    MakeLoopedSample(0, 1000);
    MakeInstrument(1, 0);
    u8 cell[7] = {49, 1, 0x50, 0x30, 0x10, 0x02, ITParam('S', 0xD2) >> 8};
    RenderTrack = 0;
    // The handler is called straight from its table because the delayed note is read from the
    // pattern cell, which RunNative has no argument for. SD2 waits for tick 2, so on tick 1 the
    // voice still has no sample.
    EffectCommandHandlers[0x10](0x10, 1, ITParam('S', 0xD2), &Voice(0), cell);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
    EffectCommandHandlers[0x10](0x10, 2, ITParam('S', 0xD2), &Voice(0), cell);
    EXPECT_NE(val(Voice(0).Data), nullptr);
    // The volume column counts from 0x10, so 0x50 means level 0x40, which is scaled by 256.
    EXPECT_EQ(Voice(0).Volume, 0x40u * 256);
    EXPECT_EQ(Voice(0).Panning, 128); // the sample's, not the panning column's
    TrackAudible[0] = 0;              // a muted track starts nothing, as its row triggers would not
    // Without this reset the sample pointer from the note above would still be set, and the last
    // check would fail for the wrong reason.
    Voice(0) = {};
    EffectCommandHandlers[0x10](0x10, 2, ITParam('S', 0xD2), &Voice(0), cell);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
}

TEST_F(ITTest, LSlidesIntoTheRowsNoteAsGDoes) {
    OpenOutput(100);
    // 100 frames a tick and 2 ticks a row, so Render16(200) plays one row and Render16(100) one
    // tick.
    SetTick(100, 2);
    MakeLoopedSample(0, 1000);
    MakeInstrument(1, 0);
    PatternRows[0] = 4;
    Note(0, 0, 0, 49, 1);
    // Twelve semitones above the first note, so its target step is double. With an octave a tick
    // in the memory, one sliding tick gets there.
    Note(0, 1, 0, 61, 0);
    IT(0, 1, 0, 'L', 0x00);
    Voice(0).PortaMemory = 192; // an octave a tick
    Play(PlaySong);
    Render16(200);                               // row 0
    EXPECT_EQ(TrackVoices[0].RowCountdown, 255); // no fade before a slide
    // A restarted sample would fall back to the beginning, so a growing position proves that the
    // note was not triggered again. At step 1.0 the 300 frames rendered by then stay inside the
    // 1000-frame loop, so the position cannot wrap.
    const u32 before = Voice(0).PositionInt;
    Render16(100); // row 1, tick 0: the note only sets the target
    EXPECT_GT(Voice(0).PositionInt, before);
    EXPECT_DOUBLE_EQ(val(Voice(0).BaseStep), 1.0);
    EXPECT_NEAR(val(Voice(0).TargetStep), 2.0, 1e-6);
    Render16(100); // tick 1: there
    EXPECT_NEAR(val(Voice(0).BaseStep), 2.0, 1e-6);
}

} // namespace
} // namespace qv2
