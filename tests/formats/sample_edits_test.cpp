// The sample editor's edits: cut, copy and paste over every sample and clip format, the clip checks, the
// stale selection, the loop clamp, and the bit and channel changes (convert or reinterpret).
#include <gtest/gtest.h>

#include "core/panel_rules.h"
#include "core/song_state.h"
#include "formats/samples/sample_edits.h"
#include "fuzz/fuzz_input.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::WaveBuffer;

// Exercises cutting, copying, pasting and format changes of a sample against the global song
// state. A typical test builds bank sample 7 with make, sets the selection globals with select,
// runs an edit, and compares the sample's bytes, header and selection with values worked out from
// the original ramp. The clipboard is a plain buffer, filled with a hand-made clip or with the
// result of a cut or copy. A Format holds bytes per sample and channels; their product, the bytes
// per frame, turns the frame positions of a selection into byte offsets.
struct Format {
    u8 bps, channels;
    u8 bpf() const { return static_cast<u8>(bps * channels); }
};
// The full cross of 8 or 16 bits with mono or stereo. The paste test runs clip format against
// sample format, so four entries make 16 pairs.
constexpr Format Formats[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};

std::string name(const Format& f) {
    return std::to_string(f.bps * 8) + (f.channels == 2 ? "-bit stereo" : "-bit mono");
}

