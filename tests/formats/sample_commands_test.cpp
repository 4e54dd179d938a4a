// The instrument and sample page commands: loads with preview, saves, copy and paste, new and delete.
#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "engine/render_state.h"
#include "engine/voices.h"
#include "formats/samples/sample_commands.h"
#include "formats/samples/sample_headers.h"
#include "formats/samples/sample_registry.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::cat;
using test::chunk;

using test::WaveBuffer;

// Runs the sample and instrument page commands against the global bank and XM arrays, with a
// scripted prompter in place of the dialogs. A test queues file lists, texts or answers before it
// calls a command, because the command asks for them while it runs. CurSample, CurInstrument and
// ModuleMode choose the target. The results are read back from the global arrays, from the
// prompter's record of what was shown, and from the hooks. WAV files come from wave() and
// clipboard contents from image() or a copy command.
class SampleCommands : public test::SampleFileTest {
protected:
    void SetUp() override {
        test::SampleFileTest::SetUp();
        InitSampleFormats();
        // The preview tests read entry 0 as the note just pushed, and 0 as no note, so nothing may
        // be left over from an earlier test.
        for (auto& e : LiveNoteQueue) e.store(0);
    }
    void TearDown() override {
        SoundEnabled.store(0);
        PlayState.store(PlayStopped);
        test::SampleFileTest::TearDown();
    }
    // Writes a mono 8-bit PCM file into the test folder and returns its path.
    std::string wave(const std::string& name, const Bytes& data, u32 rate = 22050) const {
        return put(name, test::riffWave(cat({test::waveFmt(1, 1, rate, 1, 8), chunk("data", data)})));
    }
    // The length is stated apart from the data, so a test can build a header that promises more
    // bytes than follow.
    static Bytes image(u16 tag, u16 channels, u32 rate, u16 align, u16 bits, const Bytes& data, u32 length) {
        return test::waveClip(tag, channels, rate, align, bits, data, length);
    }
};

TEST_F(SampleCommands, MenuLoadReplacesInTurnAnInstrumentLoadFillsEmptyNumbers) {
    // 8-bit WAV data is unsigned: $81 is stored as 1.
    const std::string a = wave("a.wav", Bytes(10, 0x81)), b = wave("b.wav", Bytes(10, 0x82)),
                      c = wave("c.wav", Bytes(10, 0x83));
    for (int n : {10, 11, 12}) test::setBankSample(n, 1, 1, 8000, Bytes(4, 9));
    CurSample = 10;
    prompter.fileLists.push_back(std::vector<std::string>{a, b, c});
    // Argument 0 is the load from the menu. It starts at CurSample and overwrites 10, 11 and 12
    // although they hold data.
    LoadSamplesCommand(0);
    EXPECT_EQ(test::bankData(10), Bytes(10, 1));
    EXPECT_EQ(test::bankData(12), Bytes(10, 3));
    EXPECT_EQ(SampleFilePaths[11].str(), b);
    EXPECT_EQ(LastSampleFolder.str(), folder.path().string());
    ASSERT_EQ(prompter.choices.size(), 1u);
    EXPECT_EQ(prompter.choices[0].filterIndex, SampleFormatCount + 1);
    EXPECT_EQ(prompter.choices[0].title, "Load a sample");

    // InstrumentUsed counts from 0 and instrument numbers from 1, so entry 4 belongs to instrument
    // 5.
    InstrumentUsed[4] = 1;
    CurInstrument = 5;
    prompter.fileLists.push_back(std::vector<std::string>{a, b, c});
    // With an instrument number the files go to empty bank numbers instead, here 13 to 15, and
    // each one adds a slot to that instrument.
    LoadSamplesCommand(5);
    EXPECT_EQ(test::bankData(13), Bytes(10, 1)) << "10..12 hold data";
    EXPECT_EQ(test::bankData(15), Bytes(10, 3));
    EXPECT_EQ(test::bankData(10), Bytes(10, 1));
    EXPECT_EQ(Instruments[5].SlotCount, 3);
}

TEST_F(SampleCommands, TheAutomaticInstrumentIsMadeAndNamed) {
    Options[OptAutoInstrument] = 1;
    // With instrument 1 taken, the automatic one must be 2. Its first slot points to bank sample
    // 3, and it takes over that sample's name.
    InstrumentUsed[0] = 1;
    CurSample = 3;
    prompter.fileLists.push_back(std::vector<std::string>{wave("kick.wav", Bytes(8, 1))});
    LoadSamplesCommand(0);
    EXPECT_EQ(InstrumentUsed[1], 1);
    EXPECT_EQ(InstrumentNames[2].str(), SampleNames[3].str());
    EXPECT_EQ(Instruments[2].SlotCount, 1);
    EXPECT_EQ(InstrumentSlots[2][0].Sample, 3);
    Options[OptAutoInstrument] = 0;
}

