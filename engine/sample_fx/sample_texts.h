// Sample functions, private: the texts of their dialogs, French and English by the language setting.
#pragma once

#include "core/config_state.h"

namespace qv2 {

struct SampleTexts {
    const char* resampleCaption;
    const char* resamplePrompt;
    const char* delayCaption;
    const char* left;
    const char* right;
};

inline const SampleTexts& CurrentSampleTexts() {
    static constexpr SampleTexts French{"Rééchantilloner", "Entrez la nouvelle fréquence :", "Délai",
                                        "Gauche", "Droite"};
    static constexpr SampleTexts English{"Resample", "Enter the new frequency :", "Delay", "Left", "Right"};
    return Language == 0 ? French : English;
}

} // namespace qv2