// Bytes [from, to) of b.
Bytes part(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

// The selection, cursor and current sample are globals that outlive a test, so SetUp puts them
// back. The tests that loop over formats reuse one song, which is why make rewrites the whole loop
// as well as the data.
class SampleEdits : public test::SampleFileTest {
protected:
    // Names the slot (instrument 0, sample 7, native mode) and is built before SetUp runs. It
    // stays usable while make and the edits replace the slot's data.
    const SampleTarget bank = *SampleTarget::Of(0, 7, 0);

    void SetUp() override {
        test::SampleFileTest::SetUp();
        CurSample = 7;
        SmpCursor = SmpSelStart = SmpSelEnd = 0;
    }
    // Bank sample 7: `frames` frames of ramp bytes, looped forward over all of it.
    Bytes make(const Format& f, u32 frames) {
        // The longest sample built here is 200 bytes, below the 256 at which the ramp wraps, so no
        // byte value repeats and a piece that moved or went missing shows up in a comparison.
        const Bytes data = test::ramp(std::size_t{frames} * f.bpf());
        test::setBankSample(7, f.bps, f.channels, 22050, data);
        // setBankSample leaves the loop fields alone, so without these lines a loop lowered by one
        // pass would carry over into the next.
        SampleHeaders[7].LoopType = LoopForward;
        SampleHeaders[7].LoopStart = 0;
        SampleHeaders[7].LoopEnd = frames;
        return data;
    }
    // Stores the positions as given, without ordering or clamping them, so that tests can hand the
    // edits reversed or stale selections. Positions are frames, not bytes, and the end is
    // exclusive.
    static void select(u32 start, u32 end) {
        SmpSelStart = start;
        SmpSelEnd = end;
        SmpCursor = start;
    }
    // A clip of `frames` frames in format f whose every sample is $20 (8-bit, unsigned in the clip: $A0) or
    // $2020: a value every conversion keeps, so a pasted frame reads $20 in each byte in any format.
    static Bytes clip(const Format& f, u32 frames, u32 rate = 8000) {
        const Bytes data(std::size_t{frames} * f.bpf(), f.bps == 1 ? 0xA0 : 0x20);
        return test::waveClip(1, f.channels, rate, f.bpf(), static_cast<u16>(f.bps * 8), data,
                              static_cast<u32>(data.size()));
    }
    WaveBuffer clipboard;
};

TEST_F(SampleEdits, CutRemovesTheSelectionAndPutsItOnTheClipboard) {
    for (const Format& f : Formats) {
        const Bytes data = make(f, 10);
        // With the start at 6 and the end at 2 the call must return false before touching the
        // sample; the comparison below would show any change, since data was taken before this
        // call.
        select(6, 2); // a selection against the grain clamps to none: nothing is cut
        EXPECT_FALSE(CutSampleSelection(bank, clipboard)) << name(f);
        select(2, 5);
        ASSERT_TRUE(CutSampleSelection(bank, clipboard)) << name(f);
        const u32 bpf = f.bpf();
        // Frames 2 to 4 go and the two outer pieces close up: in 16-bit stereo, bytes 0 to 7 are
        // followed by bytes 20 to 39.
        EXPECT_EQ(test::bankData(7), test::cat({part(data, 0, 2 * bpf), part(data, 5 * bpf, 10 * bpf)}))
            << name(f);
        // The unary plus hands gtest a promoted copy of the field rather than a reference to it,
        // so that a u8 field is also compared and printed as a number and not as a character.
        EXPECT_EQ(+SampleHeaders[7].Frames, 7u);
        EXPECT_EQ(+SampleHeaders[7].LoopEnd, 7u) << "the loop end lowered to the frames";
        EXPECT_EQ(SmpSelStart, 2u);
        EXPECT_EQ(SmpSelEnd, 2u);
        EXPECT_EQ(SmpCursor, 2u);
        ASSERT_TRUE(clipboard.bytes);
        Bytes cut = part(data, 2 * bpf, 5 * bpf);
        // The song keeps 8-bit data signed while a WAV clip holds it unsigned, so flipping the top
        // bit turns one into the other. 16-bit data is the same in both.
        if (f.bps == 1)
            for (u8& b : cut) b ^= 0x80;
        // The clip's samples start after its 44-byte header.
        EXPECT_EQ(part(*clipboard.bytes, 44, clipboard.bytes->size()), cut) << name(f);
    }
}

TEST_F(SampleEdits, CuttingEverythingLeavesNoData) {
    make({2, 2}, 10);
    // A cut of the whole sample must leave a null data pointer and zero sizes, not an allocation
    // of no bytes.
    select(0, 10);
    ASSERT_TRUE(CutSampleSelection(bank, clipboard));
    EXPECT_EQ(SampleData[7].load(), nullptr);
    EXPECT_EQ(+SampleHeaders[7].Frames, 0u);
    EXPECT_EQ(+SampleHeaders[7].Size, 0u);
    EXPECT_EQ(+SampleHeaders[7].LoopStart, 0u);
}

TEST_F(SampleEdits, CopyTakesTheSelectionOrTheWholeSample) {
    const Bytes data = make({2, 1}, 10);
    // The selection is still 0 to 0 from SetUp. An empty selection means the whole sample for a
    // copy, whereas a paste takes it as an insertion point.
    SmpCursor = 8;
    Bytes whole = CopySampleSelection(bank);
    EXPECT_EQ(part(whole, 44, whole.size()), data) << "no selection: all of it, wherever the cursor";
    select(3, 4);
    Bytes one = CopySampleSelection(bank);
    // Frame 3 alone, at two bytes a frame, is bytes 6 and 7.
    EXPECT_EQ(part(one, 44, one.size()), part(data, 6, 8));
    // A sample without data gives an empty buffer, not a bare header.
    test::setBankSample(7, 1, 1, 8000, {});
    EXPECT_TRUE(CopySampleSelection(bank).empty());
}

TEST_F(SampleEdits, PasteConvertsTheClipInsertsItOverTheSelectionAndSelectsIt) {
    for (const Format& f : Formats) {
        for (const Format& c : Formats) {
            const Bytes data = make(f, 10);
            select(4, 6);
            clipboard.bytes = clip(c, 3);
            ASSERT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Inserted)
                << name(c) << " into " << name(f);
            const u32 bpf = f.bpf();
            // Ten frames lose two and gain three, which makes 11, and the new selection covers the
            // pasted frames 4 to 6. An 8-bit $20 has to widen to $2020 rather than $2000 to match
            // the expected bytes.
            EXPECT_EQ(test::bankData(7), test::cat({part(data, 0, 4 * bpf), Bytes(3 * bpf, 0x20),
                                                    part(data, 6 * bpf, 10 * bpf)}))
                << name(c) << " into " << name(f);
            EXPECT_EQ(+SampleHeaders[7].Frames, 11u);
            EXPECT_EQ(+SampleHeaders[7].BytesPerSample, f.bps);
            EXPECT_EQ(+SampleHeaders[7].Channels, f.channels);
            EXPECT_EQ(+SampleHeaders[7].Rate, 22050u) << "the clip's rate is ignored";
            EXPECT_EQ(SmpSelStart, 4u);
            EXPECT_EQ(SmpSelEnd, 7u);
        }
    }
}

