/*
 * Finds an icon's resource file by name and makes icons and dialog pictures from it. MainIcon and
 * MainIconPicture both end up in MainIconFile, so its fallback for unknown names covers them too.
 */
#include "ui/windows/shared/main_icons.h"

#include <QPainter>
#include <array>

namespace qv2 {
namespace {

struct IconFile {
    std::string_view name;
    const char* file;
};
// The program's icon must stay first, because the fallback takes entry 0.
constexpr std::array<IconFile, 10> IconFiles{{
    {"MAINICON", ":/icons/quorvalind2.svg"},
    {"MAINICON1", ":/icons/module_qv2.svg"},
    {"MAINICON2", ":/icons/module_xm.svg"},
    {"MAINICON3", ":/icons/module_it.svg"},
    {"MAINICON4", ":/icons/module_mod.svg"},
    {"MAINICONA", ":/icons/module_s3m.svg"},
    {"MAINICON5", ":/icons/item_instrument.svg"},
    {"MAINICON6", ":/icons/item_sample.svg"},
    {"MAINICON7", ":/icons/item_pattern.svg"},
    {"MAINICON9", ":/icons/item_envelope.svg"},
}};

} // namespace

QString MainIconFile(std::string_view name) {
    for (const IconFile& f : IconFiles)
        if (f.name == name) return QString::fromLatin1(f.file);
    return QString::fromLatin1(IconFiles[0].file);
}

QIcon MainIcon(std::string_view name) {
    return QIcon(MainIconFile(name));
}

QPixmap MainIconPicture(std::string_view name, const QColor& face) {
    constexpr int Size = 32;
    QPixmap picture(Size, Size);
    // A new QPixmap has undefined contents, so it is filled before painting; the face colour then
    // shows through the icon's transparent parts.
    picture.fill(face);
    QPainter painter(&picture);
    MainIcon(name).paint(&painter, 0, 0, Size, Size);
    return picture;
}

} // namespace qv2
