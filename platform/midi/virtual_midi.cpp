/*
 * Delivers test-made sequencer events to open ports synchronously, on the thread that calls send.
 * openInput gives the caller ownership of a port and keeps a plain pointer to it in open_; the
 * port's destructor takes that pointer out again through remove, so the system has to outlive its
 * ports. send picks the ports by source name, and deliver repacks the event and calls the handler
 * once per short message. The clock and the fault counters belong to others and are shared by
 * reference.
 */
#include "platform/midi/virtual_midi.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/midi/seq_repack.h"

namespace qv2::midi {

class VirtualMidiInPort final : public MidiInPort {
public:
    VirtualMidiInPort(VirtualMidi& system, std::string source, MessageHandler handler, SimClock& clock,
                      VirtualMidi::Faults& faults)
        : system_(system), source_(std::move(source)), handler_(std::move(handler)), clock_(clock),
          faults_(faults) {}
    ~VirtualMidiInPort() override { system_.remove(this); }
    VirtualMidiInPort(const VirtualMidiInPort&) = delete;
    VirtualMidiInPort& operator=(const VirtualMidiInPort&) = delete;

    // Spends one injected failure per call, leaving the started state as it was. A successful call
    // makes the present the new zero of the message times, even on a port already started.
    int start() override {
        if (faults_.startFailures > 0) {
            --faults_.startFailures;
            return faults_.error;
        }
        started_ = true;
        startNs_ = clock_.nowNs();
        return 0;
    }
    void stop() override { started_ = false; }
    bool started() const override { return started_; }
    std::uint64_t overruns() const override { return 0; }

    const std::string& source() const { return source_; }
    void deliver(const snd_seq_event_t& event) {
        if (!started_) return;
        const Repacked r = repackEvent(event);
        // Whole milliseconds, rounded down: 2,999,999 ns after start gives 2. All messages of one
        // event share this time.
        const auto timeMs = static_cast<std::uint32_t>((clock_.nowNs() - startNs_) / 1000000u);
        for (int i = 0; i < r.count; ++i) handler_({r.messages[static_cast<std::size_t>(i)], timeMs});
    }

private:
    VirtualMidi& system_;
    std::string source_;
    MessageHandler handler_;
    SimClock& clock_;
    VirtualMidi::Faults& faults_;
    bool started_ = false;
    std::uint64_t startNs_ = 0;
};

VirtualMidi::VirtualMidi(SimClock& clock)
    : clock_(clock), ports_{{"Virtual Keyboard:Port 1", "Virtual Keyboard: Port 1 (20:0)"}} {}

VirtualMidi::~VirtualMidi() = default;

Opened<MidiInPort> VirtualMidi::openInput(std::string_view name, MessageHandler handler) {
    if (!handler) return {nullptr, -EINVAL};
    // The injected failure comes before the name lookup, so an unknown name uses one up too; an
    // empty handler does not.
    if (faults_.openFailures > 0) {
        --faults_.openFailures;
        return {nullptr, faults_.error};
    }
    if (std::none_of(ports_.begin(), ports_.end(), [&](const PortInfo& p) { return p.name == name; }))
        return {nullptr, -ENOENT};
    auto port =
        std::make_unique<VirtualMidiInPort>(*this, std::string(name), std::move(handler), clock_, faults_);
    open_.push_back(port.get());
    return {std::move(port), 0};
}

void VirtualMidi::remove(VirtualMidiInPort* port) {
    open_.erase(std::remove(open_.begin(), open_.end(), port), open_.end());
}

void VirtualMidi::send(std::string_view name, const snd_seq_event_t& event) {
    // Handlers run inside this loop and may open or close ports, which changes open_. The copy
    // keeps the iteration valid, and the search in open_ comes before p is dereferenced because a
    // handler may have destroyed that port meanwhile.
    const std::vector<VirtualMidiInPort*> ports = open_;
    for (VirtualMidiInPort* p : ports) {
        if (std::find(open_.begin(), open_.end(), p) != open_.end() && p->source() == name) p->deliver(event);
    }
}

void VirtualMidi::sendNoteOn(std::string_view name, int channel, int note, int velocity) {
    send(name, noteEvent(SND_SEQ_EVENT_NOTEON, channel, note, velocity));
}

void VirtualMidi::sendNoteOff(std::string_view name, int channel, int note, int velocity) {
    send(name, noteEvent(SND_SEQ_EVENT_NOTEOFF, channel, note, velocity));
}

void VirtualMidi::sendController(std::string_view name, int channel, int param, int value) {
    send(name, controlEvent(SND_SEQ_EVENT_CONTROLLER, channel, static_cast<unsigned>(param), value));
}

// The casts keep the low 8 bits and repackEvent then masks further: note 200 arrives as 72,
// channel 17 as 1.
snd_seq_event_t noteEvent(snd_seq_event_type_t type, int channel, int note, int velocity) {
    snd_seq_event_t e{};
    e.type = type;
    e.data.note.channel = static_cast<unsigned char>(channel);
    e.data.note.note = static_cast<unsigned char>(note);
    e.data.note.velocity = static_cast<unsigned char>(velocity);
    return e;
}

snd_seq_event_t controlEvent(snd_seq_event_type_t type, int channel, unsigned param, int value) {
    snd_seq_event_t e{};
    e.type = type;
    e.data.control.channel = static_cast<unsigned char>(channel);
    e.data.control.param = param;
    e.data.control.value = value;
    return e;
}

} // namespace qv2::midi