TEST_F(SampleEdits, CopyThenPasteRoundTrips) {
    for (const Format& f : Formats) {
        const Bytes data = make(f, 10);
        select(1, 4);
        clipboard.setWave(CopySampleSelection(bank));
        // Seeds of the paste fuzz target: this clip into each sample format, with and without a selection.
        for (u8 selector = 0; selector < 16; ++selector)
            test::WriteFuzzSeed("fuzz_sample_paste",
                                "clip-" + std::to_string(f.bps * 10 + f.channels) + "-" +
                                    std::to_string(selector),
                                fuzz::SamplePasteInput(selector, *clipboard.bytes));
        // An empty selection at frame 10 replaces nothing, so the copied frames 1 to 3 land after
        // the original data. Going out through the clip's sign flip and back must restore each
        // byte.
        select(10, 10);
        ASSERT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Inserted);
        const u32 bpf = f.bpf();
        EXPECT_EQ(test::bankData(7), test::cat({data, part(data, bpf, 4 * bpf)})) << name(f);
    }
}

TEST_F(SampleEdits, AStaleSelectionIsClampedFirst) {
    const Bytes data = make({1, 1}, 10);
    // Both ends lie past the 10 frames, so they clamp to 10 and the paste becomes an append. The
    // cursor at 70 is pulled back to 10 too, while the selection end moves on to 12 over the new
    // frames.
    select(50, 90); // another sample's
    SmpCursor = 70;
    clipboard.bytes = clip({1, 1}, 2);
    ASSERT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Inserted);
    EXPECT_EQ(test::bankData(7), test::cat({data, Bytes(2, 0x20)})) << "appended at the end";
    EXPECT_EQ(SmpSelStart, 10u);
    EXPECT_EQ(SmpSelEnd, 12u);
    EXPECT_EQ(SmpCursor, 10u);
}

TEST_F(SampleEdits, AShortClipOverTheEndLowersTheLoop) {
    make({2, 1}, 100);
    SampleHeaders[7].LoopStart = 95;
    SampleHeaders[7].LoopEnd = 100;
    // Replacing the last 40 frames with 10 leaves 60 + 10 = 70. The loop of 95 to 100 then lies
    // wholly past the end, so both ends drop to 70 and the loop is empty.
    select(60, 100);
    clipboard.bytes = clip({2, 1}, 10);
    ASSERT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Inserted);
    EXPECT_EQ(+SampleHeaders[7].Frames, 70u);
    EXPECT_EQ(+SampleHeaders[7].LoopEnd, 70u);
    EXPECT_EQ(+SampleHeaders[7].LoopStart, 70u);
}

TEST_F(SampleEdits, AClipOfPartFramesIsCutToWholeFrames) {
    make({2, 2}, 4);
    select(0, 0);
    const Bytes data(15, 0x20); // three frames and three bytes
    // The header states the same 15 bytes that follow it, so the clip passes the length check. At
    // 4 bytes a frame only 12 are used; keeping the other three would shift the frames behind them
    // out of step.
    clipboard.bytes = test::waveClip(1, 2, 8000, 4, 16, data, 15);
    ASSERT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Inserted);
    EXPECT_EQ(+SampleHeaders[7].Frames, 7u);
    EXPECT_EQ(+SampleHeaders[7].Size, 28u);
    EXPECT_EQ(part(test::bankData(7), 12, 28), part(test::ramp(16), 0, 16)) << "the tail unshifted";
}

