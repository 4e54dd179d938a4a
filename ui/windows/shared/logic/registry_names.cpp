/*
 * Translates registry names for display by looking up their English text in one constant table.
 * ShownRegistryName takes the language from the global setting or from its caller, asks
 * FrenchRegistryName for a match and falls back to the name it was given. Nothing is cached, so a
 * language change shows at the next call.
 */
#include "ui/windows/shared/logic/registry_names.h"

#include "core/config_state.h"

namespace qv2 {
namespace {

// The French side is a plain pointer to a literal, which lets the lookup hand it out directly and
// use nullptr for no match.
struct RegistryName {
    std::string_view english;
    const char* french;
};

// The English text is the search key and must equal the registered name byte for byte, case and
// punctuation included; otherwise the name stays English without any error. One entry serves every
// use of a name, and the first of two equal keys would win.
constexpr RegistryName Names[] = {
    // Effect commands
    {"FastTracker effect", "Effet FastTracker"},
    {"Portamento up", "Portamento haut"},
    {"Portamento down", "Portamento bas"},
    {"Glissando", "Glissando"},
    {"Vibrato", "Vibrato"},
    {"Tremolo", "Trémolo"},
    {"Set panning and polarity", "Régler panoramique et polarité"},
    {"Set offset", "Régler le décalage"},
    {"Set volume", "Régler le volume"},
    {"Set tempo, LPB and ticks", "Régler tempo, LPB et ticks"},
    {"Impulse Tracker effect", "Effet Impulse Tracker"},
    {"Weird", "Bizarre"},
    {"Set cutoff+resonance", "Régler coupure+résonance"},
    {"Set attack+decay", "Régler attaque+déclin"},
    {"Set cutoff+reso+attack+decay", "Régler coupure+réso+attaque+déclin"},
    {"Reverse", "Lecture inversée"},
    {"Set track volume", "Régler le volume de piste"},
    {"Set master volume", "Régler le volume général"},
    {"Set sync. offset", "Régler le décalage synchro"},
    {"Set track effect", "Choisir l'effet de piste"},
    {"Set track parameter 1", "Régler le paramètre de piste 1"},
    {"Set track parameter 2", "Régler le paramètre de piste 2"},
    {"Set track parameter 3", "Régler le paramètre de piste 3"},
    {"Set track parameter 4", "Régler le paramètre de piste 4"},
    {"Set track parameter 5", "Régler le paramètre de piste 5"},
    {"Set track parameter 6", "Régler le paramètre de piste 6"},
    {"Set track parameter 7", "Régler le paramètre de piste 7"},
    {"Set track parameter 8", "Régler le paramètre de piste 8"},
    {"Set track output", "Choisir la sortie de piste"},
    {"Visual effect", "Effet visuel"},
    // Track effects, long and short names
    {"No effect", "Sans effet"},
    {"Delay", "Délai"},
    {"Stereo Delay", "Délai stéréo"},
    {"St. Delay", "Délai st."},
    {"Filter", "Filtre"},
    {"Flange", "Flanger"},
    {"Analog Filter", "Filtre analogique"},
    {"Anlog Flt", "Filtre ana."},
    {"Distortion", "Distorsion"},
    // Track effect parameters ("Delay" above names one too)
    {"Depth", "Profondeur"},
    {"Feedback", "Réinjection"},
    {"Resonance", "Résonance"},
    {"LFO Waveform", "Onde du LFO"},
    {"LFO Period", "Période du LFO"},
    {"LFO Amplitude", "Amplitude du LFO"},
    {"Type", "Type"},
    {"Cutoff", "Coupure"},
    {"Width", "Largeur"},
    {"Level", "Niveau"},
    {"Thresold", "Seuil"},
    {"Curvature", "Courbure"},
    // The instrument's automation targets
    {"Instrument Cutoff", "Coupure de l'instrument"},
    {"Instrument Resonance", "Résonance de l'instrument"},
    {"Instrument Attack", "Attaque de l'instrument"},
    {"Instrument Decay", "Déclin de l'instrument"},
    // Mixing methods
    {"No interpolation", "Sans interpolation"},
    {"Linear interpolation", "Interpolation linéaire"},
};

} // namespace

// The result points to a string literal and stays valid for the whole run. A name that is the same
// in both languages, such as "Vibrato", still returns a pointer, so nullptr means only that the
// table lacks it.
const char* FrenchRegistryName(std::string_view english) {
    for (const RegistryName& n : Names)
        if (n.english == english) return n.french;
    return nullptr;
}

std::string_view ShownRegistryName(std::string_view name) {
    return ShownRegistryName(name, Language != 0);
}

// When no translation applies, the result views the caller's own characters: it lives no longer
// than they do and need not end in a zero byte.
std::string_view ShownRegistryName(std::string_view name, bool english) {
    if (english) return name;
    const char* french = FrenchRegistryName(name);
    return french != nullptr ? std::string_view(french) : name;
}

} // namespace qv2
