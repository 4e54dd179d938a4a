// A colour of the colour table ($00BBGGRR) as Qt's colour.
#pragma once

#include <QColor>

#include "core/config_colors.h"

namespace qv2 {

inline QColor QColorOf(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline QColor TableColor(int index) {
    return QColorOf(ColorTable[index]);
}

} // namespace qv2