TEST_F(SampleEdits, PasteIntoAnEmptySampleTakesTheClipsFormatAndRate) {
    test::setBankSample(7, 1, 1, 8000, {});
    SampleHeaders[7].Volume = 0;
    clipboard.bytes = clip({2, 2}, 5, 32000);
    // Filled, unlike Inserted, means the sample takes over the clip's format and rate, as there is
    // no existing data to match.
    EXPECT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Filled);
    const TSampleHeader& h = SampleHeaders[7];
    EXPECT_EQ(+h.BytesPerSample, 2);
    EXPECT_EQ(+h.Channels, 2);
    EXPECT_EQ(+h.BytesPerFrame, 4);
    EXPECT_EQ(+h.Rate, 32000u);
    EXPECT_EQ(+h.Frames, 5u);
    EXPECT_EQ(+h.Volume, DefaultBankVolume) << "a filled header plays at unity";
    EXPECT_EQ(SmpSelStart, 0u);
    EXPECT_EQ(SmpSelEnd, 5u) << "native mode selects it all";

    ModuleMode = 1;
    CurInstrument = 3;
    CurSample = 2;
    // The mode argument 1 picks sample 2 of instrument 3 instead of a bank sample.
    const SampleTarget xm = *SampleTarget::Of(3, 2, 1);
    clipboard.bytes = clip({1, 1}, 6, 96000);
    EXPECT_EQ(PasteIntoSample(xm, clipboard), PasteResult::Filled);
    const TXMSampleHeader& x = XMSampleHeaders[3][2];
    // The XM rate has 16 bits, and 96000 cut to them would be 30464. Halving to 48000 fits, and
    // the relative note of 12, one octave up, makes up for it.
    EXPECT_EQ(+x.Rate, 48000u) << "halved, never the low 16 bits";
    EXPECT_EQ(+x.RelativeNote, 12);
    EXPECT_EQ(test::xmData(3, 2), Bytes(6, 0x20));
    EXPECT_EQ(+x.Volume, DefaultXMVolume);
    // Slot 2 was filled, so the instrument has to count slots 0 to 2.
    EXPECT_EQ(Instruments[3].SlotCount, 3);
    // The native paste left the end at 5, so it has to be reset here, not just left alone.
    EXPECT_EQ(SmpSelEnd, 0u) << "XM mode selects nothing";
}

TEST_F(SampleEdits, ARefusedClipOrMissingMemoryChangesNothing) {
    const Bytes data = make({2, 1}, 10);
    select(2, 4);
    const Bytes pcm(8, 0x20);
    // Each clip breaks one rule and is otherwise plausible: a wrong block align is 2 where 16-bit
    // stereo needs 4, the stated length is 10 with 8 bytes present, and the last clip stops one
    // byte short of the 44-byte header.
    const std::pair<const char*, Bytes> refused[] = {
        {"not RIFF", test::text("just some text that is long enough to be a header ......")},
        {"not PCM", test::waveClip(3, 1, 8000, 2, 16, pcm, 8)},
        {"24 bits", test::waveClip(1, 1, 8000, 3, 24, pcm, 6)},
        {"3 channels", test::waveClip(1, 3, 8000, 3, 8, pcm, 6)},
        {"block align 0", test::waveClip(1, 1, 8000, 0, 16, pcm, 8)},
        {"block align wrong", test::waveClip(1, 2, 8000, 2, 16, pcm, 8)},
        {"length past the bytes", test::waveClip(1, 1, 8000, 2, 16, pcm, 10)},
        {"header cut short", part(test::waveClip(1, 1, 8000, 2, 16, pcm, 8), 0, 43)},
    };
    for (const auto& [what, bytes] : refused) {
        prompter.shown.clear();
        clipboard.bytes = bytes;
        EXPECT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Nothing) << what;
        EXPECT_TRUE(showed(MsgInvalidFormat)) << what;
        EXPECT_EQ(test::bankData(7), data) << what;
        EXPECT_EQ(SmpSelEnd, 4u) << what;
    }

    // A result beyond what a sample may hold: "Out of memory!", nothing changed.
    prompter.shown.clear();
    // The header claims almost 4 GB while the data is still 20 bytes. Adding 400 bytes passes
    // 2^32, so the refusal must come from the sizes, before anything is copied.
    SampleHeaders[7].Size = 0xFFFFFF00u;
    SampleHeaders[7].Frames = 0x7FFFFF80u;
    select(0, 0);
    clipboard.bytes = clip({2, 1}, 200);
    EXPECT_EQ(PasteIntoSample(bank, clipboard), PasteResult::Nothing);
    EXPECT_TRUE(showed(MsgOutOfMemory));
    EXPECT_EQ(+SampleHeaders[7].Size, 0xFFFFFF00u);
    // bankData reads as many bytes as the header states, so the true size must be back before the
    // comparison.
    SampleHeaders[7].Size = 20;
    SampleHeaders[7].Frames = 10;
    EXPECT_EQ(test::bankData(7), data);
}

