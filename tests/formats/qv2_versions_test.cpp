// Native modules of every older version the reader converts, built by hand in each version's layout.
#include <gtest/gtest.h>

#include "core/track_effect_link.h"
#include "formats/native/qv2_module.h"
#include "qv2_image.h"

namespace qv2 {
namespace {

using test::Bytes;
using test::FileTest;
using test::ModuleImage;
using test::Val;

// The envelope header fields and points of an old-style or current envelope.
Bytes envelopeHead(u8 flags, u8 count) {
    return Bytes().u8v(flags).u8v(count).u8v(0).u8v(0).u8v(1).zeros(3);
}
Bytes envelopePoints(std::initializer_list<std::pair<int, int>> points) {
    Bytes b;
    for (auto [x, y] : points) b.u16v(x).u16v(y);
    return b.zeros(64 - b.size());
}

// One song in the layout of `version`: pattern 0 plays instrument 3; instrument 2 ("Two") has a record, a
// volume envelope and (from $0201) the filter on; instrument 4 has only a name; instrument 5 a record and no
// name. Track 0 runs a Delay whose times are 1764 and 882 samples; its automation has two points at ticks
// 12 and 30.
ModuleImage versionImage(u16 version) {
    ModuleImage m;
    m.version = version;
    m.instruments = 5;
    Bytes cell;
    cell.u8v(49).u8v(3).zeros(5);
    m.patternRecords = Bytes().u16v(4).u32v(28).add(cell).zeros(21);

    Bytes track;
    track.u16v(32768).u8v(1).u8v(0).u16v(1);
    Bytes params;
    params.zeros(1024);
    params.setU16(8 * 2 * 1, 1764); // Delay (slot 1), parameter 0
    params.setU16(8 * 2 * 2, 882);  // Stereo Delay (slot 2), parameter 0
    track.add(params);
    m.chunks.tag("TRKS").u32v(2 + 1030).u16v(32768).add(track);

    const bool wide = version >= 0x0203;
    Bytes automation;
    auto word = [&](u32 v) { wide ? automation.u32v(v) : automation.u16v(v); };
    word(1); // track 0: envelope 0 (the Delay's first parameter)
    word(1); // of the Delay
    automation.u32v(2).u16v(12).u16v(10).u16v(30).u16v(20).zeros(260 - 12);
    word(0); // the master: nothing
    word(0);
    m.automation = automation;

    const bool synth = version >= 0x0201;
    const u32 head = synth ? 108 : 106;
    auto record = [&](unsigned slots) {
        Bytes r;
        r.u16v(slots).zeros(96).zeros(4).u16v(256).u16v(0);
        if (synth) r.u16v(2);
        return r;
    };
    Bytes synthBlock = Bytes().u8v(0).u8v(1).u16v(2000).u8v(90).u8v(5).u8v(7).zeros(25);
    Bytes tail;
    if (version < 0x0202) {
        tail.add(envelopeHead(1, 2)).add(envelopeHead(0, 0));
        tail.add(envelopePoints({{0, 64}, {10, 32}})).add(envelopePoints({}));
        if (synth) tail.add(synthBlock);
    } else {
        tail.u32v(15).add(envelopeHead(1, 2)).add(envelopePoints({{0, 64}, {10, 32}}));
        for (int e = 1; e < 4; ++e) tail.zeros(72);
        tail.add(synthBlock);
    }
    // W counts the record, the envelopes and the synthesizer block, not the envelope mask.
    const u32 w = head + static_cast<u32>(tail.size()) - (version < 0x0202 ? 0 : 4);
    const Bytes two = Bytes().text("Two", 32).u32v(w).add(record(1)).add(tail);
    const Bytes four = Bytes().text("Named", 32).u32v(0);
    const Bytes five = Bytes().zeros(32).u32v(head).add(record(0)); // the record alone
    m.instrumentRecords = test::InstrumentRecords({{2, two}, {4, four}, {5, five}});
    m.slots.u8v(7).u8v(128).u8v(0).zeros(5); // instrument 2's slot
    return m;
}

class VersionTest : public FileTest, public ::testing::WithParamInterface<u16> {};

TEST_P(VersionTest, OlderLayoutsAreConverted) {
    const u16 version = GetParam();
    test::WriteBytes(path("old.qv2"), versionImage(version).bytes());
    test::WriteFuzzSeed("fuzz_qv2_module", "version-" + std::to_string(version),
                        versionImage(version).bytes());
    ASSERT_TRUE(LoadQV2Module(path("old.qv2")));
    EXPECT_TRUE(boxes().empty());

    // The filter settings came with $0201; before, the instrument keeps a cleared one.
    EXPECT_EQ(Val(Instruments[2].SynthFlags), version >= 0x0201 ? 2 : 0);
    EXPECT_EQ(Val(Instruments[2].Cutoff), version >= 0x0201 ? 2000 : 4000);
    EXPECT_EQ(Val(Instruments[2].FadeOut), 256);
    EXPECT_EQ(InstrumentEnvelopes[2][EnvVolume].PointCount, 2);
    EXPECT_EQ(Val(InstrumentEnvelopes[2][EnvVolume].Points[1].Y), 32);
    EXPECT_EQ(InstrumentSlots[2][0].Sample, 7);

    // Automation rows were ticks before $0204.
    const TAutomationEnvelope& env = AutomationData[0][0]->Slots[0];
    EXPECT_EQ(Val(env.Points[0].Line), version < 0x0204 ? 2 : 12);
    EXPECT_EQ(Val(env.Points[1].Line), version < 0x0204 ? 5 : 30);
    EXPECT_EQ(Val(env.Points[1].Value), 20);
    EXPECT_EQ(AutomationEffect[0][0], 1u);

    // Delay times were samples before $0205.
    EXPECT_EQ(SavedEffectParams[0][1][0], version < 0x0205 ? 2 : 1764);
    EXPECT_EQ(SavedEffectParams[0][2][0], version < 0x0205 ? 1 : 882);
    EXPECT_EQ(Val(TrackSettings[0].EffectParams[0]), version < 0x0205 ? 2 : 1764);
    EXPECT_EQ(TrackEffectEnabled[0], 1);

    // Before $0207 existence comes from the patterns and the names.
    const bool rebuilt = version < 0x0207;
    EXPECT_EQ(InstrumentUsed[1], 1);               // "Two"
    EXPECT_EQ(InstrumentUsed[2], rebuilt ? 1 : 0); // played in pattern 0
    EXPECT_EQ(Val(Instruments[3].SlotCount), rebuilt ? 1 : 0);
    EXPECT_EQ(InstrumentUsed[3], rebuilt ? 1 : 0); // a name only
    EXPECT_EQ(InstrumentUsed[4], rebuilt ? 0 : 1); // a record without a name
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(0x0200, 0x0201, 0x0202, 0x0203, 0x0204, 0x0205, 0x0206, 0x0207));

} // namespace
} // namespace qv2
