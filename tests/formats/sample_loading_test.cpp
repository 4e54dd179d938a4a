// Loading and saving through the sample-format registry: extensions, raw data, the note in the file name,
// the instrument slot, and the cursor and status text on every way out.
#include <cerrno>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config_state.h"
#include "core/system_reasons.h"
#include "formats/samples/sample_loading.h"
#include "formats/samples/sample_registry.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::cat;
using test::chunk;

// Loads and saves real files in a temporary folder through the format registry and checks what
// reaches the song. LoadSample takes the file, the instrument, the sample, the mode (1 for XM)
// and, last, a byte limit that is 0 for a normal load and nonzero for a preview. A test writes a
// file with put, loads it, then looks at the header, data, name, tuning and instrument slots, or
// at the recorded messages and hook calls. Failed loads matter as much as good ones, since they
// must leave the sample and instrument as they were.
class SampleLoading : public test::SampleFileTest {
protected:
    void SetUp() override {
        test::SampleFileTest::SetUp();
        InitSampleFormats();
    }
    // An 8-bit mono WAV at 22050 Hz around data. The file's bytes are unsigned, so $80 and $81
    // load as 0 and 1.
    Bytes wave8(const Bytes& data) const {
        return test::riffWave(cat({test::waveFmt(1, 1, 22050, 1, 8), chunk("data", data)}));
    }
};

TEST(NoteFromFileName, TheNoteAfterALetterAndASeparator) {
    // This test has no fixture to set up a song, so it does that itself.
    InitSongModel();
    struct Case {
        const char* name;
        int note; // 0: none
    };
    // Notes count twelve to the octave from C0 = 1, so C4 is 49 and C#4 is 50. In the third name
    // the # after the octave still raises F4 from 54 to 55. A bare C4 has no letter and separator
    // before it, Sound2 ends in a digit, and B9 would be 120.
    const Case cases[] = {
        {"/x/Kick C#4.wav", 50}, {"bass_A2.wav", 34},  {"Lead F4 #2.wav", 55},
        {"C4.wav", 0},           {"Sound2 C4.wav", 0}, {"x_B9.wav", 0},
        {"pad-g3.wav", 44},      {"E#4 x.wav", 0},     {"a", 0},
        {"loop.wav", 0},         {"hit D-1.wav", 0},
    };
    for (const Case& c : cases) {
        const std::optional<u8> note = NoteFromFileName(c.name);
        EXPECT_EQ(note.value_or(0), c.note) << c.name;
    }
}

TEST_F(SampleLoading, TuningComesFromTheNameOnlyWithDetectionOn) {
    const std::string file = put("Kick C#4.wav", wave8(Bytes(4)));
    SampleHeaders[0].BaseNote = 10;
    Options[OptSampleNoteDetection] = 0;
    ASSERT_TRUE(LoadSample(file, 0, 0, 0, 0, 0));
    // With detection off the old 10 is not kept: a load resets the base note to 49, which is C4.
    EXPECT_EQ(SampleHeaders[0].BaseNote, 49);
    Options[OptSampleNoteDetection] = 1;
    ASSERT_TRUE(LoadSample(file, 0, 0, 0, 0, 0));
    EXPECT_EQ(SampleHeaders[0].BaseNote, 50);
    ASSERT_TRUE(LoadSample(file, 3, 2, 1, 0, 0));
    // The XM tuning runs the other way: one semitone above C4 in the name gives a relative note of
    // -1.
    EXPECT_EQ(XMSampleHeaders[3][2].RelativeNote, -1);

    // A failed load keeps the old tuning.
    SampleHeaders[1].BaseNote = 61;
    EXPECT_FALSE(LoadSample(put("Bad C#4.wav", Bytes(3)), 0, 1, 0, 0, 0));
    EXPECT_EQ(SampleHeaders[1].BaseNote, 61);
}

