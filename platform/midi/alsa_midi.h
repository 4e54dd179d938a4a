// MIDI input over the ALSA sequencer. Ports are named "client:port" from the sequencer's client and port
// names (not their numbers, which change when devices come and go), cut to 31 bytes. An open port is a
// sequencer client of our own with one writable port subscribed to the source; a reader thread polls
// the sequencer (with a bound, and an eventfd to stop it at once), repacks each event into short
// messages and hands them to the handler.
#pragma once

#include "platform/clock.h"
#include "platform/midi/midi_input.h"

namespace qv2::midi {

class AlsaMidi final : public MidiSystem {
public:
    // Message times are taken from `clock`.
    explicit AlsaMidi(Clock& clock);

    std::vector<PortInfo> inputPorts() override;
    Opened<MidiInPort> openInput(std::string_view name, MessageHandler handler) override;

    // Whether the sequencer can be opened on this machine at all (0, or why not).
    static int sequencerAvailable();

private:
    Clock& clock_;
};

} // namespace qv2::midi