TEST_F(SampleCommands, CancellingAfterTwoPreviewsLeavesTheSampleAsItWas) {
    SoundEnabled.store(1);
    test::setBankSample(7, 1, 1, 8000, Bytes(6, 5));
    // An unusual volume, so that a header rebuilt from defaults instead of restored would fail the
    // comparison below.
    SampleHeaders[7].Volume = 1234;
    const TSampleHeader before = SampleHeaders[7];
    // The address is kept as well as the contents: cancelling must put back the same block, not a
    // copy of it.
    s8* const data = SampleData[7].load();
    CurSample = 7;
    CursorTrack = 4;
    // The dialog reports two files as selected before it is cancelled. The second preview must not
    // mistake the first one's data for the original, or cancelling would restore the wrong sample.
    prompter.selections.push_back({wave("p1.wav", Bytes(100, 1)), wave("p2.wav", Bytes(50, 2))});
    prompter.fileLists.push_back(std::nullopt);
    LoadSamplesCommand(0);
    EXPECT_EQ(SampleData[7].load(), data);
    EXPECT_EQ(std::memcmp(&SampleHeaders[7], &before, sizeof before), 0);
    EXPECT_EQ(test::bankData(7), Bytes(6, 5));
    EXPECT_EQ(SampleData[PreviewSample].load(), nullptr);
    const TLiveNote note = UnpackLiveNote(LiveNoteQueue[0].load());
    EXPECT_EQ(note.Track, 4);
    EXPECT_EQ(note.Note, PreviewNote);
    EXPECT_EQ(note.Instrument, 0);
    EXPECT_TRUE(hooks.called("sampleEditorReset"));
}

TEST_F(SampleCommands, ThePreviewHeaderInXMModeAndNoNoteWhilePlaying) {
    ModuleMode = 1;
    SoundEnabled.store(1);
    CurInstrument = 2;
    CurSample = 1;
    XMSampleHeaders[2][1].Volume = 40;
    XMSampleHeaders[2][1].Panning = 100;
    PlayState.store(PlaySong);
    Options[OptNoPreviewDuringPlayback] = 1;
    s8* kept = nullptr;
    // 96000 is above the 16-bit range of an XM rate, so it is halved to 48000 and the base note
    // drops by 12 to keep the pitch. The preview header is in bank units: slot volume 40 becomes
    // 40 * 512 = 20480, and panning 100, counted from a centre of 128, becomes -28.
    PreviewSampleFile(wave("x.wav", Bytes(30, 3), 96000), kept);
    const TSampleHeader& p = SampleHeaders[PreviewSample];
    EXPECT_EQ(+p.Size, 30u);
    EXPECT_EQ(+p.Rate, 48000u);
    EXPECT_EQ(+p.BaseNote, 49 - 12) << "the halved rate is an octave up";
    EXPECT_EQ(+p.Volume, 40 * 512) << "the slot's volume";
    EXPECT_EQ(+p.Panning, 100 - 128);
    EXPECT_EQ(SampleData[PreviewSample].load(), XMSampleData[2][1].load());
    EXPECT_EQ(LiveNoteQueue[0].load(), 0u) << "option 13 while playing";
    Options[OptNoPreviewDuringPlayback] = 0;
    // The preview entry shares the slot's data block. Clearing it leaves the slot as the single
    // holder before the fixture cleans up.
    SampleData[PreviewSample].store(nullptr);
}

TEST_F(SampleCommands, CopyThenPasteGivesTheSameBytes) {
    const Bytes bytes = test::ramp(200, 3);
    test::setBankSample(1, 1, 1, 22050, bytes);
    CurSample = 1;
    WaveBuffer clip;
    CopySampleCommand(clip);
    ASSERT_TRUE(clip.bytes);
    // A 44-byte WAV header and the 200 data bytes.
    EXPECT_EQ(clip.bytes->size(), 244u);
    CurSample = 2;
    // Set before the paste to show which fields survive it: the volume stays, while the loop,
    // which referred to the old data, is cleared.
    SampleHeaders[2].Volume = 777;
    SampleHeaders[2].LoopType = 1;
    SampleHeaders[2].LoopEnd = 5;
    ASSERT_TRUE(PasteSampleCommand(clip));
    EXPECT_EQ(test::bankData(2), bytes);
    EXPECT_EQ(+SampleHeaders[2].Rate, 22050u);
    EXPECT_EQ(+SampleHeaders[2].Frames, 200u);
    EXPECT_EQ(+SampleHeaders[2].Volume, 777) << "kept";
    EXPECT_EQ(+SampleHeaders[2].LoopEnd, 0u) << "loops cleared";
    EXPECT_TRUE(prompter.shown.empty()) << "no question over an empty sample";

    prompter.answers.push_back(MsgAnswer::No);
    CurSample = 1;
    // A valid stereo 16-bit clip, so the refusal can come from nothing but the No. Sample 1 holds
    // data, which is why the question is asked here and not above.
    clip.bytes = image(1, 2, 8000, 4, 16, Bytes(8, 1), 8);
    EXPECT_FALSE(PasteSampleCommand(clip));
    EXPECT_TRUE(showed(22));
    EXPECT_EQ(test::bankData(1), bytes);
}

