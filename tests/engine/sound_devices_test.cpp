// The device lists found at start-up and the device a first start chooses.
#include "output_fixture.h"

namespace qv2 {
namespace {

using test::OutputTest;

TEST_F(OutputTest, FirstStartChoosesTheFirstRingDeviceAndSwitchesDirectSoundOn) {
    InitSoundDevices();
    EXPECT_EQ(FieldView(OutputDeviceName), "default");
    EXPECT_EQ(UseDirectSound, 1);
    EXPECT_EQ(WaveOutDeviceCount, 3); // default, the card, null
    EXPECT_EQ(DSDeviceCount, 2);      // null is emulated
    EXPECT_EQ(FieldView(MidiInDeviceName), "Virtual Keyboard:Port 1");
    EXPECT_EQ(MidiInDeviceCount, 1);
}

TEST_F(OutputTest, FirstStartWithoutRingDevicesChoosesTheFirstPlaybackDevice) {
    for (const bool offered : {false, true}) {
        FieldAssign(OutputDeviceName, "");
        UseDirectSound = 0;
        audio.setRingDevicesOffered(offered);
        // With only an emulated device the ring list is empty even where rings are offered.
        if (offered) audio.setDevices({{"null", "Discard all samples", true}});
        InitSoundDevices();
        EXPECT_EQ(UseDirectSound, 0) << offered;
        EXPECT_EQ(FieldView(OutputDeviceName), offered ? "null" : "default") << offered;
    }
}

TEST_F(OutputTest, StoredDeviceNamesAreKept) {
    FieldAssign(OutputDeviceName, "hw:CARD=Virtual,DEV=0");
    FieldAssign(MidiInDeviceName, "Elsewhere:Port 9");
    UseDirectSound = 0;
    InitSoundDevices();
    EXPECT_EQ(FieldView(OutputDeviceName), "hw:CARD=Virtual,DEV=0");
    EXPECT_EQ(UseDirectSound, 0);
    EXPECT_EQ(FieldView(MidiInDeviceName), "Elsewhere:Port 9");
}

TEST_F(OutputTest, RingListKeepsTheFirstEightRealDevices) {
    std::vector<audio::DeviceInfo> devices{{"null", "Discard all samples", true}};
    for (int i = 0; i < 10; ++i)
        devices.push_back({"hw:CARD=C" + std::to_string(i) + ",DEV=0", "card", false});
    audio.setDevices(devices);
    InitSoundDevices();
    EXPECT_EQ(DSDeviceCount, 8);
    EXPECT_EQ(FieldView(DSDeviceNames[0]), "hw:CARD=C0,DEV=0");
    EXPECT_EQ(FieldView(DSDeviceNames[7]), "hw:CARD=C7,DEV=0");
    // A configured device is used as configured, beyond the list and emulated too; an unknown name gives
    // the default entry.
    EXPECT_EQ(DirectSoundDeviceFor("hw:CARD=C3,DEV=0"), "hw:CARD=C3,DEV=0");
    EXPECT_EQ(DirectSoundDeviceFor("hw:CARD=C9,DEV=0"), "hw:CARD=C9,DEV=0");
    EXPECT_EQ(DirectSoundDeviceFor("null"), "null");
    EXPECT_EQ(DirectSoundDeviceFor("hw:CARD=Gone,DEV=0"), "hw:CARD=C0,DEV=0");
}

} // namespace
} // namespace qv2
