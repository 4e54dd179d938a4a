/*
 * Builds a QFont from the application's font, the family and height held in the application state
 * being laid over it.
 */
#include "ui/windows/shared/system_fonts.h"

#include <QApplication>
#include <algorithm>

#include "app/app_state.h"

namespace qv2 {

QFont SystemFont(SystemFontKind kind) {
    struct Face {
        const ShortString<255>& name;
        s32 height;
    };
    const Face face = kind == SystemFontKind::Message     ? Face{MessageFontName, MessageFontHeight}
                      : kind == SystemFontKind::IconTitle ? Face{IconFontName, IconFontHeight}
                                                          : Face{StatusFontName, StatusFontHeight};
    QFont font = QApplication::font();
    if (face.name.empty()) return font;
    font.setFamily(QString::fromStdString(face.name.str()));
    // A height of 0 or less keeps the application font's size, so only the family changes.
    if (face.height > 0) font.setPixelSize(std::max(face.height, 1));
    return font;
}

} // namespace qv2
