/*
 * Makes the recorder's texts in French or English. The language is looked up at each call, so a
 * change shows the next time a text is asked for.
 */
#include "app/recorder/recorder_texts.h"

#include <array>

#include "core/config_state.h"
#include "engine/output/output_errors.h"

namespace qv2 {

namespace {

struct Text {
    const char* french;
    const char* english;
};

std::string_view inLanguage(const Text& t) {
    // 0 is French, any other value English.
    return Language == 0 ? t.french : t.english;
}

constexpr std::string_view DefaultInput = "default";
constexpr Text DefaultName{"Entrée par défaut", "Default input"};
constexpr Text SilentName{"Entrée muette", "Silent input"};

struct Server {
    std::string_view device;
    const char* name;
};
constexpr std::array<Server, 3> Servers{
    {{"pipewire", "PipeWire"}, {"pulse", "PulseAudio"}, {"jack", "JACK"}}};

constexpr Text Caption{"Quorvalind - Enregistreur", "Quorvalind - Recorder"};
constexpr Text OpenFailed{"Impossible d'ouvrir l'entrée « %s » : ", "Unable to open the input \"%s\": "};
constexpr Text NoTarget{"Aucun échantillon où enregistrer : choisissez d'abord un instrument.",
                        "No sample to record into: choose an instrument first."};

} // namespace

// The order of the tests decides: the default input keeps its own name even when emulated, and a
// known server's name wins over the description.
std::string RecorderSourceName(const audio::DeviceInfo& source) {
    if (source.name == DefaultInput) return std::string(inLanguage(DefaultName));
    if (source.emulated) return std::string(inLanguage(SilentName));
    for (const Server& s : Servers)
        if (source.name == s.device) return s.name;
    // Only the first line is kept; without a line break find gives npos and the whole description
    // stays.
    const std::string_view description =
        std::string_view(source.description).substr(0, source.description.find('\n'));
    return std::string(description.empty() ? std::string_view(source.name) : description);
}

std::string_view RecorderCaption() {
    return inLanguage(Caption);
}

std::string RecorderOpenFailedText(std::string_view sourceName, int error) {
    std::string text(inLanguage(OpenFailed));
    // The position is used unchecked, so each translation must contain %s.
    text.replace(text.find("%s"), 2, sourceName);
    // Closing dots and spaces are stripped so that the text ends in exactly one full stop: "busy.
    // " gives "busy."
    std::string reason = DeviceErrorReason(error);
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    text += reason;
    text += '.';
    return text;
}

std::string_view RecorderNoTargetText() {
    return inLanguage(NoTarget);
}

} // namespace qv2
