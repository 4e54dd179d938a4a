// MIDI input: the readable ports of the system, and an open port that hands every incoming channel or
// system message to a handler as a short message, status | data1 << 8 | data2 << 16, stamped with the
// milliseconds since the port was started. Back-ends: AlsaMidi (the ALSA sequencer) in the program,
// VirtualMidi in tests. Errors are 0 or a negative errno value; midiErrorText names them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/opened.h"

namespace qv2::midi {

struct ShortMessage {
    std::uint32_t message = 0; // status | data1 << 8 | data2 << 16
    std::uint32_t timeMs = 0;  // since start
    std::uint8_t status() const { return static_cast<std::uint8_t>(message); }
    std::uint8_t data1() const { return static_cast<std::uint8_t>(message >> 8); }
    std::uint8_t data2() const { return static_cast<std::uint8_t>(message >> 16); }
};

constexpr std::uint32_t packShort(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    return std::uint32_t{status} | std::uint32_t{data1} << 8 | std::uint32_t{data2} << 16;
}

// Called on the port's reader thread (on the sender's thread with VirtualMidi) for each message, in
// order. It must not block and must not call into the port: post what it decides to the UI thread.
using MessageHandler = std::function<void(const ShortMessage&)>;

struct PortInfo {
    std::string name;        // "client:port", at most 31 bytes, stable: stored in the configuration
    std::string description; // for display only
};

inline constexpr std::size_t MaxPortName = 31;

class MidiInPort {
public:
    // Stops and disconnects; the handler is never called after it returns.
    virtual ~MidiInPort() = default;
    // Messages are delivered from now on; what arrived before is dropped.
    virtual int start() = 0;
    // Delivery ends; once stop returns the handler is not running and is not called again until start.
    virtual void stop() = 0;
    virtual bool started() const = 0;
    // Events the system dropped because they came faster than they were read.
    virtual std::uint64_t overruns() const = 0;
};

class MidiSystem {
public:
    virtual ~MidiSystem() = default;
    // The ports that can be read from, in the system's order. Allocates.
    virtual std::vector<PortInfo> inputPorts() = 0;
    // Opens the port of that name (-ENOENT when there is none), connected but not yet started.
    virtual Opened<MidiInPort> openInput(std::string_view name, MessageHandler handler) = 0;
};

std::string midiErrorText(int error);

} // namespace qv2::midi
