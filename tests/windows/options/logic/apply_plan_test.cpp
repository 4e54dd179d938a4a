// The options dialog's record and Apply plan: the buffer length shown and stored, what restarts the output,
// the cursor options, the MIDI reopen, the change flags; and the plan carried out on a pretend engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio_settings.h"
#include "core/config_colors.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/play_state.h"
#include "core/short_string.h"
#include "engine/output/output_state.h"
#include "support/fake_engine.h"
#include "ui/windows/options/logic/apply_plan.h"
#include "ui/windows/options/logic/buffer_length.h"

namespace qv2 {
namespace {

// One typed length and the bytes it must give. The align field is the size of a frame in bytes,
// and the two flags decide through BufferDoubled whether the size is doubled.
struct BufferCase {
    u32 rate;
    u32 align;
    bool directSound;
    bool callback;
    int ms;
    u32 bytes;
};

TEST(BufferLength, TheLengthTypedIsStoredAndShownAgain) {
    // At 44,100 Hz, 80 ms are 3,528 frames, or 14,112 bytes at 4 bytes a frame, and 28,224 when
    // doubled. In the last row 2 ms are about 44 bytes, some 88 doubled, so the lower limit of 256
    // takes over.
    const BufferCase cases[] = {
        {44100, 4, false, false, 80, 28224}, // Wave Out without callback: doubled
        {44100, 4, true, false, 80, 28224},  // DirectSound: doubled with or without callback
        {44100, 4, true, true, 80, 28224},
        {44100, 4, false, true, 80, 14112}, // Wave Out with callback: as it is
        {22050, 1, false, false, 2, 256},   // at least 256 bytes
    };
    for (const BufferCase& c : cases) {
        const bool doubled = BufferDoubled(c.directSound, c.callback);
        EXPECT_EQ(BufferBytesFor(c.ms, c.rate, c.align, doubled), c.bytes) << c.ms;
    }
    // The way back needs the same doubling flag as the way there: 28,224 bytes doubled and 14,112
    // bytes plain are both 80 ms.
    EXPECT_EQ(ShownBufferMs(28224, 44100, 4, true), 80);
    EXPECT_EQ(ShownBufferMs(14112, 44100, 4, false), 80);
    // Never opened: the output's 21,168 bytes.
    EXPECT_EQ(ShownBufferMs(0, 44100, 4, true), 60);
    // Out of the control's range: its ends.
    EXPECT_EQ(ShownBufferMs(1u << 20, 8000, 1, false), 300);
    EXPECT_EQ(ShownBufferMs(4, 44100, 4, false), 2);
    // Most lengths are no whole number of frames, so the conversion back has to absorb the
    // rounding: 25 ms at 11,025 Hz are 275.6 frames and must still be shown as 25.
    for (const u32 rate : {8000u, 11025u, 22050u, 44100u, 48000u, 65535u})
        for (const u32 align : {1u, 2u, 4u})
            for (const bool doubled : {false, true})
                for (int ms = 5; ms <= 300; ++ms) {
                    const u32 bytes = BufferBytesFor(ms, rate, align, doubled);
                    // A length raised to the limit cannot be found again from its bytes: 5 ms at
                    // 8,000 Hz and 1 byte a frame are 40 bytes, but the 256 stored in their place
                    // last 32 ms.
                    if (bytes == 256) continue; // raised to the least buffer
                    ASSERT_EQ(ShownBufferMs(bytes, rate, align, doubled), ms)
                        << rate << " " << align << " " << ms;
                }
}

class ApplyPlanTest : public ::testing::Test {
protected:
    // The name "default" occurs under both kinds, so a device is identified by name and kind
    // together; "hw:1" exists for Wave Out alone.
    std::vector<DeviceLine> devices{{{"default", DeviceKind::WaveOut}, "Default"},
                                    {{"hw:1", DeviceKind::WaveOut}, "Card"},
                                    {{"default", DeviceKind::DirectSound}, "Default"}};
    std::vector<std::string> ports{"20:0", "24:0"};

