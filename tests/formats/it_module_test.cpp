// Impulse Tracker import: header, orders and message; instruments (keyboard, filter, envelopes); samples
// (planar stereo, compressed 2.14 and 2.15, sign, pan); sample mode; refusals, read errors and clamps.
#include <gtest/gtest.h>

#include "core/file_state.h"
#include "formats/modules/it_module.h"
#include "it_sample_encoder.h"
#include "module_import_fixture.h"

namespace qv2 {
namespace {

using test::FieldValue;
using test::Image;
using test::ITFileSpec;
using test::ITInstrumentSpec;
using test::ITSampleSpec;

// Builds Impulse Tracker files in memory from a spec, imports them and checks the song's global
// tables. A test changes the fields it cares about in an ITFileSpec, itFile turns that into bytes,
// and load hands them to ImportITModule. Failures come in two kinds: a bad header or table is
// refused with the old song untouched, while broken sample or pattern data is found later and
// leaves an empty song. Tests of failures therefore call markSong before each import, to tell the
// two apart.
class ITModule : public test::ModuleImportTest {
protected:
    bool load(const ITFileSpec& f) { return ImportITModule(module("m.it", test::itFile(f))); }
    template <class Change>
    static ITFileSpec with(Change change) {
        return test::With<ITFileSpec>(change);
    }
};

TEST_F(ITModule, HeaderOrdersAndMessage) {
    ITFileSpec f;
    // 254 is a separator and is skipped, 255 ends the list, so the song plays 0, 1, 2 and the 3
    // behind the end mark is not taken.
    f.orders = {0, 1, 254, 2, 255, 3};
    f.patterns.resize(3);
    // Above the format's top of 64, so it counts as 64: 64 * 512 = 32768, and the 32 of the next
    // channel gives 16384. The global volume of 255 likewise ends at the full 32768.
    f.channelVolumes[0] = 200;
    f.channelVolumes[1] = 32;
    f.globalVolume = 255;
    // A speed or tempo of 0 could not play, so the import falls back to 6 and 125. At 125 a tick
    // lasts 2.5 / 125 seconds, which is 882 samples at 44100 Hz.
    f.speed = 0;
    f.tempo = 0;
    f.special = 1;
    f.message = std::string(2000, 'a');
    f.message[1022] = '\r';
    f.message[1023] = 'b';
    ASSERT_TRUE(load(f));
    EXPECT_EQ(ModuleMode, 0);
    EXPECT_EQ(ModuleTitle.str(), "IT Song");
    EXPECT_EQ(SongLength, 3);
    EXPECT_EQ(Image(OrderList, OrderList + 4), Image({0, 1, 2, 0}));
    EXPECT_EQ(TrackSettings[0].Volume, 32768);
    EXPECT_EQ(TrackSettings[1].Volume, 16384);
    EXPECT_EQ(TrackSettings[MasterTrack].Volume, 32768);
    EXPECT_EQ(Speed.load(), 6);
    EXPECT_EQ(BPM.load(), 125);
    EXPECT_EQ(SamplesPerTick44k.load(), 882u);
    EXPECT_EQ(ShowMessageOnLoad, 1);
    // Cut to 1023 bytes first: the CR at 1022 gets its LF, so the text stays 1023 long.
    EXPECT_EQ(std::string(ModuleMessage).size(), 1023u);
    EXPECT_EQ(std::string(ModuleMessage).substr(1022), "\r");
    EXPECT_TRUE(messages().empty());
}

TEST_F(ITModule, OrderListsAreCutAndEmptyOnesPlayOnce) {
    ITFileSpec f = with([](ITFileSpec& x) { x.orders = std::vector<u8>(300, 0); });
    ASSERT_TRUE(load(f));
    EXPECT_EQ(SongLength, 256);
    // Ten separators leave no order to play, so the song gets a single order with pattern 0 rather
    // than a length of 0.
    ASSERT_TRUE(load(with([](ITFileSpec& x) { x.orders = std::vector<u8>(10, 254); })));
    EXPECT_EQ(SongLength, 1);
    EXPECT_EQ(OrderList[0], 0);
    // An order naming a pattern the file lacks still plays a block.
    ASSERT_TRUE(load(with([](ITFileSpec& x) { x.orders = {0, 9}; })));
    EXPECT_NE(PatternData[9], nullptr);
}

TEST_F(ITModule, KeyboardBecomesSlotsNoteMapAndBaseNotes) {
    ITFileSpec f;
    f.samples.resize(3);
    for (auto& s : f.samples) s.data = Image(10, 0x80);
    ITInstrumentSpec same;
    same.keyboard = test::itKeyboard(3);
    ITInstrumentSpec transposed;
    transposed.keyboard = test::itKeyboard(1);
    // A keyboard entry is a pair of note and sample number. The native form has no note per key,
    // so the shift goes into the sample's base note: key 72 holding 74 gives 49 + 72 - 74 = 47.
    transposed.keyboard[2 * 72] = 74;
    transposed.keyboard[2 * 107] =
        0; // native note 96 holding note 0: 156, kept at 96 (sample 1 already moved)
    transposed.keyboard[2 * 107 + 1] = 2;
    f.instruments = {same, transposed};
    ASSERT_TRUE(load(f));
    EXPECT_EQ(Instruments[1].SlotCount, 1);
    // The file counts samples from 1 and the bank from 0, so keyboard sample 3 is bank sample 2.
    // Its keys hold their own notes, which leaves the base note at 49.
    EXPECT_EQ(InstrumentSlots[1][0].Sample, 2);
    for (u8 n : Instruments[1].NoteMap) ASSERT_EQ(n, 0);
    EXPECT_EQ(SampleHeaders[2].BaseNote, 49);
    EXPECT_EQ(SampleHeaders[0].BaseNote, 47);
    EXPECT_EQ(SampleHeaders[1].BaseNote, 96);
    EXPECT_EQ(Instruments[2].SlotCount, 2);
    // Native note n is Impulse Tracker note n + 11, so key 107 is native note 96, at index 95 of
    // the map. It alone plays sample 2, which is the second slot.
    EXPECT_EQ(Instruments[2].NoteMap[95], 1);
    EXPECT_EQ(InstrumentUsed[0], 1);
    EXPECT_EQ(InstrumentUsed[1], 1);
}

TEST_F(ITModule, MoreThanSixtyFourKeyboardSamplesPlaySlotZero) {
    ITFileSpec f;
    ITInstrumentSpec ins;
    ins.keyboard = test::itKeyboard(1);
    // Native notes 1 to 70 name samples 1 to 70 and the rest stay on 70. Samples 1 to 64 fill the
    // slots in turn, and notes from 65 on find none left and fall back to slot 0.
    for (int n = 1; n <= 96; ++n) ins.keyboard[2 * (n + 11) + 1] = static_cast<u8>(std::min(n, 70));
    f.instruments = {ins};
    f.samples.resize(70);
    ASSERT_TRUE(load(f));
    EXPECT_EQ(Instruments[1].SlotCount, 64);
    EXPECT_EQ(Instruments[1].NoteMap[63], 63);
    EXPECT_EQ(InstrumentSlots[1][63].Sample, 63);
    EXPECT_EQ(Instruments[1].NoteMap[64], 0) << "note 65 names the 65th sample";
    EXPECT_EQ(Instruments[1].NoteMap[95], 0);
}

TEST_F(ITModule, FilterActionsAndEnvelopes) {
    struct Case {
        u8 cutoff, resonance;
        u16 synthFlags, hz;
        u8 res;
    };
    // Bit 7 of the cutoff byte switches the filter on. 0xFF and 0x80 have it and give 10000 and
    // 635 Hz from their low seven bits; 0x7F and 0x00 lack it and give 4000 Hz with resonance 64
    // and the filter flag clear.
    const Case cases[] = {{0xFF, 0, 2, 10000, 0},
                          {0x80, 0x80, 2, 635, 64},
                          {0x7F, 0x80, 0, 4000, 64},
                          {0x00, 0x20, 0, 4000, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutoff);
        ITInstrumentSpec ins;
        ins.cutoff = c.cutoff;
        ins.resonance = c.resonance;
        ASSERT_TRUE(load(with([&](ITFileSpec& x) { x.instruments = {ins}; })));
        EXPECT_EQ(FieldValue(Instruments[1].SynthFlags), c.synthFlags);
        EXPECT_EQ(FieldValue(Instruments[1].Cutoff), c.hz);
        EXPECT_EQ(Instruments[1].Resonance, c.res);
    }

    ITInstrumentSpec ins;
    ins.newNoteAction = 3;
    ins.checkType = 0x21;
    ins.checkAction = 2;
    ins.fadeOut = 4000;
    // On with a sustain loop from node 2 to 4. The native envelope has one loop and one sustain
    // point, so it gets the loop 2 to 4 and sustains at its end, 4. Node values outside 0 to 64
    // are clamped: -128 becomes 0 and 127 becomes 64.
    ins.envelopes[0] = {.flags = 1 | 4,
                        .count = 5,
                        .sustainStart = 2,
                        .sustainEnd = 4,
                        .nodes = {{64, 0}, {-128, 10}, {127, 20}}};
    // The native envelope holds 16 points, so a count of 200 becomes 16 and a loop start of 255
    // becomes 15. Panning nodes are signed and move up by 32 before the clamp: -32 gives 0, 127
    // gives 64.
    ins.envelopes[1] = {.flags = 1 | 2,
                        .count = 200,
                        .loopStart = 255,
                        .loopEnd = 3,
                        .nodes = {{-128, 0}, {127, 5}, {-32, 6}}};
    ins.envelopes[2] = {.flags = 1 | 0x80, .count = 2, .nodes = {{0, 0}, {32, 9}}};
    ASSERT_TRUE(load(with([&](ITFileSpec& x) { x.instruments = {ins}; })));
    const TInstrument& i = Instruments[1];
    // Three settings share this field: the new note action in the low bits, the check type from
    // bit 8 and the check action from bit 12. The type byte 0x21 comes out as 1.
    EXPECT_EQ(FieldValue(i.NewNoteAction), 3 | 1 << 8 | 2 << 12);
    // A fade-out of 4000 is too large once scaled to native units and stops at the top of the
    // 16-bit field instead of wrapping to a short value.
    EXPECT_EQ(FieldValue(i.FadeOut), 65535);
    const TEnvelope& vol = InstrumentEnvelopes[1][EnvVolume];
    EXPECT_EQ(vol.Flags, EnvOn | EnvSustain | EnvLoop);
    EXPECT_EQ(vol.SustainPoint, 4);
    EXPECT_EQ(FieldValue(vol.LoopStart), 2);
    EXPECT_EQ(FieldValue(vol.LoopEnd), 4);
    EXPECT_EQ(vol.PointCount, 5);
    EXPECT_EQ(FieldValue(vol.Points[0].Y), 64);
    EXPECT_EQ(FieldValue(vol.Points[1].Y), 0);
    EXPECT_EQ(FieldValue(vol.Points[2].Y), 64);
    EXPECT_EQ(FieldValue(vol.Points[2].X), 20);
    const TEnvelope& pan = InstrumentEnvelopes[1][EnvPanning];
    EXPECT_EQ(pan.Flags, EnvOn | EnvLoop);
    EXPECT_EQ(pan.PointCount, 16);
    EXPECT_EQ(FieldValue(pan.LoopStart), 15);
    EXPECT_EQ(FieldValue(pan.LoopEnd), 3);
    EXPECT_EQ(FieldValue(pan.Points[0].Y), 0);
    EXPECT_EQ(FieldValue(pan.Points[1].Y), 64);
    EXPECT_EQ(FieldValue(pan.Points[2].Y), 0);
    // A pitch envelope marked as a filter envelope is the filter envelope.
    EXPECT_EQ(InstrumentEnvelopes[1][EnvPitch].Flags, 0);
    EXPECT_EQ(InstrumentEnvelopes[1][EnvFilter].Flags, EnvOn);
    EXPECT_EQ(FieldValue(InstrumentEnvelopes[1][EnvFilter].Points[1].Y), 64);
    EXPECT_EQ(FieldValue(i.SynthFlags), 2);
}

TEST_F(ITModule, OldInstrumentsAndOtherSignaturesAreNotRead) {
    ITInstrumentSpec ins;
    ins.name = "Named";
    ins.fadeOut = 10;
    ASSERT_TRUE(load(with([&](ITFileSpec& x) {
        // Instruments from before version 2.00 have another record layout. They are passed over,
        // but the samples of the same file still load.
        x.compatibleWith = 0x0100;
        x.instruments = {ins};
        x.samples = {ITSampleSpec{.data = Image(4, 1)}};
    })));
    EXPECT_TRUE(InstrumentNames[1].empty());
    EXPECT_EQ(InstrumentUsed[0], 0);
    EXPECT_EQ(FieldValue(SampleHeaders[0].Size), 4u);
    // A record without the instrument signature is skipped in the same way, and the import as a
    // whole still succeeds.
    ins.signature = "XXXX";
    ASSERT_TRUE(load(with([&](ITFileSpec& x) { x.instruments = {ins}; })));
    EXPECT_TRUE(InstrumentNames[1].empty());
}

TEST_F(ITModule, SampleModeMakesAnInstrumentPerSampleAndReadsNoRecords) {
    ITInstrumentSpec ins;
    ins.name = "Record";
    ins.cutoff = 0xFF;
    ins.envelopes[0] = {.flags = 1, .count = 2};
    ASSERT_TRUE(load(with([&](ITFileSpec& x) {
        // With the instrument flag clear the song plays samples directly. The two records carry a
        // name, a filter and an envelope, so any of these turning up below would show that a
        // record was read.
        x.flags = 0;
        x.instruments = {ins, ins};
        x.samples = {ITSampleSpec{.name = "Empty", .flags = 0}, ITSampleSpec{.name = "Kick", .data = {1, 2}}};
    })));
    // The empty first sample makes no instrument but keeps its number, so Kick, the second sample,
    // becomes instrument 2 and plays bank sample 1.
    EXPECT_EQ(InstrumentUsed[0], 0);
    EXPECT_TRUE(InstrumentNames[1].empty());
    EXPECT_EQ(InstrumentUsed[1], 1);
    EXPECT_EQ(InstrumentNames[2].str(), "Kick");
    EXPECT_EQ(Instruments[2].SlotCount, 1);
    EXPECT_EQ(InstrumentSlots[2][0].Sample, 1);
    EXPECT_EQ(FieldValue(Instruments[2].SynthFlags), 0);
    EXPECT_EQ(InstrumentEnvelopes[2][EnvVolume].Flags, 0);
    EXPECT_EQ(Instruments[2].NoteMap[50], 0);
}

TEST_F(ITModule, SampleHeadersAndData) {
    ITFileSpec f;
    f.samples = {
        // 8-bit unsigned, stereo stored channel after channel.
        {.name = "Stereo",
         .flags = 1 | 4 | 16,
         .volume = 100,
         .convert = 0,
         .pan = 0x80 | 64,
         .loopStart = 1,
         .loopEnd = 9,
         .rate = 22050,
         .data = {0x80, 0x81, 0x82, 0x90, 0x91, 0x92}},
        // 16-bit signed with a ping-pong loop and the centre pan.
        {.flags = 1 | 2 | 16 | 64, .pan = 0x80 | 32, .loopStart = 0, .loopEnd = 2, .data = {1, 2, 3, 4}},
        {.flags = 1, .pan = 0x80, .data = {5}},
    };
    ASSERT_TRUE(load(f));
    const TSampleHeader& s = SampleHeaders[0];
    EXPECT_EQ(SampleNames[0].str(), "Stereo");
    EXPECT_EQ(s.Channels, 2);
    EXPECT_EQ(FieldValue(s.Frames), 3u);
    EXPECT_EQ(FieldValue(s.Size), 6u);
    // Unsigned bytes lose their offset of 0x80, and the two channels, stored as 0, 1, 2 and then
    // 0x10, 0x11, 0x12, are interleaved frame by frame.
    EXPECT_EQ(test::bankData(0), Image({0, 0x10, 1, 0x11, 2, 0x12}));
    EXPECT_EQ(FieldValue(s.Volume), 32768);
    // Pan is (value - 32) * 4, kept within -127 to 127: 64 gives 128 and stops at 127, 32 gives 0,
    // and 0 gives -128 and stops at -127.
    EXPECT_EQ(s.Panning, 127);
    EXPECT_EQ(s.LoopType, LoopForward);
    // The loop end of 9 lies past the three frames of the sample and is cut to 3.
    EXPECT_EQ(FieldValue(s.LoopEnd), 3u);
    EXPECT_EQ(FieldValue(s.Rate), 22050u);
    EXPECT_EQ(SampleHeaders[1].LoopType, LoopPingPong);
    EXPECT_EQ(SampleHeaders[1].Panning, 0);
    EXPECT_EQ(SampleHeaders[1].BytesPerSample, 2);
    EXPECT_EQ(test::bankData(1), Image({1, 2, 3, 4}));
    EXPECT_EQ(SampleHeaders[2].Panning, -127);
}

TEST_F(ITModule, CompressedSamplesStereoAndThe215Variant) {
    // A compressed block covers at most 32768 8-bit samples, so 40000 need a second block. This
    // checks that the decoder starts afresh there and, in stereo, finds the right channel after
    // all blocks of the left.
    Image left(40000), right(40000);
    for (std::size_t k = 0; k < left.size(); ++k) {
        left[k] = static_cast<u8>(k * 3);
        right[k] = static_cast<u8>(200 - k);
    }
    const test::ITSampleEncoder old(1, false), v215(1, true);
    Image stereo = test::withLengths(old.encode(left));
    const Image r = test::withLengths(old.encode(right));
    stereo.insert(stereo.end(), r.begin(), r.end());
    const Image mono215 = test::withLengths(v215.encode(left));
    ITFileSpec f;
    // Flag 8 marks compressed data; bit 2 of convert, set in the second sample only, selects the
    // 2.15 variant.
    f.samples = {{.flags = 1 | 4 | 8, .frames = 40000, .data = stereo},
                 {.flags = 1 | 8, .convert = 1 | 4, .frames = 40000, .data = mono215}};
    ASSERT_TRUE(load(f));
    const Image got = test::bankData(0);
    ASSERT_EQ(got.size(), 80000u);
    for (std::size_t k = 0; k < left.size(); ++k) {
        ASSERT_EQ(got[2 * k], left[k]) << k;
        ASSERT_EQ(got[2 * k + 1], right[k]) << k;
    }
    EXPECT_EQ(test::bankData(1), left);
}

TEST_F(ITModule, RefusalsLeaveTheSong) {
    const std::pair<const char*, ITFileSpec> refused[] = {
        {"signature", with([](ITFileSpec& x) { x.signature = "IMPX"; })},
        {"256 instruments", with([](ITFileSpec& x) { x.instruments.resize(256); })},
        {"300 instruments", with([](ITFileSpec& x) { x.instrumentCount = 300; })},
        {"256 samples", with([](ITFileSpec& x) { x.samples.resize(256, ITSampleSpec{.flags = 0}); })},
        {"257 patterns", with([](ITFileSpec& x) { x.patterns.resize(257, {.absent = true}); })},
    };
    // The case with 300 instruments only states that count in the header, yet gets the same answer
    // as 256 real ones: counts are judged before the records are read.
    for (const auto& [what, spec] : refused) {
        SCOPED_TRACE(what);
        markSong();
        EXPECT_FALSE(load(spec));
        expectUntouched(MsgInvalidFormat);
    }
    // A header or table cut short.
    for (std::size_t size : {std::size_t{20}, std::size_t{100}, std::size_t{195}}) {
        SCOPED_TRACE(size);
        Image image = test::itFile(with([](ITFileSpec& x) { x.samples.resize(2); }));
        image.resize(size);
        markSong();
        EXPECT_FALSE(ImportITModule(module("cut.it", image)));
        expectUntouched(MsgReadError);
    }
}

TEST_F(ITModule, ReadErrorsLeaveTheEmptySong) {
    Image wide = test::withLengths({{0xFF, 0xFF, 0xFF, 0xFF}});
    const std::pair<const char*, ITFileSpec> broken[] = {
        {"2^30 16-bit stereo frames", with([](ITFileSpec& x) {
             // 2^30 frames of 2 bytes and 2 channels make 2^32 bytes, which is 0 in 32 bits. A
             // size worked out in 32 bits would pass as an empty sample instead of failing.
             x.samples = {{.flags = 1 | 2 | 4 | 8, .frames = 1u << 30, .data = {2, 0}}};
         })},
        {"raw data past the end", with([](ITFileSpec& x) { x.samples = {{.frames = 100, .data = {1}}}; })},
        {"data offset past the end",
         with([](ITFileSpec& x) { x.samples = {{.data = {1}, .dataOffset = 1u << 20}}; })},
        {"too few blocks", with([](ITFileSpec& x) {
             // A single block of four bytes, where 40000 frames need two blocks.
             x.samples = {{.flags = 9, .frames = 40000, .data = {4, 0, 1, 2, 3, 4}}};
         })},
        {"width code 200", with([&](ITFileSpec& x) {
             test::BitWriter bits;
             // An 8-bit block starts with 9-bit codes, and one with the top bit set changes the
             // width to its low part plus 1. Here that is 199 + 1 = 200, far above the 9 bits an
             // 8-bit sample can use.
             bits.put(1u << 8 | 199, 9);
             x.samples = {{.flags = 9, .frames = 10, .data = test::withLengths({bits.bytes})}};
         })},
        {"pattern cut short",
         with([](ITFileSpec& x) { x.patterns = {{.packed = {0x81}, .lengthField = 40}}; })},
        {"pattern entry cut short", with([](ITFileSpec& x) {
             // 0x81 announces channel 0 with a new mask, and the mask 0xFF asks for fields that
             // the data no longer holds.
             x.patterns = {{.packed = {0x81, 0xFF}}};
         })},
    };
    for (const auto& [what, spec] : broken) {
        SCOPED_TRACE(what);
        markSong();
        EXPECT_FALSE(load(spec));
        expectEmptySong(0);
    }
}

TEST_F(ITModule, PatternRowsAreClamped) {
    ITFileSpec f;
    f.orders = {0, 1, 2};
    f.patterns = {{.rows = 0, .packed = Image(1, 0)},
                  {.rows = 300,
                   .packed = test::itPattern({{.row = 2, .channel = 5, .note = 60, .instrument = 1}}, 300)},
                  {.absent = true}};
    ASSERT_TRUE(load(f));
    // 0 rows become 1 and 300 become 256, the least and the most a native pattern can have. A
    // pattern marked absent gets the format's usual 64 empty rows.
    EXPECT_EQ(PatternRows[0], 1);
    EXPECT_EQ(PatternRows[1], 256);
    EXPECT_EQ(PatternRows[2], 64);
    EXPECT_EQ(NativeCell(PatternData[1], 2, 5)->Note, 49);
    // The one note, 60 or native 49, sits in channel 5 counted from 0, so the song needs 5 + 1
    // tracks.
    EXPECT_EQ(NumTracks, 6);
}

TEST_F(ITModule, EveryCorpusModuleLoadsOrIsRefusedCleanly) {
    checkCorpus("playback/it", ".it", ImportITModule, 0);
}

} // namespace
} // namespace qv2
