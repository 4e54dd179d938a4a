/*
 * Finds icons by resource name in a small table of SVG files and can draw one onto a solid square
 * picture.
 */
#include "ui/windows/module_params/main_icons.h"

#include <QPainter>
#include <array>

namespace qv2 {
namespace {

struct IconFile {
    std::string_view name;
    const char* file;
};
// The first entry has to stay the program's icon, because MainIcon falls back to index 0.
constexpr std::array<IconFile, 6> IconFiles{{
    {"MAINICON", ":/icons/quorvalind2.svg"},
    {"MAINICON1", ":/icons/mainicon1.svg"},
    {"MAINICON2", ":/icons/mainicon2.svg"},
    {"MAINICON3", ":/icons/mainicon3.svg"},
    {"MAINICON4", ":/icons/mainicon4.svg"},
    {"MAINICONA", ":/icons/mainicona.svg"},
}};

} // namespace

QIcon MainIcon(std::string_view name) {
    for (const IconFile& f : IconFiles)
        if (f.name == name) return QIcon(QString::fromLatin1(f.file));
    return QIcon(QString::fromLatin1(IconFiles[0].file));
}

QPixmap MainIconPicture(std::string_view name, const QColor& face) {
    constexpr int Size = 32;
    QPixmap picture(Size, Size);
    // A new QPixmap has undefined content, which would show through the icon's transparent parts.
    picture.fill(face);
    QPainter painter(&picture);
    MainIcon(name).paint(&painter, 0, 0, Size, Size);
    return picture;
}

} // namespace qv2