TEST_F(SampleCommands, MalformedClipboardDataIsRefused) {
    const Bytes data(8, 1);
    // Each case spoils one thing. 43 bytes is one short of the header. Block align must be
    // channels times bytes per sample, so stereo 16-bit needs 4 and 2 is refused. The 3-channel
    // and 24-bit cases have a matching align of 3, so that their refusal comes from the format
    // itself.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"short", Bytes(43, 0)},
        {"not RIFF",
         [&] {
             Bytes b = image(1, 1, 8000, 1, 8, data, 8);
             b[0] = 'X';
             return b;
         }()},
        {"not WAVE",
         [&] {
             Bytes b = image(1, 1, 8000, 1, 8, data, 8);
             b[8] = 'X';
             return b;
         }()},
        {"no data tag",
         [&] {
             Bytes b = image(1, 1, 8000, 1, 8, data, 8);
             b[36] = 'X';
             return b;
         }()},
        {"not PCM", image(3, 1, 8000, 1, 8, data, 8)},
        {"3 channels", image(1, 3, 8000, 3, 8, data, 8)},
        {"24 bits", image(1, 1, 8000, 3, 24, data, 8)},
        {"block align 0", image(1, 1, 8000, 0, 8, data, 8)},
        {"block align wrong", image(1, 2, 8000, 2, 16, data, 8)},
        {"length past the bytes", image(1, 1, 8000, 1, 8, data, 9)},
    };
    WaveBuffer clip;
    CurSample = 4;
    for (const auto& c : cases) {
        // Without this, a message from an earlier case would satisfy the check for this one.
        prompter.shown.clear();
        clip.bytes = c.bytes;
        EXPECT_FALSE(PasteSampleCommand(clip)) << c.what;
        EXPECT_TRUE(showed(MsgInvalidFormat)) << c.what;
        EXPECT_EQ(SampleData[4].load(), nullptr) << c.what;
        EXPECT_EQ(+SampleHeaders[4].Size, 0u) << c.what;
    }
}

// Slots count from 0, so filling slot 3 needs a count of 4. The 16 bytes are 4 frames of 4 bytes.
// The halved rate is made good by a relative note of +12, where the bank header lowers its base
// note instead.
TEST_F(SampleCommands, PastingIntoXMSlotThreeRaisesTheSampleCount) {
    ModuleMode = 1;
    CurInstrument = 6;
    CurSample = 3;
    Instruments[6].SlotCount = 2;
    WaveBuffer clip;
    clip.bytes = image(1, 2, 96000, 4, 16, test::ramp(16), 16);
    ASSERT_TRUE(PasteSampleCommand(clip));
    EXPECT_EQ(Instruments[6].SlotCount, 4);
    EXPECT_EQ(InstrumentUsed[5], 1);
    EXPECT_GE(NumInstruments, 6);
    EXPECT_EQ(+XMSampleHeaders[6][3].Rate, 48000);
    EXPECT_EQ(+XMSampleHeaders[6][3].RelativeNote, 12);
    EXPECT_EQ(+XMSampleHeaders[6][3].Frames, 4u);
    EXPECT_EQ(test::xmData(6, 3), test::ramp(16));
}

TEST_F(SampleCommands, SavingStoresThePathOnlyWhenTheFileWasWritten) {
    test::setBankSample(5, 1, 1, 8000, Bytes(8, 1));
    SampleNames[5].assign("kick");
    CurSample = 5;
    // The text has no extension. The command adds one, and the stored path is the completed one.
    prompter.texts.push_back(path("kick"));
    SaveSampleCommand();
    EXPECT_EQ(prompter.choices.back().name, "kick.qvs");
    EXPECT_EQ(SampleFilePaths[5].str(), path("kick.qvs"));
    EXPECT_TRUE(std::filesystem::exists(path("kick.qvs")));

    // The folder doesn't exist, so the write fails after the name was chosen.
    prompter.texts.push_back(path("nowhere/x.wav"));
    SaveSampleCommand();
    EXPECT_EQ(prompter.choices.back().name, path("kick.qvs")) << "the stored path";
    EXPECT_EQ(SampleFilePaths[5].str(), path("kick.qvs")) << "a failed save keeps the old path";
}

