// WAV samples: what a load takes from the chunks, in any order and cut short; what it refuses, leaving the
// sample as it was; wide data narrowed; and the file a save writes.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/samples/sample_files.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::cat;
using test::chunk;
using test::le;
using test::text;

// Builds WAV files chunk by chunk in memory, loads them from disk and checks the sample header,
// name and data that result. The chunk helpers only assemble bytes, so a test can reorder, cut or
// falsify them before riffWave wraps them. The fixture's load writes s.wav and returns the
// loader's code, 0 for success, after which the tests read the global sample tables at the same
// slot. Saving is checked the other way, against the bytes of the written file.
Bytes smpl(u32 loops, u32 start, u32 end) {
    Bytes b(28, 0);
    // The loop count stands at byte 28 of the chunk's data; the next four bytes give the size of
    // further sampler data, here none.
    test::putLE(b, loops, 4);
    test::putLE(b, 0, 4);
    // One record is written for any count above 0; its end is the last frame played, not the one
    // after it.
    if (loops > 0) b = cat({b, le(0, 4), le(0, 4), le(start, 4), le(end, 4), le(0, 4), le(0, 4)});
    return chunk("smpl", b);
}

Bytes infoName(std::string_view name) {
    Bytes nameZ = text(name);
    nameZ.push_back(0);
    // IART comes before INAM and has seven characters, so finding the name means stepping over an
    // odd-sized entry and its pad byte.
    return chunk("LIST", cat({text("INFO"), chunk("IART", text("Someone")), chunk("INAM", nameZ)}));
}

class WavFile : public test::SampleFileTest {
protected:
    s32 load(const Bytes& file, int slot = 0, s32 maxBytes = 0) {
        return LoadWaveSample(put("s.wav", file).c_str(), 0, static_cast<u8>(slot), 0, 0, maxBytes);
    }
};

TEST_F(WavFile, StereoWithNameAndLoopLoadsAndSavesWithoutThem) {
    const Bytes data = test::ramp(16000, 3);
    const Bytes file = test::riffWave(
        cat({test::waveFmt(1, 2, 48000, 4, 16), infoName("Pad"), smpl(1, 1000, 1999), chunk("data", data)}));
    ASSERT_EQ(load(file, 4), 0);
    const TSampleHeader& h = SampleHeaders[4];
    EXPECT_EQ(+h.Rate, 48000u);
    EXPECT_EQ(h.BytesPerSample, 2);
    EXPECT_EQ(h.Channels, 2);
    EXPECT_EQ(h.BytesPerFrame, 4);
    EXPECT_EQ(+h.Frames, 4000u);
    EXPECT_EQ(h.LoopType, LoopForward);
    EXPECT_EQ(+h.LoopStart, 1000u);
    // The file's loop end 1999 is inclusive, while LoopEnd is one past the last frame: 2000.
    EXPECT_EQ(+h.LoopEnd, 2000u);
    EXPECT_EQ(+h.Volume, 32768);
    EXPECT_EQ(SampleNames[4].str(), "Pad");
    EXPECT_EQ(test::bankData(4), data);

    const std::string out = path("out.wav");
    ASSERT_EQ(SaveWaveSample(out.c_str(), 0, 4, 0, 0), 0);
    const Bytes saved = test::readFile(out);
    EXPECT_EQ(saved, cat({test::riffWave(cat({test::waveFmt(1, 2, 48000, 4, 16), chunk("data", data)}))}));
}

TEST_F(WavFile, EightBitDataIsUnsignedInTheFile) {
    ASSERT_EQ(load(test::riffWave(
                  cat({test::waveFmt(1, 1, 8000, 1, 8), chunk("data", Bytes({0x80, 0xFF, 0x00}))}))),
              0);
    // Flipping the top bit turns unsigned into signed: 0x80 becomes 0, 0xFF becomes 127 and 0x00
    // becomes -128. Saving flips it back.
    EXPECT_EQ(test::bankData(0), Bytes({0x00, 0x7F, 0x80}));
    const std::string out = path("out.wav");
    ASSERT_EQ(SaveWaveSample(out.c_str(), 0, 0, 0, 0), 0);
    const Bytes saved = test::readFile(out);
    // The data begins after 44 bytes: 12 of RIFF header, 24 of fmt chunk and 8 of data chunk
    // header.
    EXPECT_EQ(Bytes(saved.begin() + 44, saved.end()), Bytes({0x80, 0xFF, 0x00}));
}

