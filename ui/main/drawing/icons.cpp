#include "ui/main/drawing/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>
#include <limits>
#include <map>

#include "core/config_state.h"

// "CUR1" as C text, read without the image-format plugins, whose first use looks through every one of them:
// the cursor is installed at start-up.
#include "resources/cursors/cur1.xpm"

namespace qv2 {

namespace {

struct IconFile {
    std::string_view button;
    const char* file;
};

// Main tool bar, then the window tool bar, then the tool windows' bars.
constexpr IconFile IconFiles[] = {
    {"tnewb", "new"},
    {"topenb", "open"},
    {"tsaveb", "save"},
    {"tplayb", "play"},
    {"tplaypattb", "play_pattern"},
    {"tloopb", "play_loop"},
    {"tstopb", "stop"},
    {"teditb", "edit"},
    {"tmode", "mode"},
    {"tfullb", "full_screen"},
    {"tconfigb", "configuration"},
    {"thelp", "help"},
    {"twinstr", "instruments"},
    {"twspl", "samples"},
    {"twmixer", "mixer"},
    {"twfx", "track_effects"},
    {"twauto", "automation"},
    {"twpattern", "pattern"},
    {"twdrums", "drums"},
    // The instrument and sample pages' Delete button.
    {"tdelete", "trash"},
    // The drums window's tool bar.
    {"dloadb", "open"},
    {"dsaveb", "save"},
    {"dcutb", "cut"},
    {"dcopyb", "copy"},
    {"dpasteb", "paste"},
    {"dmoveb", "move"},
    {"dselectb", "select"},
    {"deditb", "pen"},
    {"tzoomb", "zoom"},
    {"tgrooveb", "groove"},
    // The export dialog's tool bar.
    {"tprevposb", "position_previous"},
    {"tnextposb", "position_next"},
    // The sample editor's tool bar.
    {"sload", "open"},
    {"ssave", "save"},
    {"srecord", "record"},
    {"scut", "cut"},
    {"scopy", "copy"},
    {"spaste", "paste"},
    {"szoomin", "zoom_in"},
    {"szoomout", "zoom_out"},
    {"szoom1", "zoom_one"},
    {"szoomsel", "zoom_selection"},
    {"sseeall", "see_all"},
    {"smodify", "modify"},
};

// The 16 standard colours.
constexpr std::array<QRgb, 16> StandardColors = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

QImage render(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

QImage renderSvg(const QString& path, QSize size) {
    QSvgRenderer renderer(path);
    return renderer.isValid() ? render(renderer, size) : QImage();
}

QRgb nearestStandard(QRgb c) {
    QRgb best = StandardColors[0];
    int bestDistance = std::numeric_limits<int>::max();
    for (QRgb s : StandardColors) {
        const int dr = qRed(c) - qRed(s), dg = qGreen(c) - qGreen(s), db = qBlue(c) - qBlue(s);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = s;
        }
    }
    return best;
}

// An icon's pictures at 16 and 32 pixels, rendered once: several tool bars show the same file, and a change
// of the tool-bar look asks for every icon again. Null pictures for a file that does not render.
struct IconImages {
    std::array<QImage, 2> full;
    std::array<QImage, 2> reduced; // made when the 16-colour set is first asked for
};

constexpr std::array<int, 2> IconSizes = {16, 32};

std::map<std::string_view, IconImages>& iconCache() {
    static std::map<std::string_view, IconImages> cache;
    return cache;
}

IconImages& iconImages(const char* file) {
    auto [it, added] = iconCache().try_emplace(file);
    IconImages& images = it->second;
    if (!added) return images;
    // One parse for both sizes.
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(file)));
    if (!renderer.isValid()) return images;
    for (std::size_t i = 0; i < IconSizes.size(); ++i)
        images.full[i] = render(renderer, QSize(IconSizes[i], IconSizes[i]));
    return images;
}

const std::array<QImage, 2>& imagesInSet(const char* file, bool fullColour) {
    IconImages& images = iconImages(file);
    if (fullColour || images.full[0].isNull()) return images.full;
    if (images.reduced[0].isNull())
        for (std::size_t i = 0; i < images.full.size(); ++i)
            images.reduced[i] = ReduceTo16Colors(images.full[i]);
    return images.reduced;
}

} // namespace

QImage ReduceTo16Colors(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? qRgba(0, 0, 0, 0) : nearestStandard(line[x]);
    }
    return out;
}

QIcon ToolbarIcon(std::string_view buttonName, bool fullColour) {
    for (const IconFile& f : IconFiles) {
        if (f.button != buttonName) continue;
        const std::array<QImage, 2>& images = imagesInSet(f.file, fullColour);
        if (images[0].isNull()) return {};
        QIcon icon;
        for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
        return icon;
    }
    return {};
}

QIcon ToolbarIcon(std::string_view buttonName) {
    return ToolbarIcon(buttonName, Display[Disp256Colors] != 0);
}

QImage LogoImage(bool dark) {
    return renderSvg(dark ? QStringLiteral(":/logos/qv2b.svg") : QStringLiteral(":/logos/qv2w.svg"),
                     QSize(256, 64));
}

QCursor ProgramCursor() {
    const QPixmap pixmap(cur1);
    return pixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(pixmap, 7, 7);
}

} // namespace qv2