TEST_F(SampleEdits, FormatChangeConvertsOrReinterprets) {
    struct Case {
        SampleFormatChange change;
        // wide asks for 16 bits or for stereo, depending on the change; convert recomputes the
        // samples, and without it the same bytes are read in the new format.
        bool wide, convert;
        u8 bps, channels;
        u32 frames, size;
    };
    // From 8-bit stereo, 10 frames (20 bytes).
    const Case cases[] = {
        {SampleFormatChange::Bits, true, true, 2, 2, 10, 40},
        {SampleFormatChange::Bits, true, false, 2, 2, 5, 20},
        {SampleFormatChange::Channels, false, true, 1, 1, 10, 10},
        {SampleFormatChange::Channels, false, false, 1, 1, 20, 20},
    };
    for (const Case& c : cases) {
        const Bytes data = make({1, 2}, 10);
        ASSERT_TRUE(ChangeSampleFormat(bank, c.change, c.wide, c.convert));
        const TSampleHeader& h = SampleHeaders[7];
        EXPECT_EQ(+h.BytesPerSample, c.bps);
        EXPECT_EQ(+h.Channels, c.channels);
        EXPECT_EQ(+h.BytesPerFrame, c.bps * c.channels);
        EXPECT_EQ(+h.Frames, c.frames);
        EXPECT_EQ(+h.Size, c.size);
        // The loop end is capped but not rescaled: 5 frames lower it to 5, while 20 frames leave
        // it at 10.
        EXPECT_EQ(+h.LoopEnd, std::min(10u, c.frames)) << "lowered with the frames";
        if (!c.convert) {
            EXPECT_EQ(test::bankData(7), data) << "the same bytes";
        }
    }
}

TEST_F(SampleEdits, FormatChangeToWhatTheHeaderSaysOrOfAnEmptySample) {
    const Bytes data = make({2, 1}, 9);
    // A request for the current format returns false and must keep the same allocation, so the
    // pointer is compared and not just the contents.
    s8* before = SampleData[7].load();
    EXPECT_FALSE(ChangeSampleFormat(bank, SampleFormatChange::Bits, true, true));
    EXPECT_FALSE(ChangeSampleFormat(bank, SampleFormatChange::Channels, false, false));
    EXPECT_EQ(SampleData[7].load(), before) << "nothing detached";

    // Reinterpreted as stereo: 18 bytes hold 4 frames of 4 bytes, the rest goes.
    ASSERT_TRUE(ChangeSampleFormat(bank, SampleFormatChange::Channels, true, false));
    EXPECT_EQ(+SampleHeaders[7].Size, 16u);
    EXPECT_EQ(test::bankData(7), part(data, 0, 16));

    test::setBankSample(7, 1, 1, 8000, {});
    // With no data there is nothing to convert, yet the call succeeds and updates the header,
    // leaving the data pointer null.
    ASSERT_TRUE(ChangeSampleFormat(bank, SampleFormatChange::Bits, true, true));
    EXPECT_EQ(+SampleHeaders[7].BytesPerFrame, 2);
    EXPECT_EQ(SampleData[7].load(), nullptr);
}

} // namespace
} // namespace qv2
