// Sequencer events back into the short messages of the MIDI wire format: one event gives up to four
// messages (14-bit controllers and parameter numbers travel as their controller pairs); events with no
// short form (system exclusive, queue and client notices) give none.
#pragma once

#include <alsa/asoundlib.h>

#include <array>
#include <cstdint>

namespace qv2::midi {

struct Repacked {
    std::array<std::uint32_t, 4> messages{};
    int count = 0;
};

Repacked repackEvent(const snd_seq_event_t& event);

} // namespace qv2::midi
