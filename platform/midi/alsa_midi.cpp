/*
 * Lists the ALSA sequencer ports that can be read and delivers the MIDI messages of one of them.
 * openInput finds a port by the name inputPorts gives it, subscribes to it from a sequencer client
 * of its own, and hands that client to an AlsaMidiInPort. From start to stop, a thread of that
 * port sleeps in poll, takes the waiting events, repacks them and calls the handler on that same
 * thread. stop ends it with the run flag and the wake-up descriptor.
 */
#include "platform/midi/alsa_midi.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/alsa_support.h"
#include "platform/device_names.h"
#include "platform/midi/seq_repack.h"

namespace qv2::midi {

namespace {

// The reader looks at its run flag at least this often, whatever the sequencer does.
constexpr int PollBoundMs = 100;
constexpr const char* ClientName = "Quorvalind 2";
constexpr const char* InputPortName = "MIDI In";

struct SeqClose {
    void operator()(snd_seq_t* s) const { snd_seq_close(s); }
};
using SeqHandle = std::unique_ptr<snd_seq_t, SeqClose>;
struct ClientInfoFree {
    void operator()(snd_seq_client_info_t* p) const { snd_seq_client_info_free(p); }
};
struct PortInfoFree {
    void operator()(snd_seq_port_info_t* p) const { snd_seq_port_info_free(p); }
};

int openSequencer(SeqHandle& handle) {
    quietAlsaLibrary();
    snd_seq_t* raw = nullptr;
    // Non-blocking, so that drainEvents gets an error instead of waiting once the queue is empty.
    const int err = snd_seq_open(&raw, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (err < 0) return err;
    handle.reset(raw);
    return 0;
}

struct Source {
    PortInfo info;
    int client = 0;
    int port = 0;
};

// Every port another client lets us read from and subscribe to, named as the lists show them.
std::vector<Source> readableSources(snd_seq_t* seq) {
    std::vector<Source> sources;
    snd_seq_client_info_t* rawClient = nullptr;
    snd_seq_port_info_t* rawPort = nullptr;
    if (snd_seq_client_info_malloc(&rawClient) < 0) return sources;
    const std::unique_ptr<snd_seq_client_info_t, ClientInfoFree> client(rawClient);
    if (snd_seq_port_info_malloc(&rawPort) < 0) return sources;
    const std::unique_ptr<snd_seq_port_info_t, PortInfoFree> port(rawPort);
    const int self = snd_seq_client_id(seq);
    constexpr unsigned Readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;

    // The queries look for the next number after the one set, so -1 starts at the first client,
    // and below at the first port.
    snd_seq_client_info_set_client(client.get(), -1);
    while (snd_seq_query_next_client(seq, client.get()) >= 0) {
        const int id = snd_seq_client_info_get_client(client.get());
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self) continue;
        const std::string clientName = snd_seq_client_info_get_name(client.get());
        snd_seq_port_info_set_client(port.get(), id);
        snd_seq_port_info_set_port(port.get(), -1);
        while (snd_seq_query_next_port(seq, port.get()) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(port.get());
            // Both capabilities are needed: a port that can be read but not subscribed to would
            // refuse the connection openInput makes.
            if ((caps & Readable) != Readable || (caps & SND_SEQ_PORT_CAP_NO_EXPORT) != 0) continue;
            const std::string portName = snd_seq_port_info_get_name(port.get());
            const int number = snd_seq_port_info_get_port(port.get());
            std::string description = clientName;
            description += ": ";
            description += portName;
            description += " (" + std::to_string(id) + ":" + std::to_string(number) + ")";
            sources.push_back(
                {{joinName(clientName, portName, MaxPortName), std::move(description)}, id, number});
        }
    }
    // Two ports may join to the same name, and openInput tells ports apart by name alone, so the
    // whole list is made unique at once; names and sources keep the same order.
    std::vector<std::string> names;
    names.reserve(sources.size());
    for (const Source& s : sources) names.push_back(s.info.name);
    makeNamesUnique(names, MaxPortName);
    for (std::size_t i = 0; i < sources.size(); ++i) sources[i].info.name = std::move(names[i]);
    return sources;
}

class AlsaMidiInPort final : public MidiInPort {
public:
    AlsaMidiInPort(SeqHandle seq, int wakeFd, MessageHandler handler, Clock& clock)
        : seq_(std::move(seq)), wakeFd_(wakeFd), handler_(std::move(handler)), clock_(clock) {}
    ~AlsaMidiInPort() override {
        // The thread uses both the sequencer and the wake-up descriptor, so it must have ended
        // before either is closed.
        stop();
        seq_.reset();
        ::close(wakeFd_);
    }
    AlsaMidiInPort(const AlsaMidiInPort&) = delete;
    AlsaMidiInPort& operator=(const AlsaMidiInPort&) = delete;

    int start() override;
    void stop() override;
    bool started() const override { return thread_.joinable(); }
    std::uint64_t overruns() const override { return overruns_.load(std::memory_order_relaxed); }

private:
    void run();
    void drainEvents();