TEST_F(SampleLoading, ExtensionsMatchInUpperCaseOtherwiseRawData) {
    const Bytes file = wave8(Bytes({0x80, 0x81}));
    for (const char* name : {"LOOP.WAV", "loop.wav", "Loop.WAV"}) {
        ASSERT_TRUE(LoadSample(put(name, file), 0, 0, 0, 0, 0)) << name;
        EXPECT_EQ(test::bankData(0), Bytes({0, 1})) << name;
    }
    // The extension is compared whole, so .wave does not match .wav, and the file is taken byte
    // for byte.
    ASSERT_TRUE(LoadSample(put("loop.wave", file), 0, 0, 0, 0, 0));
    EXPECT_EQ(test::bankData(0), file) << "read as raw data, header included";
    EXPECT_EQ(SampleNames[0].str(), "Loop.wave");
}

TEST_F(SampleLoading, RawDataKeepsTheTargetsFormat) {
    const std::string small = put("small.raw", Bytes(100000, 1));
    const std::string large = put("large.raw", Bytes(300000, 2));
    // The limit of 262144 bytes is above this file's size and cuts the next one, which has 300000.
    ASSERT_TRUE(LoadSample(small, 0, 0, 0, 0, 262144));
    EXPECT_EQ(+SampleHeaders[0].Size, 100000u);
    ASSERT_TRUE(LoadSample(large, 0, 0, 0, 0, 262144));
    EXPECT_EQ(+SampleHeaders[0].Size, 262144u);
    EXPECT_TRUE(SampleNames[0].empty()) << "a preview takes no name";

    test::setBankSample(1, 2, 2, 32000, Bytes(4));
    SampleHeaders[1].Volume = 0;
    SampleHeaders[1].LoopType = LoopForward;
    SampleHeaders[1].LoopEnd = 1;
    // Raw data has no header, so rate and frame size stay as they were: 100000 bytes at 4 a frame
    // are 25000 frames. The old loop is dropped and the zero volume is raised to 32768.
    ASSERT_TRUE(LoadSample(small, 0, 1, 0, 0, 0));
    const TSampleHeader& h = SampleHeaders[1];
    EXPECT_EQ(+h.Rate, 32000u);
    EXPECT_EQ(h.BytesPerFrame, 4);
    EXPECT_EQ(+h.Frames, 25000u);
    EXPECT_EQ(+h.Volume, 32768);
    EXPECT_EQ(h.LoopType, LoopNone);
    EXPECT_EQ(SampleNames[1].str(), "Small.raw");

    ASSERT_TRUE(LoadSample(small, 7, 0, 1, 0, 0));
    EXPECT_EQ(XMSampleHeaders[7][0].Rate, 8363) << "a cleared XM sample";
    EXPECT_EQ(XMSampleHeaders[7][0].Volume, 64);

    prompter.shown.clear();
    // A file that cannot be opened reports one read error and leaves the earlier 100000 bytes in
    // place.
    EXPECT_FALSE(LoadSample(path("missing.raw"), 0, 1, 0, 0, 0));
    EXPECT_EQ(messages(), std::vector<std::string>{Msg[MsgReadError]});
    EXPECT_EQ(+SampleHeaders[1].Size, 100000u);
}

TEST_F(SampleLoading, AppendsASlotToTheNativeInstrumentOnlyForALoadedSample) {
    Instruments[3].SlotCount = 2;
    ASSERT_TRUE(LoadSample(put("ok.wav", wave8(Bytes(2))), 3, 5, 0, 0, 0));
    EXPECT_EQ(Instruments[3].SlotCount, 3);
    // Two slots were in use, so the new one has index 2. InstrumentUsed is indexed from 0 for
    // instrument 1, so instrument 3 is entry 2.
    EXPECT_EQ(InstrumentSlots[3][2].Sample, 5);
    EXPECT_EQ(InstrumentUsed[2], 1);
    // A file that does not load, a raw file that cannot be opened: the instrument stays as it was.
    for (const std::string& bad : {put("bad.wav", Bytes(2)), path("missing.raw")}) {
        SCOPED_TRACE(bad);
        Instruments[6].SlotCount = 1;
        InstrumentUsed[5] = 0;
        EXPECT_FALSE(LoadSample(bad, 6, 5, 0, 0, 0));
        EXPECT_EQ(Instruments[6].SlotCount, 1);
        EXPECT_EQ(InstrumentUsed[5], 0);
    }
    // 64 slots is full: the sample still loads, but no slot is added.
    Instruments[4].SlotCount = 64;
    ASSERT_TRUE(LoadSample(put("ok.wav", wave8(Bytes(2))), 4, 5, 0, 0, 0));
    EXPECT_EQ(Instruments[4].SlotCount, 64);
    Instruments[5].SlotCount = 1;
    ASSERT_TRUE(LoadSample(put("ok.wav", wave8(Bytes(2))), 5, 5, 0, 0, 262144));
    EXPECT_EQ(Instruments[5].SlotCount, 1) << "not for a preview";
}

