// A text a window shows in the interface language: French (Language 0) or English (any other value).
#pragma once

#include <QString>

#include "core/config_state.h"

namespace qv2 {

struct UiText {
    const char* french;
    const char* english;
};

inline QString Tr(const UiText& text) {
    return QString::fromUtf8(Language != 0 ? text.english : text.french);
}

} // namespace qv2
