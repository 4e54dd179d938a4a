/*
 * Reads font strips from the resources into the shared font set and wraps Qt images for the
 * blitters. Loading selects nothing: WorkFontBitmap stays null until SelectFont runs.
 */
#include "ui/main/glyphs/font_loader.h"

#include <QFile>

#include "ui/main/glyphs/pattern_fonts.h"

namespace qv2 {

int LoadPatternFonts() {
    int loaded = 0;
    for (int slot = 0; slot < MaxPatternFonts; ++slot) {
        QFile file(QStringLiteral(":/fonts/font%1.pgm").arg(slot));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        const auto strip =
            ParseFontStrip(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!strip) continue;
        PatternFonts().setFont(slot, *strip);
        ++loaded;
    }
    return loaded;
}

IndexedView ViewOf(QImage& image) {
    // The view borrows the image's pixels, so it must not outlive them.
    if (image.format() != QImage::Format_Indexed8 || image.isNull()) return {};
    return IndexedView{image.bits(), static_cast<int>(image.bytesPerLine()), image.width(), image.height()};
}

} // namespace qv2
