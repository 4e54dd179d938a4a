// The native sample file: its bytes, round trips, the conversions between bank and XM headers, partial
// loads, and files it refuses without touching the sample.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/samples/sample_files.h"
#include "sample_fixtures.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::cat;
using test::le;
using test::text;

class QvsFile : public test::SampleFileTest {
protected:
    // The file holds the header as the record lies in memory, so the expected bytes are copied
    // straight from the struct.
    Bytes headerBytes(const TSampleHeader& h) {
        const auto* p = reinterpret_cast<const u8*>(&h);
        return Bytes(p, p + sizeof h);
    }
    // A valid file of a bank sample with the header h and the coded data.
    Bytes bankFile(const TSampleHeader& h, const Bytes& coded, u32 headerSize = 32) {
        // The name field is 32 bytes, filled up with zeros. With a 32-byte header the data starts
        // at 4 + 2 + 32 + 4 + 32 = 74.
        Bytes name(32, 0);
        std::memcpy(name.data(), "Kick", 4);
        Bytes header = headerBytes(h);
        // A header size above the record's adds filler bytes of 0xEE. The loader has to skip them
        // by the stored size, or they would be read as sample data.
        header.resize(headerSize, 0xEE);
        return cat({text("QVS2"), le(0, 2), name, le(headerSize, 4), header, coded});
    }
};

TEST_F(QvsFile, SavesTheWholeFileByteForByte) {
    test::setBankSample(7, 1, 1, 22050, Bytes({1, 3, 0xFE}));
    SampleHeaders[7].Volume = 32768;
    SampleHeaders[7].BaseNote = 49;
    SampleHeaders[7].Flags = SmpBeatSync;
    SampleNames[7] = "Kick";
    const std::string file = path("kick.qvs");
    ASSERT_EQ(SaveQV2Sample(file.c_str(), 0, 7, 0, 0), 0);
    // The data is stored as differences between neighbouring bytes: 1, 3, 0xFE becomes 1, then 3 -
    // 1 = 2, then 0xFE - 3 = 0xFB.
    EXPECT_EQ(test::readFile(file), bankFile(SampleHeaders[7], Bytes({1, 2, 0xFB})));
}

TEST_F(QvsFile, RoundTripKeepsEverythingButTheTargetsFlags) {
    test::setBankSample(1, 2, 2, 48000, test::ramp(4000, 7));
    SampleHeaders[1].LoopType = LoopPingPong;
    SampleHeaders[1].LoopStart = 10;
    SampleHeaders[1].LoopEnd = 900;
    SampleHeaders[1].Volume = 20000;
    SampleHeaders[1].Panning = -20;
    SampleHeaders[1].BaseNote = 37;
    SampleHeaders[1].BeatLength = 1234;
    SampleNames[1] = "Pad";
    const std::string file = path("pad.qvs");
    ASSERT_EQ(SaveQV2Sample(file.c_str(), 0, 1, 0, 0), 0);
    // The target's flag is set before the load and differs from the source's, so the comparison
    // below fails if the load takes the flags from the file.
    SampleHeaders[2].Flags = SmpOnDisk;
    ASSERT_EQ(LoadQV2Sample(file.c_str(), 0, 2, 0, 0, 0), 0);
    TSampleHeader expected = SampleHeaders[1];
    expected.Flags = SmpOnDisk;
    EXPECT_EQ(std::memcmp(&SampleHeaders[2], &expected, sizeof expected), 0);
    EXPECT_EQ(test::bankData(2), test::bankData(1));
    EXPECT_EQ(SampleNames[2].str(), "Pad");
    EXPECT_NE(SampleFileTimes[2].High, 0u) << "the file's write time";

    test::setXMSample(3, 4, 1, 1, 8363, test::ramp(300));
    XMSampleHeaders[3][4].FineTune = -5;
    XMSampleNames[3][4] = "Lead";
    ASSERT_EQ(SaveQV2Sample(file.c_str(), 3, 4, 1, 0), 0);
    // A fourth argument of 1 selects the XM samples, and the two before it are then instrument and
    // sample. Loading into another instrument and another sample number shows that neither is
    // taken from the file.
    ASSERT_EQ(LoadQV2Sample(file.c_str(), 9, 0, 1, 0, 0), 0);
    EXPECT_EQ(std::memcmp(&XMSampleHeaders[9][0], &XMSampleHeaders[3][4], sizeof(TXMSampleHeader)), 0);
    EXPECT_EQ(test::xmData(9, 0), test::xmData(3, 4));
    EXPECT_EQ(XMSampleNames[9][0].str(), "Lead");
}

