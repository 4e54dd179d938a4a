// Device and port names: cut to fit their 32-byte settings without breaking characters, unique, and
// the output list in the order the first-start choice relies on.
#include <gtest/gtest.h>

#include "platform/audio/alsa_pcm_stream.h"
#include "platform/audio/output_list.h"
#include "platform/device_names.h"

namespace qv2 {
namespace {

// Checks the text rules for device names and the assembly of device lists on fixed tables, without
// opening a device. Names are joined, cut and numbered within a limit in bytes, not characters.
// The list tests feed in ALSA hints and card entries and expect a fixed order, from which a
// shorter list of real devices is then taken.
TEST(DeviceNames, FitJoinAndDeduplicateWithinTheLimit) {
    struct Case {
        std::string_view first, second;
        std::string expected;
    };
    const Case joins[] = {
        {"USB Keyboard", "MIDI 1", "USB Keyboard:MIDI 1"},
        {"A very long client name", "port", "A very long client name:port"},
        // The client part gives way first, down to eight bytes, then the whole is cut.
        {"Keystation 88 MK3 Controller", "Keystation 88 MK3 MIDI 1", "Keystati:Keystation 88 MK3 MIDI"},
        {"Synthesizer Workstation", "Port 1", "Synthesizer Workstation:Port 1"},
        {"Synthesizer Workstation Pro", "Port 1", "Synthesizer Workstation:Port 1"}, // no blank before ':'
    };
    // With 31 bytes, a 24-byte port name leaves the client only 6, so the client keeps its minimum
    // of 8 and the end of the whole, " 1", is cut. "Synthesizer Workstation Pro" gets 24 bytes,
    // and the blank that would end them is dropped.
    for (const Case& c : joins) EXPECT_EQ(joinName(c.first, c.second, 31), c.expected) << c.first;
    // Never half a UTF-8 sequence: "é" is two bytes, and a cut inside it drops it whole.
    EXPECT_EQ(fitName("caf\xc3\xa9", 4), "caf");
    EXPECT_EQ(fitName("caf\xc3\xa9", 5), "caf\xc3\xa9");

    std::vector<std::string> names = {"Synth", "Synth", "Synth", std::string(31, 'x'), std::string(31, 'x')};
    makeNamesUnique(names, 31);
    EXPECT_EQ(names[0], "Synth");
    EXPECT_EQ(names[1], "Synth 2");
    EXPECT_EQ(names[2], "Synth 3");
    EXPECT_EQ(names[3], std::string(31, 'x'));
    // The suffix counts towards the limit, so the name gives up two bytes to make room for " 2".
    EXPECT_EQ(names[4], std::string(29, 'x') + " 2");
}

TEST(OutputList, DefaultFirstThenServersCardsAndNullLast) {
    // Only "pipewire" adds an entry of its own. "jack" is for input, "sysdefault" and "lavrate"
    // are left out, and "default" and "null" keep their fixed places wherever the hints have them.
    const std::vector<audio::PcmHint> hints = {
        {"null", "Discard all samples (playback) or generate zero samples (capture)", ""},
        {"pipewire", "PipeWire Sound Server", ""},
        {"jack", "JACK Audio Connection Kit", "Input"},
        {"default", "Default ALSA Output (currently PipeWire Media Server)", ""},
        {"sysdefault:CARD=PCH", "HDA Intel PCH\nDefault Audio Device", ""},
        {"lavrate", "Rate Converter Plugin Using Libav/FFmpeg Library", ""},
    };
    const std::vector<audio::CardPcm> cards = {
        {"PCH", "HDA Intel PCH", 0, "ALC892 Analog"},
        {"PCH", "HDA Intel PCH", 3, "HDMI 0"},
        {"ThisIdIsSixteenB", "USB Audio", 0, ""},
    };
    const std::vector<audio::DeviceInfo> list = audio::assembleOutputList(hints, cards);
    std::vector<std::string> names;
    for (const audio::DeviceInfo& d : list) names.push_back(d.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"default", "pipewire", "hw:CARD=PCH,DEV=0", "hw:CARD=PCH,DEV=3",
                                        "hw:CARD=ThisIdIsSixteenB,DEV=0", "null"}));
    EXPECT_EQ(list[0].description, "Default ALSA Output (currently PipeWire Media Server)");
    EXPECT_EQ(list[2].description, "HDA Intel PCH: ALC892 Analog");
    // Without a PCM name the card's name stands alone, with no colon after it.
    EXPECT_EQ(list[4].description, "USB Audio");
    for (const audio::DeviceInfo& d : list) EXPECT_EQ(d.emulated, d.name == "null") << d.name;

    // Nothing known at all: still "default" and "null".
    const std::vector<audio::DeviceInfo> bare = audio::assembleOutputList({}, {});
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[0].name, "default");
    EXPECT_EQ(bare[1].name, "null");
}

TEST(OutputList, RingListSkipsEmulatedDevicesAndKeepsTheFirstEight) {
    std::vector<audio::DeviceInfo> outputs = {{"null", "", true}, {"default", "", false}};
    // Together with "default" this makes ten real devices. The first eight are "default" and DEV=0
    // to DEV=6; "null" is passed over and takes no place.
    for (int i = 0; i < 9; ++i) outputs.push_back({audio::cardPcmName("C", i), "", false});
    const std::vector<audio::DeviceInfo> ring = audio::ringDeviceList(outputs, 8);
    ASSERT_EQ(ring.size(), 8u);
    EXPECT_EQ(ring.front().name, "default");
    EXPECT_EQ(ring.back().name, "hw:CARD=C,DEV=6");
    EXPECT_TRUE(audio::ringDeviceList({{"null", "", true}}, 8).empty());
}

TEST(OutputList, HardwareNamesOpenThroughThePlugLayer) {
    // ALSA's plug layer converts formats and rates the hardware does not take itself. Names that
    // do not start with "hw:" pass unchanged.
    EXPECT_EQ(audio::alsaPcmName("hw:CARD=PCH,DEV=0"), "plughw:CARD=PCH,DEV=0");
    EXPECT_EQ(audio::alsaPcmName("default"), "default");
    EXPECT_EQ(audio::alsaPcmName("pipewire"), "pipewire");
}

} // namespace
} // namespace qv2