    // These settings are globals shared with the other tests, so the starting point is written out
    // before each one. The frame size of 4 is 2 bytes times 2 channels and has to agree with the
    // two values above it.
    void SetUp() override {
        FieldAssign(OutputDeviceName, "default");
        UseDirectSound = 0;
        CallbackThreadMode = 0;
        OutputBytesPerSample = 2;
        OutputChannels = 2;
        OutputBlockAlign = 4;
        MixFreq = 44100;
        WaveBufferCount = 4;
        WaveBufferBytes = 0; // never opened
        FilterLength = 12;
        FieldAssign(MidiInDeviceName, "20:0");
    }
    // Builds the record from the globals at the moment of the call, so a test changes a global and
    // calls it again. Loading can also write: it resets a meter style that the colour depth does
    // not allow.
    OptionsRecord Shown() const { return LoadOptionsRecord(devices, ports); }
};

TEST_F(ApplyPlanTest, LoadingSelectsTheLineOfTheStoredNameInTheStoredKind) {
    EXPECT_EQ(Shown().device, (DeviceChoice{"default", DeviceKind::WaveOut}));
    UseDirectSound = 1;
    // The name is unchanged; the kind alone moves the selection to the third line.
    EXPECT_EQ(Shown().device, (DeviceChoice{"default", DeviceKind::DirectSound}));
    FieldAssign(OutputDeviceName, "hw:1");
    EXPECT_FALSE(Shown().device.has_value()); // no ring device of that name
    FieldAssign(MidiInDeviceName, "99:0");
    EXPECT_FALSE(Shown().midiPort.has_value());
    // The export page: a typed 96000 finds its line again; an unknown format shows 16-bit stereo.
    PrefFrequency = 96000;
    PrefBytesPerSample = 3;
    EXPECT_EQ(Shown().exportFrequency, "96 000 Hz");
    EXPECT_EQ(Shown().exportFormatLine, DefaultExportFormatLine);
    // A rate with a line in the list is shown in that line's spelling, with a space after the
    // thousands; 32000 has no line and is shown as plain digits.
    MixFreq = 32000;
    EXPECT_EQ(Shown().frequency, "32000 Hz");
}

TEST_F(ApplyPlanTest, BelowFifteenBitsAStoredGradientStyleBecomesStyleZeroAtOnce) {
    ColorDepth = 8;
    VUStyle = 3;
    EXPECT_EQ(Shown().meterStyle, 0);
    // Loading the record changed the stored style itself, without an Apply.
    EXPECT_EQ(VUStyle, 0);
    // Raising the depth does not bring the old style back, so 3 is stored again to show that it is
    // kept at 32 bits.
    ColorDepth = 32;
    VUStyle = 3;
    EXPECT_EQ(Shown().meterStyle, 3);
}

TEST_F(ApplyPlanTest, EachEditRestartsReopensOrSetsOnlyWhatItChanges) {
    // The edits are function pointers, which works because the lambdas capture nothing. The three
    // flags are the plan's separate outcomes: restart the output, set the cursor options without a
    // restart, reopen the MIDI input.
    struct Case {
        const char* what;
        void (*edit)(OptionsRecord&);
        bool restart;
        bool cursorOnly;
        bool midi;
    };
    const Case cases[] = {
        {"untouched, buffer bytes 0", [](OptionsRecord&) {}, false, false, false},
        {"minimum delay", [](OptionsRecord& r) { r.minimumDelay = true; }, false, true, false},
        {"accurate device", [](OptionsRecord& r) { r.accurateDevice = true; }, false, true, false},
        {"4000 Hz leaves the rate", [](OptionsRecord& r) { r.frequency = "4000 Hz"; }, false, false, false},
        {"48 000 Hz", [](OptionsRecord& r) { r.frequency = "48 000 Hz"; }, true, false, false},
        {"filter length", [](OptionsRecord& r) { r.hqFilters = true; }, true, false, false},
        {"Wave Out to DirectSound, one name",
         [](OptionsRecord& r) { r.device->kind = DeviceKind::DirectSound; }, true, false, false},
        {"size", [](OptionsRecord& r) { r.bufferMs = 100; }, true, false, false},
        {"buffers", [](OptionsRecord& r) { r.buffers = 8; }, true, false, false},
        {"callback", [](OptionsRecord& r) { r.callback = true; }, true, false, false},
        {"8 bits", [](OptionsRecord& r) { r.bits16 = false; }, true, false, false},
        {"mono", [](OptionsRecord& r) { r.stereo = false; }, true, false, false},
        {"MIDI port", [](OptionsRecord& r) { r.midiPort = "24:0"; }, false, false, true},
        {"no MIDI port", [](OptionsRecord& r) { r.midiPort.reset(); }, false, false, true},
        {"record velocity", [](OptionsRecord& r) { r.recordVelocity = true; }, false, false, true},
        {"gain and folders",
         [](OptionsRecord& r) {
             r.gain = 7;
             r.folders[0] = "/x";
         },
         false, false, false},
    };
    const OptionsRecord shown = Shown();
    for (const Case& c : cases) {
        // Every case edits its own copy, so edits do not add up and the plan compares one change
        // with the untouched record.
        OptionsRecord edited = shown;
        c.edit(edited);
        const ApplyPlan plan = MakeApplyPlan(edited, shown);
        EXPECT_EQ(plan.restart.has_value(), c.restart) << c.what;
        EXPECT_EQ(plan.cursorOptionsOnly, c.cursorOnly) << c.what;
        EXPECT_EQ(plan.midiReopen, c.midi) << c.what;
        // None of these edits touches the display, so a change flag here would mean a needless
        // refresh.
        EXPECT_EQ(plan.changes, 0) << c.what;
    }
}

TEST_F(ApplyPlanTest, ARestartStoresTheBufferOfTheChosenDevice) {
    const OptionsRecord shown = Shown();
    OptionsRecord edited = shown;
    edited.bufferMs = 80;
    edited.frequency = "96000";
    edited.hqFilters = true;
    ApplyPlan plan = MakeApplyPlan(edited, shown);
    // The lines below read through the optional, so the test must stop here if the plan has no
    // restart.
    ASSERT_TRUE(plan.restart);
    EXPECT_EQ(plan.restart->rate, 65535u); // the stored rate has 16 bits
    EXPECT_EQ(plan.restart->filterLength, 48u);
    // The rate is back at its shown value, but the buffer length and the filter edit remain, so
    // the plan still holds a restart.
    edited.frequency = "44 100 Hz";
    plan = MakeApplyPlan(edited, shown);
    // 80 ms are 3,528 frames of 4 bytes, doubled to 28,224 bytes. The frame count covers the
    // doubled buffer, 28,224 / 4 = 7,056, and the ring holds the 4 buffers set in SetUp, 112,896
    // bytes.
    EXPECT_EQ(plan.restart->bufferBytes, 28224u);
    EXPECT_EQ(plan.restart->bufferFrames, 7056u);
    EXPECT_EQ(plan.restart->ringBytes, 4 * 28224u);
    EXPECT_TRUE(plan.restart->resume);
    // No line: "no device", the kind kept, no resume.
    UseDirectSound = 1;
    edited.device.reset();
    plan = MakeApplyPlan(edited, shown);
    EXPECT_EQ(plan.restart->deviceName, "no device");
    EXPECT_TRUE(plan.restart->directSound);
    EXPECT_FALSE(plan.restart->resume);
}

TEST_F(ApplyPlanTest, TheChangeFlagsFollowTheDisplaySettingsTheyCover) {
    // The flags are compared for equality, so a case fails both when its own flag is missing and
    // when an extra one is set.
    struct Case {
        const char* what;
        void (*edit)(OptionsRecord&);
        u8 changes;
    };
    const Case cases[] = {
        {"text colour", [](OptionsRecord& r) { r.colors[0] ^= 1; }, ColorsChanged},
        {"lines colour", [](OptionsRecord& r) { r.colors[12] ^= 1; }, ColorsChanged},
        {"unused colour 13", [](OptionsRecord& r) { r.colors[13] ^= 1; }, 0},
        {"gradient colour", [](OptionsRecord& r) { r.colors[5] ^= 1; }, MeterChanged},
        {"meter style", [](OptionsRecord& r) { r.meterStyle = 1; }, MeterChanged},
        {"key colour", [](OptionsRecord& r) { r.colors[6] ^= 1; }, KeyboardChanged},
        {"hexadecimal", [](OptionsRecord& r) { r.display[3] = !r.display[3]; }, DisplayChanged},
        {"show marks", [](OptionsRecord& r) { r.display[7] = !r.display[7]; }, DisplayChanged},
        {"flat buttons", [](OptionsRecord& r) { r.display[5] = !r.display[5]; }, 0},
        {"font", [](OptionsRecord& r) { r.font = 3; }, FontChanged},
    };
    // Both values differ from the 1 and the 3 that the cases set; otherwise those edits would
    // change nothing and the expected flags would not appear.
    VUStyle = 0;
    PatternFont = 0;
    const OptionsRecord shown = Shown();
    for (const Case& c : cases) {
        OptionsRecord edited = shown;
        c.edit(edited);
        EXPECT_EQ(MakeApplyPlan(edited, shown).changes, c.changes) << c.what;
    }
}

TEST_F(ApplyPlanTest, ApplyingRestartsTheOutputInItsStateAndStoresWhatTheRecordHolds) {
    test::FakeEngine engine;
    SoundEnabled.store(1);
    const OptionsRecord shown = Shown();
    OptionsRecord edited = shown;
    edited.bufferMs = 40;
    edited.folders[1] = "/samples";
    edited.display[3] = !edited.display[3];
    edited.colors[1] = 0x123456;
    ApplyOptions(edited, MakeApplyPlan(edited, shown));
    // The order counts: the voices are cleared before the output closes, and it opens again last.
    // The vector comparison also rules out further engine calls.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"clearVoices", "closeSound", "openSound"}));
    EXPECT_EQ(WaveBufferBytes, BufferBytesFor(40, 44100, 4, true));
    EXPECT_EQ(SampleFolder.view(), "/samples");
    // A new sample folder also becomes the last one used.
    EXPECT_EQ(LastSampleFolder.view(), "/samples");
    EXPECT_EQ(Display[3] != 0, edited.display[3]);
    EXPECT_EQ(ColorTable[1], 0x123456u);
    // Below 15 bits per pixel: flag 4 off and black and white keys whatever the record says.
    ColorDepth = 8;
    edited.display[4] = true;
    edited.colors[6] = 0x00FF00;
    engine.calls.clear();
    // The comparison record is loaded afresh and already holds the 40 ms applied above. Against
    // the older `shown` the buffer length would still count as a change and restart the output.
    ApplyOptions(edited, MakeApplyPlan(edited, LoadOptionsRecord(devices, ports)));
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(Display[Disp256Colors], 0);
    // The record asks for 0x00FF00 in this slot, which shows that the low depth overrides the
    // choice and does not merely keep the old colour.
    EXPECT_EQ(ColorTable[ColKeyBlack], 0x000000u);
    EXPECT_EQ(ColorTable[ColKeyWhite], 0xFFFFFFu);
    SoundEnabled.store(0);
}

} // namespace
} // namespace qv2
