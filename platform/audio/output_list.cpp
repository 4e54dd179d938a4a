/*
 * Builds a device list from four sources in a fixed order: the default entry, the known sound
 * servers, the card devices and the null entry. Descriptions come from the hints where there are
 * any, otherwise from the card data or a fixed text. A last pass over the finished list fits the
 * names to the limit and makes them unique. No state is kept between calls.
 */
#include "platform/audio/output_list.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/device_names.h"

namespace qv2::audio {

namespace {

// The sound servers offered by name when libasound knows them.
constexpr std::array<std::string_view, 3> SoundServers = {"pipewire", "pulse", "jack"};

constexpr std::string_view DefaultName = "default";
constexpr std::string_view NullName = "null";

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The result points into hints, so it is valid only while that vector is unchanged; null when no
// name matches.
const PcmHint* findHint(const std::vector<PcmHint>& hints, std::string_view name) {
    const auto it =
        std::find_if(hints.begin(), hints.end(), [&](const PcmHint& h) { return h.name == name; });
    return it == hints.end() ? nullptr : &*it;
}

// The fallback serves both a name without a hint and a hint with an empty description.
std::string describe(const std::vector<PcmHint>& hints, std::string_view name, std::string_view fallback) {
    const PcmHint* hint = findHint(hints, name);
    return hint != nullptr && !hint->description.empty() ? firstLine(hint->description)
                                                         : std::string(fallback);
}

} // namespace

std::string cardPcmName(const std::string& cardId, int device) {
    return "hw:CARD=" + cardId + ",DEV=" + std::to_string(device);
}

std::vector<DeviceInfo> assembleDeviceList(const std::vector<PcmHint>& hints,
                                           const std::vector<CardPcm>& cards, StreamDirection direction) {
    const bool output = direction == StreamDirection::Output;
    // A hint names the one direction its device has, or none when it has both.
    const std::string_view otherDirection = output ? "Input" : "Output";
    std::vector<DeviceInfo> list;
    list.push_back({std::string(DefaultName),
                    describe(hints, DefaultName, output ? "Default output" : "Default input"), false});
    for (std::string_view server : SoundServers) {
        const PcmHint* hint = findHint(hints, server);
        // Comparing with the opposite direction lets a hint without one into both lists: for
        // outputs "Input" is refused, while "Output" and an empty direction pass.
        if (hint != nullptr && hint->direction != otherDirection)
            list.push_back({std::string(server), describe(hints, server, server), false});
    }
    for (const CardPcm& pcm : cards) {
        std::string description = pcm.cardName;
        if (!pcm.pcmName.empty()) description += ": " + pcm.pcmName;
        list.push_back({cardPcmName(pcm.cardId, pcm.device), description, false});
    }
    list.push_back({std::string(NullName),
                    describe(hints, NullName, output ? "Discard all samples" : "Generate zero samples"),
                    true});

    // Names are fitted before they are made unique, since shortening can make two of them equal.
    // The order of list is kept, so index i leads each name back to its own entry.
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const DeviceInfo& d : list) names.push_back(fitName(d.name, MaxDeviceName));
    makeNamesUnique(names, MaxDeviceName);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].name = std::move(names[i]);
    return list;
}

} // namespace qv2::audio