    SeqHandle seq_;
    int wakeFd_;
    MessageHandler handler_;
    // Held by reference and read on the thread, so it must outlive the port.
    Clock& clock_;
    std::uint64_t startNs_ = 0;
    std::atomic<bool> run_{false};
    std::atomic<std::uint64_t> overruns_{0};
    std::thread thread_;
};

int AlsaMidiInPort::start() {
    if (started()) return 0;
    // What arrived while the port was not started is not delivered.
    snd_seq_drop_input(seq_.get());
    snd_seq_drop_input_buffer(seq_.get());
    // The start time and the flag are set before the thread exists: it reads startNs_ for its
    // times, and would leave at once if it found run_ false.
    startNs_ = clock_.nowNs();
    run_.store(true, std::memory_order_release);
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        run_.store(false);
        return threadStartError(e);
    }
    return 0;
}

void AlsaMidiInPort::stop() {
    // Returns once the thread has ended, so no handler call follows. It must not be called from
    // the handler, as a thread cannot join itself. The flag is cleared before the write so that
    // the woken thread sees it; should the write fail, the poll bound ends the wait.
    if (!thread_.joinable()) return;
    run_.store(false, std::memory_order_release);
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
    thread_.join();
    // Takes back the wake-up, which would otherwise make every poll after the next start return at
    // once.
    std::uint64_t drained = 0;
    (void)!::read(wakeFd_, &drained, sizeof drained);
}

void AlsaMidiInPort::drainEvents() {
    // Reads until the sequencer has nothing more, or the port is being stopped.
    while (run_.load(std::memory_order_acquire)) {
        snd_seq_event_t* event = nullptr;
        const int r = snd_seq_event_input(seq_.get(), &event);
        // The queue overflowed and events were lost. Each report counts once, whatever number was
        // lost, and reading goes on.
        if (r == -ENOSPC) {
            overruns_.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        // An empty queue shows as -EAGAIN; other errors also end this round, and run goes back to
        // poll.
        if (r < 0 || event == nullptr) return;
        const Repacked repacked = repackEvent(*event);
        // Milliseconds since start, taken as the event is read: 2,500,000 ns gives 2. The 32 bits
        // wrap after about 49.7 days.
        const auto timeMs = static_cast<std::uint32_t>((clock_.nowNs() - startNs_) / 1000000u);
        for (int i = 0; i < repacked.count && run_.load(std::memory_order_acquire); ++i)
            handler_({repacked.messages[static_cast<std::size_t>(i)], timeMs});
    }
}

void AlsaMidiInPort::run() {
    // No more than the sequencer's descriptors and the wake-up descriptor.
    constexpr int MaxFds = 8;
    std::array<pollfd, MaxFds> fds{};
    // One slot is kept for the wake-up descriptor, which goes right after the sequencer's: with
    // one of those it is fds[1] and poll watches two.
    const int seqFds = std::clamp(snd_seq_poll_descriptors_count(seq_.get(), POLLIN), 0, MaxFds - 1);
    snd_seq_poll_descriptors(seq_.get(), fds.data(), static_cast<unsigned>(seqFds), POLLIN);
    fds[static_cast<std::size_t>(seqFds)] = {wakeFd_, POLLIN, 0};
    const auto count = static_cast<nfds_t>(seqFds) + 1;
    while (run_.load(std::memory_order_acquire)) {
        const int ready = ::poll(fds.data(), count, PollBoundMs);
        // A timeout or an interrupted poll only leads back to the flag. The wake-up descriptor is
        // not read here: it is signalled only after the flag is cleared, which ends the loop.
        if (ready <= 0 || !run_.load(std::memory_order_acquire)) continue;
        drainEvents();
    }
}

} // namespace

std::string midiErrorText(int error) {
    return alsaErrorText(error);
}

AlsaMidi::AlsaMidi(Clock& clock) : clock_(clock) {
    quietAlsaLibrary();
}

int AlsaMidi::sequencerAvailable() {
    SeqHandle seq;
    return openSequencer(seq);
}

std::vector<PortInfo> AlsaMidi::inputPorts() {
    std::vector<PortInfo> ports;
    SeqHandle seq;
    if (openSequencer(seq) < 0) return ports;
    for (Source& s : readableSources(seq.get())) ports.push_back(std::move(s.info));
    return ports;
}

Opened<MidiInPort> AlsaMidi::openInput(std::string_view name, MessageHandler handler) {
    if (!handler) return {nullptr, -EINVAL};
    SeqHandle seq;
    if (int err = openSequencer(seq); err < 0) return {nullptr, err};
    // The ports are listed afresh, so one that has gone since inputPorts gives -ENOENT.
    const std::vector<Source> sources = readableSources(seq.get());
    const auto source =
        std::find_if(sources.begin(), sources.end(), [&](const Source& s) { return s.info.name == name; });
    if (source == sources.end()) return {nullptr, -ENOENT};

    snd_seq_set_client_name(seq.get(), ClientName);
    // The capabilities are seen from the other side: the source writes to this port.
    const int port = snd_seq_create_simple_port(
        seq.get(), InputPortName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0) return {nullptr, port};
    // Events can queue from here on, before the port is started; start drops them. On failure,
    // closing the sequencer also takes the new port away.
    if (int err = snd_seq_connect_from(seq.get(), port, source->client, source->port); err < 0)
        return {nullptr, err};
    // Made last, because the earlier returns would not close it; from here the port object owns
    // it.
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) return {nullptr, -errno};
    return {std::make_unique<AlsaMidiInPort>(std::move(seq), wakeFd, std::move(handler), clock_), 0};
}

} // namespace qv2::midi
