#include "ui/main/drawing/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>
#include <limits>

#include "core/config_state.h"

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

QImage renderSvg(const QString& path, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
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
        const QString path = QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(f.file));
        QIcon icon;
        for (int size : {16, 32}) {
            QImage image = renderSvg(path, QSize(size, size));
            if (image.isNull()) return {};
            if (!fullColour) image = ReduceTo16Colors(image);
            icon.addPixmap(QPixmap::fromImage(image));
        }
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
    const QPixmap pixmap(QStringLiteral(":/cursors/cur1.xpm"));
    return pixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(pixmap, 7, 7);
}

} // namespace qv2
