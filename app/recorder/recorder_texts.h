// What the recorder tells the user, in the interface language: its inputs by short names, the caption of its
// boxes, the box of an input that did not open and the box of a start without a sample to record into.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"

namespace qv2 {

// "Entrée par défaut" / "Default input" for the system's default input, "Entrée muette" / "Silent input" for
// the one that hears nothing, the sound servers by their names, a card by its description's first line.
std::string RecorderSourceName(const audio::DeviceInfo& source);

// "Quorvalind - Enregistreur" / "Quorvalind - Recorder".
std::string_view RecorderCaption();

// The input, by its short name, and the reason it did not open (as the output's box gives it).
std::string RecorderOpenFailedText(std::string_view sourceName, int error);

// Start without a sample to record into (XM mode without an instrument).
std::string_view RecorderNoTargetText();

} // namespace qv2