TEST_F(SampleLoading, CursorStatusAndWindowsOnEveryWayOut) {
    hooks.clear();
    EXPECT_FALSE(LoadSample(put("bad.qvs", Bytes(2)), 0, 0, 0, 0, 0));
    // A failed load must undo the busy cursor and the status text before it reports the sample
    // number, and the text shows the file name without its folder.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"busy(1)", "setStatusText(Reading bad.qvs...)",
                                                     "clearStatusText", "busy(0)", "sampleNumberChanged"}));
    hooks.clear();
    ASSERT_TRUE(LoadSample(put("x.wav", wave8(Bytes(2))), 2, 0, 1, 0, 262144));
    EXPECT_TRUE(hooks.calls.empty()) << "a preview is quiet";
    hooks.clear();
    ASSERT_TRUE(LoadSample(put("x.wav", wave8(Bytes(2))), 2, 0, 1, 0, 0));
    EXPECT_TRUE(hooks.called("xmSampleNumberChanged"));
    EXPECT_FALSE(LoadSample(put("x.wav", wave8(Bytes(2))), 200, 0, 1, 0, 0)) << "no XM instrument 200";
}

TEST_F(SampleLoading, SavesByExtensionAndRefusesUnknownOnes) {
    test::setBankSample(0, 1, 1, 8000, Bytes({1, 2}));
    hooks.clear();
    ASSERT_TRUE(SaveSample(path("a.WAV"), 0, 0, 0, 0));
    // Saving does not change the sample, so no sample number hook follows here.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"busy(1)", "setStatusText(Saving as a.WAV...)",
                                                     "clearStatusText", "busy(0)"}));
    // The 44-byte header and two data bytes.
    EXPECT_EQ(test::readFile(folder / "a.WAV").size(), 46u);
    // The extension is refused before a file is created.
    EXPECT_FALSE(SaveSample(path("song.mp3"), 0, 0, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(folder / "song.mp3"));
    EXPECT_EQ(messages().back(), Msg[MsgInvalidFormat]);

    // An extension that registers a lower-case extension is never matched.
    TSampleFormat lower = MakeFormatEntry(".mp3", "Lower");
    lower.Second.Save = [](const char*, u8, u8, u8, s32) { return s32{0}; };
    ASSERT_TRUE(AddSampleFormat(lower));
    EXPECT_FALSE(SaveSample(path("song.mp3"), 0, 0, 0, 0));
}

TEST_F(SampleLoading, AFailedSaveLeavesWhatWasThereAndNoTemporaryFile) {
    // A folder in the file's place cannot be replaced.
    std::filesystem::create_directory(folder / "keep.wav");
    // The file inside keeps the folder from being empty, and reading it back later shows that the
    // failed save did not touch it.
    test::writeFile(folder / "keep.wav" / "inside", Bytes({1}));
    test::setBankSample(0, 1, 1, 8000, Bytes({1, 2}));
    EXPECT_FALSE(SaveSample(path("keep.wav"), 0, 0, 0, 0));
    EXPECT_EQ(messages().back(), MessageWithReason(Msg[MsgWriteError], SystemReasonText(EISDIR)));
    EXPECT_EQ(test::readFile(folder / "keep.wav" / "inside"), Bytes({1}));
    // keep.wav must be the one entry left, so a temporary file of the save would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace qv2
