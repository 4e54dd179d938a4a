// The drawing routines: the colour table of the 8-bit images, the bevels pixel by pixel, integer scaling,
// and the pictures (icons in both sets, logos, cursor).
#include <gtest/gtest.h>

#include <QPainter>

#include <utility>

#include "core/config_colors.h"
#include "core/palette.h"
#include "ui/main/drawing/bevels.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/drawing/indexed_paint.h"

namespace qv2 {
namespace {

QPalette pinnedPalette() {
    QPalette pal;
    pal.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::Midlight, QColor(0xDD, 0xDD, 0xDD));
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Shadow, QColor(0x20, 0x20, 0x20));
    pal.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    pal.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x00));
    return pal;
}

TEST(DisplayPalette, OneColourTableFromThePaletteRamps) {
    ColorTable[ColBackground] = 0x000000;
    ColorTable[ColText] = 0xFFFFFF;
    RebuildDisplayPalette(pinnedPalette());
    const QList<QRgb>& table = DisplayColorTable();
    ASSERT_EQ(table.size(), 256);
    EXPECT_EQ(table[7], qRgb(255, 255, 255));
    EXPECT_EQ(table[3], qRgb(109, 109, 109));
    EXPECT_EQ(table[128], qRgb(0xC0, 0xC0, 0xC0)); // the face ramp from the palette's button colour
    EXPECT_EQ(table[135], qRgb(0, 0, 0));
    EXPECT_EQ(table[100], qRgb(0, 0, 0));
    const QImage image = MakeIndexedImage(4, 2);
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.colorTable(), table);
    EXPECT_EQ(image.pixelIndex(3, 1), 0);
    ColorTable[ColBackground] = 0x102030;
    EXPECT_EQ(BackgroundBrush().color(), QColor(0x30, 0x20, 0x10));
}

// A frame of 5 x 4 drawn on a cleared image, one letter a colour: L light, M midlight, D dark, S shadow.
std::vector<std::string> drawn(void (*draw)(QPainter&, const QPalette&, int, int, int, int), int w, int h) {
    QImage image(w + 2, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        draw(p, pinnedPalette(), 0, 0, w, h);
    }
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            switch (image.pixel(x, y) & 0xFFFFFF) {
            case 0xFFFFFF: row += 'L'; break;
            case 0xDDDDDD: row += 'M'; break;
            case 0x808080: row += 'D'; break;
            case 0x202020: row += 'S'; break;
            case 0xC0C0C0: row += 'F'; break;
            default: row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Bevels, SunkenFrameAtIsTwoLinesOnePixelRight) {
    // The image's background is white, which reads as L outside the frame (column 0 and the last).
    const auto rows = drawn(DrawFrameAt, 5, 5);
    // Outer top and left in button shadow, inner top and left in dark shadow, inner bottom and right in
    // button highlight, outer bottom and right in 3-D light; each edge ends one short of its far corner.
    const std::vector<std::string> want = {
        "LDDDDML", "LDSSLML", "LDSLLML", "LDLLLML", "LMMMMML",
    };
    EXPECT_EQ(rows, want);
}

TEST(Bevels, RaisedButtonFillsWithTheFace) {
    const auto rows = drawn(DrawRaisedButtonAt, 6, 5);
    EXPECT_EQ(rows[0].substr(1, 6), "LLLLLS");
    EXPECT_EQ(rows[1].substr(1, 6), "LMMMDS");
    EXPECT_EQ(rows[2].substr(1, 6), "LMFFDS");
    EXPECT_EQ(rows[3].substr(1, 6), "LDDDDS");
    EXPECT_EQ(rows[4].substr(1, 6), "SSSSSS");
    const auto pressed = drawn(DrawSunkenButtonAt, 6, 5);
    EXPECT_EQ(pressed[2].substr(1, 6), "SDFFML");
}

TEST(IndexedPaint, ScalesByAnIntegerFactorAboveRatioOne) {
    EXPECT_EQ(IntegerScale(1.0), 1);
    EXPECT_EQ(IntegerScale(1.25), 1);
    EXPECT_EQ(IntegerScale(2.0), 2);
    EXPECT_EQ(IntegerScale(3.0), 3);
    QImage source = MakeIndexedImage(2, 1);
    source.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    source.setPixel(1, 0, 1);
    QImage target(4, 2, QImage::Format_RGB32);
    target.setDevicePixelRatio(2.0);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        DrawIndexedImage(p, 0, 0, source);
    }
    EXPECT_EQ(target.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 1), qRgb(255, 0, 0));
    // A part of the image, at both factors.
    for (const qreal ratio : {1.0, 2.0}) {
        target.setDevicePixelRatio(ratio);
        target.fill(Qt::white);
        {
            QPainter p(&target);
            DrawIndexedImage(p, 0, 0, source, QRect(1, 0, 1, 1));
        }
        EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0)) << ratio;
        EXPECT_EQ(target.pixel(static_cast<int>(ratio), 0), qRgb(255, 255, 255)) << ratio;
    }
}

TEST(Pictures, EveryToolButtonHasAnIconInBothSets) {
    const char* names[] = {"tnewb",   "topenb", "tsaveb", "tplayb",    "tplaypattb", "tloopb",  "tstopb",
                           "teditb",  "tmode",  "tfullb", "tconfigb",  "thelp",      "twinstr", "twspl",
                           "twmixer", "twfx",   "twauto", "twpattern", "twdrums",    "tdelete"};
    const QList<QRgb> standard = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                  0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                  0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    for (const char* name : names) {
        const QIcon full = ToolbarIcon(name, true);
        ASSERT_FALSE(full.isNull()) << name;
        const QImage reduced =
            ToolbarIcon(name, false).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb c = reduced.pixel(x, y);
                if (qAlpha(c) == 0) continue;
                ++opaque;
                EXPECT_TRUE(standard.contains(c)) << name << " " << std::hex << c;
            }
        EXPECT_GT(opaque, 20) << name;
    }
    EXPECT_TRUE(ToolbarIcon("nothing", true).isNull());
}

// The pictures are rendered once per file: asked again, in either set and under another button of the same
// file, they are the same.
TEST(Pictures, AnIconAskedAgainHasTheSamePictures) {
    const auto pictures = [](const char* name, bool fullColour) {
        const QIcon icon = ToolbarIcon(name, fullColour);
        return std::make_pair(icon.pixmap(16, 16).toImage(), icon.pixmap(32, 32).toImage());
    };
    const auto full = pictures("tsaveb", true);
    const auto reduced = pictures("tsaveb", false);
    EXPECT_NE(full.first, reduced.first);
    EXPECT_EQ(pictures("tsaveb", true), full);
    EXPECT_EQ(pictures("tsaveb", false), reduced);
    EXPECT_EQ(pictures("dsaveb", true), full) << "the drums window's Save, the same file";
    EXPECT_EQ(pictures("dsaveb", false), reduced);
}

TEST(Pictures, LogosAndCursor) {
    for (bool dark : {false, true}) {
        const QImage logo = LogoImage(dark);
        ASSERT_EQ(logo.size(), QSize(256, 64));
        const QRgb ground = logo.pixel(2, 2);
        EXPECT_EQ(qGray(ground) > 128, !dark);
    }
    EXPECT_FALSE(ProgramCursor().pixmap().isNull());
}

} // namespace
} // namespace qv2