TEST_F(WavFile, ChunksInAnyOrderOddSizesAndCutData) {
    struct Case {
        const char* what;
        Bytes chunks;
        Bytes expected;
        u8 loopType;
    };
    const Bytes fmt8 = test::waveFmt(1, 1, 8000, 1, 8);
    // Two cases state more data than the file has. The mono one keeps its three bytes; the stereo
    // 16-bit one has six bytes at four a frame, so one frame stays and the last two bytes are
    // dropped.
    const Case cases[] = {
        {"odd LIST takes its pad byte",
         cat({fmt8, chunk("LIST", text("adtlX")), chunk("data", Bytes({0x81, 0x82}))}), Bytes({1, 2}),
         LoopNone},
        {"data before fmt", cat({chunk("data", Bytes({0x90})), fmt8}), Bytes({0x10}), LoopNone},
        {"loop count 0", cat({fmt8, smpl(0, 0, 0), chunk("data", Bytes({0x80}))}), Bytes({0}), LoopNone},
        {"data cut short", cat({fmt8, text("data"), le(1000000, 4), Bytes({0x85, 0x86, 0x87})}),
         Bytes({5, 6, 7}), LoopNone},
        {"data cut inside a frame: the whole frames",
         cat({test::waveFmt(1, 2, 8000, 4, 16), text("data"), le(1000, 4), Bytes({1, 2, 3, 4, 5, 6})}),
         Bytes({1, 2, 3, 4}), LoopNone},
        {"smpl after data, loop within the frames",
         cat({fmt8, chunk("data", Bytes(4, 0x80)), smpl(1, 1, 100)}), Bytes(4, 0), LoopForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(load(test::riffWave(c.chunks)), 0);
        EXPECT_EQ(test::bankData(0), c.expected);
        EXPECT_EQ(SampleHeaders[0].LoopType, c.loopType);
        // The last case asks for a loop up to frame 100 of a 4-frame sample; the loaded end must
        // not pass the sample's length.
        EXPECT_LE(+SampleHeaders[0].LoopEnd, +SampleHeaders[0].Frames);
    }
}

TEST_F(WavFile, WideDataIsNarrowedToSixteenBits) {
    // 24-bit: -2 (FE FF FF) and 0x123456; 32-bit: 0x7FFFFFFF and -0x80000000.
    ASSERT_EQ(load(test::riffWave(cat({test::waveFmt(1, 1, 44100, 3, 24),
                                       chunk("data", Bytes({0xFE, 0xFF, 0xFF, 0x56, 0x34, 0x12}))}))),
              0);
    EXPECT_EQ(SampleHeaders[0].BytesPerSample, 2);
    EXPECT_EQ(SampleHeaders[0].BytesPerFrame, 2);
    // The upper 16 bits are kept and the rest cut off, not rounded: FE FF FF becomes FF FF, so -2
    // turns into -1, and 0x123456 becomes 0x1234.
    EXPECT_EQ(test::bankData(0), Bytes({0xFF, 0xFF, 0x34, 0x12}));
    ASSERT_EQ(load(test::riffWave(cat({test::waveFmt(1, 2, 44100, 8, 32),
                                       chunk("data", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0x80}))}))),
              0);
    EXPECT_EQ(SampleHeaders[0].Channels, 2);
    EXPECT_EQ(SampleHeaders[0].BytesPerFrame, 4);
    EXPECT_EQ(test::bankData(0), Bytes({0xFF, 0x7F, 0x00, 0x80}));
}

TEST_F(WavFile, XMTargetHalvesARateAboveSixteenBitsAndRaisesTheNote) {
    const Bytes file = test::riffWave(cat({test::waveFmt(1, 1, 96000, 2, 16), chunk("data", Bytes(8))}));
    ASSERT_EQ(LoadWaveSample(put("hi.wav", file).c_str(), 5, 3, 1, 0, 0), 0);
    // 96000 does not fit the 65535 of a 16-bit field. Halving once gives 48000, and the 12
    // semitones in RelativeNote make up for it.
    EXPECT_EQ(XMSampleHeaders[5][3].Rate, 48000);
    EXPECT_EQ(XMSampleHeaders[5][3].RelativeNote, 12) << "an octave up keeps the pitch";
    EXPECT_EQ(XMSampleHeaders[5][3].Volume, 64);
    EXPECT_EQ(XMSampleNames[5][3].str(), "Hi.wav") << "no INAM: the file name";
}