// A size that is not a whole number of frames (raw data loaded into a 16-bit stereo sample) keeps its
// whole frames, the right channel read from where the coding put it.
TEST_F(QvsFile, APartFrameAtTheEndLeavesTheChannelsInPlace) {
    test::setBankSample(1, 2, 2, 44100, test::ramp(1002, 7));
    const std::string file = path("part.qvs");
    ASSERT_EQ(SaveQV2Sample(file.c_str(), 0, 1, 0, 0), 0);
    ASSERT_EQ(LoadQV2Sample(file.c_str(), 0, 2, 0, 0, 0), 0);
    // A frame is 4 bytes, so 1002 bytes hold 250 whole frames and 2 bytes over, which are dropped.
    // The unary plus hands the macro a copy instead of a reference to the header's field.
    EXPECT_EQ(+SampleHeaders[2].Size, 1000u);
    EXPECT_EQ(+SampleHeaders[2].Frames, 250u);
    const Bytes original = test::bankData(1);
    EXPECT_EQ(test::bankData(2), Bytes(original.begin(), original.begin() + 1000));
}

TEST_F(QvsFile, ConvertsBetweenBankAndXMHeaders) {
    test::setBankSample(0, 1, 1, 96000, Bytes(8));
    SampleHeaders[0].Volume = 32768;
    SampleHeaders[0].Panning = -128;
    SampleHeaders[0].BaseNote = 50;
    const std::string bank = path("bank.qvs");
    ASSERT_EQ(SaveQV2Sample(bank.c_str(), 0, 0, 0, 0), 0);
    // A leftover fine tune shows that the load resets it, since the bank header has none to give.
    XMSampleHeaders[1][0].FineTune = 33;
    ASSERT_EQ(LoadQV2Sample(bank.c_str(), 1, 0, 1, 0, 0), 0);
    const TXMSampleHeader& x = XMSampleHeaders[1][0];
    EXPECT_EQ(x.Volume, 64);
    EXPECT_EQ(x.Panning, 128) << "surround becomes the centre";
    // Note 49 is the neutral base note, so 50 gives 49 - 50 = -1. Halving 96000 to 48000 lowers
    // the pitch an octave, which 12 semitones make up for: -1 + 12 = 11.
    EXPECT_EQ(x.RelativeNote, 11) << "-1, an octave up for the halved rate";
    EXPECT_EQ(x.FineTune, 0);
    EXPECT_EQ(x.Rate, 48000);
    SampleHeaders[0].Panning = 10;
    ASSERT_EQ(SaveQV2Sample(bank.c_str(), 0, 0, 0, 0), 0);
    ASSERT_EQ(LoadQV2Sample(bank.c_str(), 1, 0, 1, 0, 0), 0);
    // Panning moves from a range around 0 to one around 128: 10 + 128 = 138.
    EXPECT_EQ(XMSampleHeaders[1][0].Panning, 138);

    test::setXMSample(2, 0, 2, 1, 8363, Bytes(8));
    XMSampleHeaders[2][0].Volume = 64;
    XMSampleHeaders[2][0].Panning = 0;
    XMSampleHeaders[2][0].RelativeNote = -1;
    const std::string xm = path("xm.qvs");
    ASSERT_EQ(SaveQV2Sample(xm.c_str(), 2, 0, 1, 0), 0);
    SampleHeaders[5].Flags = SmpBeatSync;
    ASSERT_EQ(LoadQV2Sample(xm.c_str(), 0, 5, 0, 0, 0), 0);
    const TSampleHeader& b = SampleHeaders[5];
    EXPECT_EQ(b.Volume, 32768);
    // XM panning 0 would come out as 0 - 128 = -128, but that value means surround in a bank
    // header, so the far left stops at -127.
    EXPECT_EQ(b.Panning, -127);
    EXPECT_EQ(b.BaseNote, 50);
    EXPECT_EQ(b.BeatLength, 21168);
    EXPECT_EQ(b.Rate, 8363u);
    EXPECT_EQ(b.Flags, SmpBeatSync);
    EXPECT_EQ(b.BytesPerSample, 2);
}

