// The playback and the capture device lists, assembled from what libasound reports: "default" first, then
// the sound servers it knows for that direction, then every device of that direction of every card as
// "hw:CARD=<id>,DEV=<n>" (the card's id is stable across reboots and other cards coming and going, its
// number is not), and "null" last, marked emulated. Names fit 31 bytes and are unique.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace qv2::audio {

// One entry of libasound's PCM name hints.
struct PcmHint {
    std::string name;
    std::string description; // may span lines; the first is kept
    std::string direction;   // "Input", "Output" or empty for both
};

// One playback or capture device of a card.
struct CardPcm {
    std::string cardId;   // e.g. "PCH"
    std::string cardName; // e.g. "HDA Intel PCH"
    int device = 0;
    std::string pcmName; // e.g. "ALC892 Analog"
};

enum class StreamDirection { Output, Input };

std::vector<DeviceInfo> assembleDeviceList(const std::vector<PcmHint>& hints,
                                           const std::vector<CardPcm>& cards, StreamDirection direction);

inline std::vector<DeviceInfo> assembleOutputList(const std::vector<PcmHint>& hints,
                                                  const std::vector<CardPcm>& cards) {
    return assembleDeviceList(hints, cards, StreamDirection::Output);
}

// The name of a card's device.
std::string cardPcmName(const std::string& cardId, int device);

} // namespace qv2::audio