TEST_F(WavFile, PartialLoadsAreQuiet) {
    const Bytes file = test::riffWave(
        cat({test::waveFmt(1, 1, 8000, 1, 8), infoName("Name"), chunk("data", Bytes(300000, 0x80))}));
    ASSERT_EQ(load(file, 1, 262144), 0);
    // Of 300000 bytes 262144 are taken, and the name stays empty although the file has an INAM.
    EXPECT_EQ(+SampleHeaders[1].Size, 262144u);
    EXPECT_TRUE(SampleNames[1].empty());
}

TEST_F(WavFile, RefusedFilesLeaveTheSampleAsItWas) {
    const Bytes data = chunk("data", Bytes(8));
    const Bytes fmt16 = test::waveFmt(1, 1, 44100, 2, 16);
    // A chunk whose stated size is not the bytes it holds.
    const auto sizedAs = [](Bytes c, u32 size) {
        for (int i = 0; i < 4; ++i) c[4 + i] = static_cast<u8>(size >> (8 * i));
        return c;
    };
    struct Case {
        const char* what;
        Bytes file;
        int msg;
    };
    // The message tells the stage: format tags 3 and 0xFFFE give MsgCompressedFiles, bad or
    // missing chunks MsgInvalidFormat, a wrong outer header MsgReadError. The size 0xFFFFFFF0 also
    // probes overflow: the fmt data starts at byte 20, and the sum wraps to 4 in 32 bits, which
    // would look like a place inside the file.
    const Case cases[] = {
        {"float", test::riffWave(cat({test::waveFmt(3, 1, 44100, 4, 32), data})), MsgCompressedFiles},
        {"extensible", test::riffWave(cat({test::waveFmt(0xFFFE, 1, 44100, 2, 16), data})),
         MsgCompressedFiles},
        {"no fmt", test::riffWave(data), MsgInvalidFormat},
        {"block align 0", test::riffWave(cat({test::waveFmt(1, 1, 44100, 0, 16), data})), MsgInvalidFormat},
        {"block align off", test::riffWave(cat({test::waveFmt(1, 2, 44100, 2, 16), data})), MsgInvalidFormat},
        {"three channels", test::riffWave(cat({test::waveFmt(1, 3, 44100, 6, 16), data})), MsgInvalidFormat},
        {"0 bits", test::riffWave(cat({test::waveFmt(1, 1, 44100, 1, 0), data})), MsgInvalidFormat},
        {"fmt cut short", test::riffWave(chunk("fmt ", Bytes({1, 0, 1}))), MsgInvalidFormat},
        {"no data", test::riffWave(fmt16), MsgInvalidFormat},
        {"fmt size past the end", test::riffWave(cat({sizedAs(fmt16, 0xFFFFFFF0), data})), MsgInvalidFormat},
        {"LIST of 2 GB before data",
         test::riffWave(cat({fmt16, sizedAs(chunk("LIST", text("INFO")), 0x80000000), data})),
         MsgInvalidFormat},
        {"not RIFF", cat({text("RIFX"), le(12, 4), text("WAVE"), data}), MsgReadError},
        {"not WAVE", test::form("AIFF", data), MsgReadError},
        {"empty", Bytes{}, MsgReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up afresh for each case, so that damage done by one file cannot be mistaken for the
        // next one's.
        test::setBankSample(2, 1, 1, 1000, Bytes({1, 2, 3}));
        SampleHeaders[2].LoopType = LoopForward;
        SampleHeaders[2].LoopEnd = 3;
        SampleNames[2] = "Old";
        const TSampleHeader before = SampleHeaders[2];
        prompter.shown.clear();
        EXPECT_NE(load(c.file, 2), 0);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], Msg[c.msg]);
        EXPECT_EQ(std::memcmp(&SampleHeaders[2], &before, sizeof before), 0);
        EXPECT_EQ(test::bankData(2), Bytes({1, 2, 3}));
        EXPECT_EQ(SampleNames[2].str(), "Old");
    }
}

} // namespace
} // namespace qv2
