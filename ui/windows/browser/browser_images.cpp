/*
 * Turns image numbers, volume kinds and the tree's roots into icons. Shell and theme icons are
 * tried first and replaced by the style's standard icon when the desktop has none; the program's
 * own pictures have no such fallback and come out as an empty icon when the file cannot be drawn.
 * Nothing is kept between calls, so each one builds its icon anew.
 */
#include "ui/windows/browser/browser_images.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <string_view>

#include "core/config_desktop.h"
#include "ui/main/services/qt_desktop.h"
#include "ui/windows/browser/logic/browser_codes.h"
#include "ui/windows/shared/main_icons.h"

namespace qv2 {

namespace {

// The program's pictures of images 2..10.
constexpr std::string_view ItemPictures[] = {
    "MAINICON1", "MAINICON2", "MAINICON3", "MAINICON4", "MAINICONA",
    "MAINICON5", "MAINICON6", "MAINICON7", "MAINICON9",
};

QIcon svgIcon(std::string_view name) {
    QSvgRenderer renderer(MainIconFile(name));
    QIcon icon;
    if (!renderer.isValid()) return icon;
    // Drawn once per size, so the small and the large icons are both sharp instead of one being
    // scaled from the other.
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        // A new pixmap holds undefined pixels; without this they would show through the picture's
        // empty areas.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon styleIcon(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

// A shell icon location of the configuration (ShellIcons[entry]) as the desktop maps it, else the style's.
QIcon shellIcon(int entry, QStyle::StandardPixmap fallback) {
    QIcon icon = QtDesktop::IconOf(LoadShellIcon(ShellIcons[entry].view(), false));
    return icon.isNull() ? styleIcon(fallback) : icon;
}

QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QLatin1String(name), styleIcon(fallback));
}

} // namespace

QIcon BrowserImageIcon(int image) {
    switch (image) {
    case ImageFolder: return shellIcon(0, QStyle::SP_DirClosedIcon);
    case ImageFolderOpen: return shellIcon(1, QStyle::SP_DirOpenIcon);
    // Entry 2 is passed over here; BrowserWindowIcon uses it.
    case ImageShell3: return shellIcon(3, QStyle::SP_FileIcon);
    default: break;
    }
    // The table starts at ImageNativeModule, so ImageNativeModule + 4 takes MAINICONA. The range
    // must not outgrow the nine names.
    if (image >= ImageNativeModule && image <= ImageMainIcon9)
        return svgIcon(ItemPictures[image - ImageNativeModule]);
    return {};
}

QIcon BrowserWindowIcon() {
    QIcon icon = QtDesktop::IconOf(LoadShellIcon(ShellIcons[2].view(), true));
    return icon.isNull() ? themeIcon("system-file-manager", QStyle::SP_DirIcon) : icon;
}

QIcon ComputerIcon() {
    return themeIcon("computer", QStyle::SP_ComputerIcon);
}

QIcon HomeIcon() {
    return themeIcon("user-home", QStyle::SP_DirHomeIcon);
}

QIcon FileSystemIcon() {
    return themeIcon("drive-harddisk", QStyle::SP_DriveHDIcon);
}

QIcon VolumeIcon(VolumeKind kind) {
    switch (kind) {
    case VolumeKind::Removable: return themeIcon("drive-removable-media", QStyle::SP_DriveFDIcon);
    case VolumeKind::Network: return themeIcon("folder-remote", QStyle::SP_DriveNetIcon);
    case VolumeKind::Fixed: break;
    }
    return FileSystemIcon();
}

} // namespace qv2