TEST_F(QvsFile, PartialLoadsTakeTheStartOfEachChannelHalfAndNoName) {
    Bytes stereo(1 << 20);
    // The product alone repeats every 256 bytes; the shifted term changes it every 512, so data
    // read from a wrong offset is noticed.
    for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<u8>(i * 31 + (i >> 9));
    test::setBankSample(0, 1, 2, 44100, stereo);
    SampleNames[0] = "Big";
    const std::string file = path("big.qvs");
    ASSERT_EQ(SaveQV2Sample(file.c_str(), 0, 0, 0, 0), 0);
    // The last argument limits the bytes loaded. 262144 bytes of 8-bit stereo are 131072 frames,
    // so that many bytes come from the start of each channel's half, and together they equal the
    // start of the interleaved original.
    ASSERT_EQ(LoadQV2Sample(file.c_str(), 0, 1, 0, 0, 262144), 0);
    EXPECT_EQ(+SampleHeaders[1].Size, 262144u);
    EXPECT_EQ(+SampleHeaders[1].Frames, 131072u);
    EXPECT_EQ(test::bankData(1), Bytes(stereo.begin(), stereo.begin() + 262144));
    EXPECT_TRUE(SampleNames[1].empty());

    // A file cut short keeps the frames that both halves still hold.
    Bytes cut = test::readFile(file);
    // The cut leaves the 74 bytes before the data, the whole left half of 1 << 19 bytes and 1000
    // bytes of the right one. Only 1000 frames have both channels, which makes 2000 bytes.
    cut.resize(74 + (1 << 19) + 1000);
    ASSERT_EQ(LoadQV2Sample(put("cut.qvs", cut).c_str(), 0, 2, 0, 0, 0), 0);
    EXPECT_EQ(+SampleHeaders[2].Size, 2000u);
    EXPECT_EQ(test::bankData(2), Bytes(stereo.begin(), stereo.begin() + 2000));
}

TEST_F(QvsFile, StoredValuesAreCheckedBeforeTheyAreTaken) {
    TSampleHeader h{};
    h.Size = 100; // the file holds 10
    h.BytesPerSample = 1;
    h.Channels = 1;
    h.BytesPerFrame = 9;
    h.Frames = 1000;
    h.LoopType = 5;
    h.LoopStart = 4;
    h.LoopEnd = 500;
    // The header is 40 bytes here, and ten data bytes follow it. The size has to come down from
    // 100 to 10, the frame width and count are worked out again from 1 byte and 1 channel, and the
    // unknown loop type 5 becomes no loop.
    ASSERT_EQ(LoadQV2Sample(put("odd.qvs", bankFile(h, Bytes(10, 1), 40)).c_str(), 0, 3, 0, 0, 0), 0);
    const TSampleHeader& got = SampleHeaders[3];
    EXPECT_EQ(+got.Size, 10u);
    EXPECT_EQ(+got.Frames, 10u);
    EXPECT_EQ(got.BytesPerFrame, 1);
    EXPECT_EQ(got.LoopType, LoopNone);
    EXPECT_LE(+got.LoopEnd, +got.Frames);
    EXPECT_EQ(SampleNames[3].str(), "Kick");
}

TEST_F(QvsFile, RefusedFilesLeaveTheSampleAsItWas) {
    // The bad headers start from this good one, so each of those cases has a single fault and its
    // message can be tied to it.
    TSampleHeader good{};
    good.Size = 4;
    good.BytesPerSample = 1;
    good.Channels = 1;
    TSampleHeader threeBytes = good;
    threeBytes.BytesPerSample = 3;
    struct Case {
        const char* what;
        Bytes file;
        int msg;
    };
    // A file that ends too early gives the read error, while one with enough bytes but an
    // unacceptable value gives the invalid format message. Kinds 0 and 1 are the bank and XM
    // forms, so 2 is the first unknown one.
    const Case cases[] = {
        {"shorter than the magic", text("QV"), MsgReadError},
        {"wrong magic", cat({text("QVS1"), Bytes(100)}), MsgInvalidFormat},
        {"header size below the record", bankFile(good, Bytes(4), 31), MsgInvalidFormat},
        {"3 bytes per sample", bankFile(threeBytes, Bytes(4)), MsgInvalidFormat},
        {"unknown kind", cat({text("QVS2"), le(2, 2), Bytes(32), le(32, 4), Bytes(40)}), MsgInvalidFormat},
        {"header cut short", cat({text("QVS2"), le(0, 2), Bytes(32), le(32, 4), Bytes(10)}), MsgReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sample is set anew for each case, so damage from one cannot show up in the next. It
        // is 16-bit, unlike the 8-bit headers in the files, so a header taken too early is
        // noticed.
        test::setBankSample(6, 2, 1, 1000, Bytes({1, 2, 3, 4}));
        SampleNames[6] = "Old";
        const TSampleHeader before = SampleHeaders[6];
        // Clearing the earlier messages lets the count below prove that each refusal shows exactly
        // one.
        prompter.shown.clear();
        EXPECT_NE(LoadQV2Sample(put("bad.qvs", c.file).c_str(), 0, 6, 0, 0, 0), 0);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], Msg[c.msg]);
        EXPECT_EQ(std::memcmp(&SampleHeaders[6], &before, sizeof before), 0);
        EXPECT_EQ(test::bankData(6), Bytes({1, 2, 3, 4}));
        EXPECT_EQ(SampleNames[6].str(), "Old");
    }
    EXPECT_NE(LoadQV2Sample(path("missing.qvs").c_str(), 0, 6, 0, 0, 0), 0);
    EXPECT_EQ(prompter.shown.back().icon, MsgIcon::Stop);
}

} // namespace
} // namespace qv2
