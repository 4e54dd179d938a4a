// The sample editor's and the recorder's texts in the chosen language.
#pragma once

#include <QString>

#include "core/config_state.h"

namespace qv2 {

inline QString LangText(const char* french, const char* english) {
    return QString::fromUtf8(Language == 0 ? french : english);
}

} // namespace qv2
