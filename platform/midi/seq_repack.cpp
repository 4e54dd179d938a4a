#include "platform/midi/seq_repack.h"

#include <algorithm>

#include "platform/midi/midi_input.h"

namespace qv2::midi {

namespace {

constexpr std::uint8_t low7(int v) {
    return static_cast<std::uint8_t>(v & 0x7F);
}
constexpr std::uint8_t high7(int v) {
    return static_cast<std::uint8_t>((v >> 7) & 0x7F);
}

// The status byte of an event type (channel messages: the high nibble, the channel is or-ed in).
struct EventStatus {
    snd_seq_event_type_t type;
    std::uint8_t status;
};
// Note events: data from the note number and the velocity.
constexpr std::array<EventStatus, 3> NoteEvents = {{
    {SND_SEQ_EVENT_NOTEOFF, 0x80},
    {SND_SEQ_EVENT_NOTEON, 0x90},
    {SND_SEQ_EVENT_KEYPRESS, 0xA0},
}};

// System messages without data.
constexpr std::array<EventStatus, 7> PlainSystemEvents = {{
    {SND_SEQ_EVENT_TUNE_REQUEST, 0xF6},
    {SND_SEQ_EVENT_CLOCK, 0xF8},
    {SND_SEQ_EVENT_START, 0xFA},
    {SND_SEQ_EVENT_CONTINUE, 0xFB},
    {SND_SEQ_EVENT_STOP, 0xFC},
    {SND_SEQ_EVENT_SENSING, 0xFE},
    {SND_SEQ_EVENT_RESET, 0xFF},
}};

template <std::size_t N>
const EventStatus* find(const std::array<EventStatus, N>& table, snd_seq_event_type_t type) {
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const EventStatus& k) { return k.type == type; });
    return it == table.end() ? nullptr : &*it;
}

void add(Repacked& r, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    r.messages[static_cast<std::size_t>(r.count++)] = packShort(status, data1, data2);
}

// A 14-bit parameter number and value as the four controller messages that carry it.
void addParameter(Repacked& r, std::uint8_t status, std::uint8_t msbNumber, std::uint8_t lsbNumber,
                  const snd_seq_ev_ctrl_t& c) {
    add(r, status, msbNumber, high7(static_cast<int>(c.param)));
    add(r, status, lsbNumber, low7(static_cast<int>(c.param)));
    add(r, status, 6, high7(c.value)); // data entry, coarse
    add(r, status, 38, low7(c.value)); // data entry, fine
}

} // namespace

Repacked repackEvent(const snd_seq_event_t& event) {
    Repacked r;
    if (const EventStatus* k = find(NoteEvents, event.type)) {
        const snd_seq_ev_note_t& n = event.data.note;
        add(r, static_cast<std::uint8_t>(k->status | (n.channel & 0x0F)), low7(n.note), low7(n.velocity));
        return r;
    }
    if (const EventStatus* k = find(PlainSystemEvents, event.type)) {
        add(r, k->status, 0, 0);
        return r;
    }
    const snd_seq_ev_ctrl_t& c = event.data.control;
    const auto channel = static_cast<std::uint8_t>(c.channel & 0x0F);
    const auto param = static_cast<int>(c.param);
    switch (event.type) {
    case SND_SEQ_EVENT_CONTROLLER: add(r, 0xB0 | channel, low7(param), low7(c.value)); break;
    case SND_SEQ_EVENT_PGMCHANGE: add(r, 0xC0 | channel, low7(c.value), 0); break;
    case SND_SEQ_EVENT_CHANPRESS: add(r, 0xD0 | channel, low7(c.value), 0); break;
    case SND_SEQ_EVENT_PITCHBEND: {
        // Clamped before the offset is added: a sender may put any 32-bit value in the event.
        const int v = std::clamp(c.value, -8192, 8191) + 8192;
        add(r, 0xE0 | channel, low7(v), high7(v));
        break;
    }
    case SND_SEQ_EVENT_CONTROL14:
        // Controllers 0..31 carry their coarse value, 32..63 their fine one.
        if (param < 32) {
            add(r, 0xB0 | channel, low7(param), high7(c.value));
            add(r, 0xB0 | channel, low7(param + 32), low7(c.value));
        } else {
            add(r, 0xB0 | channel, low7(param), low7(c.value));
        }
        break;
    case SND_SEQ_EVENT_NONREGPARAM: addParameter(r, 0xB0 | channel, 99, 98, c); break;
    case SND_SEQ_EVENT_REGPARAM: addParameter(r, 0xB0 | channel, 101, 100, c); break;
    case SND_SEQ_EVENT_SONGPOS: add(r, 0xF2, low7(c.value), high7(c.value)); break;
    case SND_SEQ_EVENT_SONGSEL: add(r, 0xF3, low7(c.value), 0); break;
    case SND_SEQ_EVENT_QFRAME: add(r, 0xF1, low7(c.value), 0); break;
    default: break;
    }
    return r;
}

} // namespace qv2::midi
