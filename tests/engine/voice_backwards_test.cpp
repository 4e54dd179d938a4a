// The loop-type change of the sample editor: voices of the sample stop playing backwards, others keep going.
#include "engine/voice_control.h"
#include "engine_fixture.h"

namespace qv2::test {
namespace {

class BackwardsTest : public EngineTest {
protected:
    static TVoice& Set(int track, int voice, u8 instrument, u8 sample) {
        TVoice& v = TrackVoices[track].Voices[voice];
        v.Instrument = instrument;
        v.Sample = sample;
        SetFlag(v, VoiceBackwards);
        return v;
    }
};

TEST_F(BackwardsTest, ClearsTheFlagOfTheSamplesSongVoicesOnly) {
    struct Case {
        bool xm;
        u8 instrument, sample;
        bool cleared;
    };
    const Case cases[] = {
        {false, 9, 3, true},  // native: any instrument playing bank sample 3
        {false, 9, 4, false}, // another sample
        {true, 2, 3, true},   // XM: slot 3 of instrument 2
        {true, 9, 3, false},  // the same slot of another instrument
    };
    for (const Case& c : cases) {
        TVoice& v = Set(5, 1, c.instrument, c.sample);
        TVoice& preview = Set(6, PreviewVoice, c.instrument, c.sample);
        preview.IsPreview = 1;
        ClearVoicesBackwards(2, 3, c.xm);
        EXPECT_EQ(HasFlag(v, VoiceBackwards), !c.cleared)
            << c.xm << " " << int{c.instrument} << " " << int{c.sample};
        EXPECT_TRUE(HasFlag(preview, VoiceBackwards)) << "the preview voice is no song voice";
    }
}

TEST_F(BackwardsTest, LeavesTheDrumVoicesAlone) {
    DrumsEnabled = 1;
    TVoice& drum = DrumVoices[0].Voices[0];
    drum.Sample = 3;
    SetFlag(drum, VoiceBackwards);
    ClearVoicesBackwards(0, 3, false);
    EXPECT_TRUE(HasFlag(drum, VoiceBackwards));
}

} // namespace
} // namespace qv2::test