TEST_F(SampleCommands, NewInstrumentNamesTheFirstUnusedOne) {
    InstrumentUsed[0] = 1;
    NewInstrumentCommand();
    EXPECT_EQ(CurInstrument, 2);
    EXPECT_EQ(InstrumentNames[2].str(), "New instrument");
    EXPECT_TRUE(hooks.called("instrumentNumberChanged"));
    ModuleMode = 1;
    // All 128 XM numbers are now taken, so the command must change nothing. Bank mode goes
    // further, and its next free number is 129.
    for (int i = 0; i < 128; ++i) InstrumentUsed[i] = 1;
    NewInstrumentCommand();
    EXPECT_EQ(CurInstrument, 2) << "XM mode stops at 128";
    ModuleMode = 0;
    Language = 0;
    NewInstrumentCommand();
    EXPECT_EQ(InstrumentNames[129].str(), "Nouvel instrument");
}

TEST_F(SampleCommands, InstrumentLoadMayDeleteOnlyTheMappedSlotsSamples) {
    test::setBankSample(20, 1, 1, 8000, Bytes(4, 1));
    test::setBankSample(21, 1, 1, 8000, Bytes(4, 2));
    InstrumentUsed[2] = 1;
    CurInstrument = 3;
    Instruments[3].SlotCount = 2;
    InstrumentSlots[3][0].Sample = 20;
    InstrumentSlots[3][1].Sample = 21;
    // The samples to delete are found through the note map, not the slot list. Slot 0 is mapped to
    // no note, so sample 20 stays even after a Yes.
    for (u8& n : Instruments[3].NoteMap) n = 1; // only slot 1 is mapped
    // The file is missing, so the load fails. The deletion the user agreed to still happens, and
    // LoadingInstrument must be back at 0 afterwards.
    prompter.texts.push_back(path("missing.txt"));
    prompter.answers.push_back(MsgAnswer::Yes);
    LoadInstrumentCommand(false);
    EXPECT_TRUE(showed(MsgDeleteLinkedSamples));
    EXPECT_NE(SampleData[20].load(), nullptr);
    EXPECT_EQ(SampleData[21].load(), nullptr);
    EXPECT_EQ(LoadingInstrument.load(), 0);
    EXPECT_EQ(prompter.choices.back().filterIndex, 3);
}

TEST_F(SampleCommands, DeleteAsksFirst) {
    test::setBankSample(9, 1, 1, 8000, Bytes(4, 1));
    CurSample = 9;
    prompter.answers.push_back(MsgAnswer::No);
    DeleteSampleCommand();
    EXPECT_NE(SampleData[9].load(), nullptr);
    EXPECT_EQ(prompter.shown.back().text, "Do you want to erase this sample?");
    prompter.answers.push_back(MsgAnswer::Yes);
    DeleteSampleCommand();
    EXPECT_EQ(SampleData[9].load(), nullptr);
}

u32 seenArgs[9];
// Takes the place of a processing routine and records its arguments in order: 5 and 6 are the
// range, 7 the bytes per sample, 8 the channels. The data pointer is stored as 0. The command
// reports success even though this returns 0.
u32 recordArgs(u32 tag, u32 ins, u32 smp, s8*, u32 size, u32 a, u32 b, u32 bps, u32 ch) {
    const u32 args[9] = {tag, ins, smp, 0, size, a, b, bps, ch};
    std::copy(args, args + 9, seenArgs);
    return 0;
}

TEST_F(SampleCommands, ProcessingUsesTheSelectionOrTheWholeSample) {
    // 40 bytes of 16-bit stereo are 10 frames. The range is passed in frames, so without a
    // selection it runs from 0 to 10.
    test::setBankSample(2, 2, 2, 8000, Bytes(40, 0));
    CurSample = 2;
    EXPECT_TRUE(ProcessSampleCommand(recordArgs, 5));
    EXPECT_EQ(seenArgs[5], 0u);
    EXPECT_EQ(seenArgs[6], 10u);
    EXPECT_EQ(seenArgs[8], 2u);
    SmpSelStart = 2;
    SmpSelEnd = 6;
    EXPECT_TRUE(ProcessSampleCommand(recordArgs, 0));
    EXPECT_EQ(seenArgs[5], 2u);
    EXPECT_EQ(seenArgs[6], 6u);
    // Equal start and end mean that nothing is selected.
    SmpSelStart = SmpSelEnd = 0;
    CurSample = 3;
    EXPECT_FALSE(ProcessSampleCommand(recordArgs, 0)) << "no data";
}

} // namespace
} // namespace qv2
