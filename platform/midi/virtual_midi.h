// The virtual MIDI back-end for tests: ports that exist only by name, messages sent by the test and
// delivered at once on its own thread (repacked from sequencer events exactly as AlsaMidi does), times
// from a SimClock, and open or start failures on demand.
#pragma once

#include <alsa/asoundlib.h>

#include <cerrno>
#include <vector>

#include "platform/clock.h"
#include "platform/midi/midi_input.h"

namespace qv2::midi {

class VirtualMidiInPort;

// Sequencer events as a source port sends them: a note event (on, off, key pressure) or a controller
// type event (controller, program change, pitch bend...).
snd_seq_event_t noteEvent(snd_seq_event_type_t type, int channel, int note, int velocity);
snd_seq_event_t controlEvent(snd_seq_event_type_t type, int channel, unsigned param, int value);

class VirtualMidi final : public MidiSystem {
public:
    struct Faults {
        int openFailures = 0;
        int startFailures = 0;
        int error = -EBUSY;
    };

    // One port, "Virtual Keyboard:Port 1", until setPorts says otherwise.
    explicit VirtualMidi(SimClock& clock);
    ~VirtualMidi() override; // close every port first
    VirtualMidi(const VirtualMidi&) = delete;
    VirtualMidi& operator=(const VirtualMidi&) = delete;

    void setPorts(std::vector<PortInfo> ports) { ports_ = std::move(ports); }
    Faults& faults() { return faults_; }

    // The source port `name` sends a sequencer event, or a note-on, note-off or controller event, to
    // every open and started port connected to it.
    void send(std::string_view name, const snd_seq_event_t& event);
    void sendNoteOn(std::string_view name, int channel, int note, int velocity);
    void sendNoteOff(std::string_view name, int channel, int note, int velocity);
    void sendController(std::string_view name, int channel, int param, int value);

    std::size_t openPorts() const { return open_.size(); }

    std::vector<PortInfo> inputPorts() override { return ports_; }
    Opened<MidiInPort> openInput(std::string_view name, MessageHandler handler) override;

    void remove(VirtualMidiInPort* port);

private:
    SimClock& clock_;
    std::vector<PortInfo> ports_;
    Faults faults_;
    std::vector<VirtualMidiInPort*> open_;
};

} // namespace qv2::midi
