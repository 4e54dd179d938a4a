/*
 * Answers the configuration's questions about colours, screen depth and shell icons from Qt's
 * palette, primary screen and icon theme. Icons travel as numbers: extractIcon() stores a QIcon
 * and hands out its address, which IconOf() turns back into the icon.
 */
#include "ui/main/services/qt_desktop.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <array>

namespace qv2 {
namespace {

// The shell icon indexes the program uses, as theme icons.
struct ThemeIcon {
    int index;
    const char* name;
};
constexpr std::array<ThemeIcon, 6> ThemeIcons{{
    {3, "folder"},
    {4, "folder-open"},
    {5, "drive-harddisk"},
    {8, "drive-removable-media"},
    {11, "media-optical"},
    {15, "computer"},
}};

} // namespace

int QtDesktop::screenBitsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 32;
}

namespace {
// A colour as the colour table stores it: $00BBGGRR.
u32 tcolorOf(const QColor& c) {
    return static_cast<u32>(c.red()) | (static_cast<u32>(c.green()) << 8) |
           (static_cast<u32>(c.blue()) << 16);
}
} // namespace

u32 QtDesktop::buttonFaceColor() {
    return tcolorOf(QGuiApplication::palette().color(QPalette::Button));
}

u32 QtDesktop::buttonTextColor() {
    return tcolorOf(QGuiApplication::palette().color(QPalette::ButtonText));
}

// The index alone chooses the icon. One outside the table, or a name the icon theme lacks, gives
// 0.
IconHandle QtDesktop::extractIcon(std::string_view /*file*/, int index, bool /*small*/) {
    for (const ThemeIcon& t : ThemeIcons) {
        if (t.index != index) continue;
        QIcon icon = QIcon::fromTheme(QLatin1String(t.name));
        if (icon.isNull()) return 0;
        // Adding at the end of a deque leaves its older elements in place, so handles given out
        // earlier stay valid; a vector could move them.
        icons_.push_back(icon);
        return reinterpret_cast<IconHandle>(&icons_.back());
    }
    return 0;
}

// 0 and 1 stand for no icon. Any other value is used as an address, so it must come from an
// extractIcon() call on an object that still exists, as the icons die with it.
QIcon QtDesktop::IconOf(IconHandle handle) {
    return handle > 1 ? *reinterpret_cast<const QIcon*>(handle) : QIcon();
}

} // namespace qv2
