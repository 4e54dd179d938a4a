// MIDI input: sequencer events repacked into short messages, and a port opened, started, fed and stopped
// end to end on the virtual back-end and, where this machine has a sequencer, on ALSA's.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/midi/alsa_midi.h"
#include "platform/midi/seq_repack.h"
#include "platform/midi/virtual_midi.h"

namespace qv2::midi {
namespace {

// Checks the translation of ALSA sequencer events into packed short messages, then the life of an
// input port: open, start, receive, stop, close. The virtual back-end delivers during the send
// call, so its tests look at the result at once. The ALSA test sends through a second sequencer
// client and has to wait for the callback, and it is skipped where no sequencer can be opened.
std::vector<std::uint32_t> messagesOf(const snd_seq_event_t& e) {
    const Repacked r = repackEvent(e);
    // Only the first r.count messages are meaningful. An event without a short form has a count of
    // 0 and gives an empty list.
    return {r.messages.begin(), r.messages.begin() + r.count};
}

TEST(MidiRepack, EventsBecomeTheShortMessagesOfTheWire) {
    struct Case {
        const char* what;
        snd_seq_event_t event;
        // The order counts as well: for an NRPN the parameter number (controllers 99 and 98) must
        // precede its value (6 and 38).
        std::vector<std::uint32_t> expected;
    };
    // Values of 14 bits are split into two 7-bit halves. Pitch bend is shifted by 8192 and sent
    // low half first, so the centre becomes 0 and 0x40; values out of range are clamped.
    // Controller 7 with 0x2081 gives 0x41, and its low half 1 goes to controller 7 + 32 = 39. NRPN
    // 0x0105 splits into 2 and 5, its value 0x0203 into 4 and 3. Channel 17 keeps 4 bits and
    // becomes 1, and note 200 keeps 7 bits and becomes 72.
    const Case cases[] = {
        {"note on", noteEvent(SND_SEQ_EVENT_NOTEON, 0, 60, 100), {packShort(0x90, 60, 100)}},
        {"note on, velocity 0 stays a note on",
         noteEvent(SND_SEQ_EVENT_NOTEON, 3, 60, 0),
         {packShort(0x93, 60, 0)}},
        {"note off with release velocity",
         noteEvent(SND_SEQ_EVENT_NOTEOFF, 15, 36, 64),
         {packShort(0x8F, 36, 64)}},
        {"key pressure", noteEvent(SND_SEQ_EVENT_KEYPRESS, 1, 61, 20), {packShort(0xA1, 61, 20)}},
        {"controller", controlEvent(SND_SEQ_EVENT_CONTROLLER, 2, 7, 127), {packShort(0xB2, 7, 127)}},
        {"program change", controlEvent(SND_SEQ_EVENT_PGMCHANGE, 0, 0, 5), {packShort(0xC0, 5, 0)}},
        {"channel pressure", controlEvent(SND_SEQ_EVENT_CHANPRESS, 9, 0, 90), {packShort(0xD9, 90, 0)}},
        {"pitch bend lowest", controlEvent(SND_SEQ_EVENT_PITCHBEND, 0, 0, -8192), {packShort(0xE0, 0, 0)}},
        {"pitch bend centre", controlEvent(SND_SEQ_EVENT_PITCHBEND, 0, 0, 0), {packShort(0xE0, 0, 0x40)}},
        {"pitch bend highest",
         controlEvent(SND_SEQ_EVENT_PITCHBEND, 0, 0, 8191),
         {packShort(0xE0, 0x7F, 0x7F)}},
        {"pitch bend far below the range",
         controlEvent(SND_SEQ_EVENT_PITCHBEND, 0, 0, std::numeric_limits<int>::min()),
         {packShort(0xE0, 0, 0)}},
        {"pitch bend far above the range",
         controlEvent(SND_SEQ_EVENT_PITCHBEND, 0, 0, std::numeric_limits<int>::max()),
         {packShort(0xE0, 0x7F, 0x7F)}},
        {"14-bit controller",
         controlEvent(SND_SEQ_EVENT_CONTROL14, 0, 7, 0x2081),
         {packShort(0xB0, 7, 0x41), packShort(0xB0, 39, 0x01)}},
        {"NRPN",
         controlEvent(SND_SEQ_EVENT_NONREGPARAM, 0, 0x0105, 0x0203),
         {packShort(0xB0, 99, 2), packShort(0xB0, 98, 5), packShort(0xB0, 6, 4), packShort(0xB0, 38, 3)}},
        {"song position",
         controlEvent(SND_SEQ_EVENT_SONGPOS, 0, 0, 300),
         {packShort(0xF2, 300 & 0x7F, 300 >> 7)}},
        {"clock", noteEvent(SND_SEQ_EVENT_CLOCK, 0, 0, 0), {packShort(0xF8, 0, 0)}},
        {"start", noteEvent(SND_SEQ_EVENT_START, 0, 0, 0), {packShort(0xFA, 0, 0)}},
        {"data bytes keep 7 bits, channels 4",
         noteEvent(SND_SEQ_EVENT_NOTEON, 17, 200, 255),
         {packShort(0x91, 72, 127)}},
        {"system exclusive has no short form", noteEvent(SND_SEQ_EVENT_SYSEX, 0, 0, 0), {}},
        {"client notices neither", noteEvent(SND_SEQ_EVENT_PORT_SUBSCRIBED, 0, 0, 0), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(messagesOf(c.event), c.expected) << c.what;
}

class VirtualMidiTest : public ::testing::Test {
protected:
    Opened<MidiInPort> open(std::string_view name = "Virtual Keyboard:Port 1") {
        // Appends without a lock, as the virtual port calls this from within the test's own send
        // calls.
        return midi.openInput(name, [this](const ShortMessage& m) { received.push_back(m); });
    }
    // Declared before midi, which is constructed with it.
    SimClock clock;
    VirtualMidi midi{clock};
    std::vector<ShortMessage> received;
};

TEST_F(VirtualMidiTest, StartedPortDeliversStampedMessagesUntilStopped) {
    const std::string port = "Virtual Keyboard:Port 1";
    ASSERT_EQ(midi.inputPorts().size(), 1u);
    Opened<MidiInPort> in = open();
    ASSERT_TRUE(in);
    midi.sendNoteOn(port, 0, 60, 100);
    EXPECT_TRUE(received.empty()) << "nothing before start";

    // Time passes between opening and starting to show that stamps count from start(): the first
    // message reads 15 ms, not 515.
    clock.advanceMs(500);
    ASSERT_EQ(in.device->start(), 0);
    clock.advanceMs(15);
    midi.sendNoteOn(port, 0, 60, 100);
    // Sent from another port, so it must not appear among the three messages received.
    midi.sendNoteOn("Another:Port", 0, 61, 100);
    midi.sendController(port, 0, 64, 127);
    clock.advanceMs(5);
    midi.sendNoteOff(port, 0, 60, 0);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].message, packShort(0x90, 60, 100));
    EXPECT_EQ(received[0].timeMs, 15u);
    EXPECT_EQ(received[1].message, packShort(0xB0, 64, 127));
    EXPECT_EQ(received[2].message, packShort(0x80, 60, 0));
    EXPECT_EQ(received[2].timeMs, 20u);

    in.device->stop();
    midi.sendNoteOn(port, 0, 62, 100);
    EXPECT_EQ(received.size(), 3u);
    // Destroying the port object is what closes the port and brings the count of open ports back
    // to 0.
    in.device.reset();
    EXPECT_EQ(midi.openPorts(), 0u);
}

TEST_F(VirtualMidiTest, MissingPortsAndFailuresAreReported) {
    EXPECT_EQ(open("Gone:Port").error, -ENOENT);
    // One injected failure is used up by one attempt, so the same call succeeds the next time. The
    // start failure below works alike and leaves the port open but not started.
    midi.faults().openFailures = 1;
    EXPECT_EQ(open().error, -EBUSY);
    Opened<MidiInPort> in = open();
    ASSERT_TRUE(in);
    midi.faults().startFailures = 1;
    EXPECT_EQ(in.device->start(), -EBUSY);
    EXPECT_FALSE(in.device->started());
    EXPECT_EQ(in.device->start(), 0);
    EXPECT_FALSE(midiErrorText(-EBUSY).empty());
}

// The ALSA sequencer end to end: a sending client of the test's own, our port connected to it.
TEST(AlsaMidi, DeliversWhatAnotherClientSends) {
    AlsaMidi midi(realClock());
    // Without a sequencer the back-end still has to behave: no ports, and an attempt to open
    // reports the same error. Both are checked before the test is skipped.
    if (const int err = AlsaMidi::sequencerAvailable(); err < 0) {
        EXPECT_TRUE(midi.inputPorts().empty());
        EXPECT_EQ(midi.openInput("Any:Port", [](const ShortMessage&) {}).error, err);
        GTEST_SKIP() << "no ALSA sequencer here: " << midiErrorText(err);
    }
    snd_seq_t* sender = nullptr;
    ASSERT_EQ(snd_seq_open(&sender, "default", SND_SEQ_OPEN_OUTPUT, 0), 0);
    snd_seq_set_client_name(sender, "QV2 Test Sender");
    const int out =
        snd_seq_create_simple_port(sender, "Out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    ASSERT_GE(out, 0);

    std::vector<PortInfo> ports = midi.inputPorts();
    const auto found = std::find_if(ports.begin(), ports.end(),
                                    [](const PortInfo& p) { return p.name == "QV2 Test Sender:Out"; });
    ASSERT_NE(found, ports.end());
    for (const PortInfo& p : ports) EXPECT_LE(p.name.size(), MaxPortName);

    // The mutex, the condition and the list are declared before the port, so they outlive it and
    // the callback that refers to them.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::uint32_t> got;
    Opened<MidiInPort> in = midi.openInput(found->name, [&](const ShortMessage& m) {
        std::lock_guard lock(mutex);
        got.push_back(m.message);
        arrived.notify_all();
    });
    ASSERT_TRUE(in) << midiErrorText(in.error);
    ASSERT_EQ(in.device->start(), 0);

    snd_seq_event_t e = noteEvent(SND_SEQ_EVENT_NOTEON, 0, 60, 100);
    e.source.port = static_cast<unsigned char>(out);
    // Addresses the event to whoever has subscribed to the source port, so it arrives only if
    // opening and starting really made the connection.
    e.dest.client = SND_SEQ_ADDRESS_SUBSCRIBERS;
    e.dest.port = SND_SEQ_ADDRESS_UNKNOWN;
    // Bypasses the sequencer's timed queues, so the event is delivered without a running queue.
    e.queue = SND_SEQ_QUEUE_DIRECT;
    ASSERT_GE(snd_seq_event_output_direct(sender, &e), 0);
    {
        std::unique_lock lock(mutex);
        // The condition is tested before waiting, so a message that came in before this point is
        // not missed. Five seconds is only the limit for a failure.
        ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !got.empty(); }));
        EXPECT_EQ(got.front(), packShort(0x90, 60, 100));
    }
    in.device->stop();
    in.device.reset();
    snd_seq_close(sender);
}

} // namespace
} // namespace qv2::midi
