/*
 * Makes the piano pictures for the instrument editor by deriving the right half of the key image
 * from the plain keys on the left. BuildKeyPictures converts the default image to 32-bit pixels,
 * then tints on true-colour screens or inverts on others. The image must be at least 144 pixels
 * wide, as both ways write at an offset of 72.
 */
#include "ui/windows/instrument_editor/key_pictures.h"

#include "core/config_colors.h"
#include "core/pixel_recolour.h"

namespace qv2 {

namespace {

constexpr int HalfWidth = 72;
constexpr int HalfHeight = 48;
constexpr int WhitePixels = 64;
constexpr int BlackRows = 27;
constexpr u32 Opaque = 0xFF000000u;

u32* row(QImage& image, int y) {
    return reinterpret_cast<u32*>(image.scanLine(y));
}

// Row r of half h is image row h * 48 + r: row 5 of the second half is row 53. Row 0 of each half
// is skipped and keeps its right side. Each row is copied first, then its white and black parts
// are coloured.
void tint(QImage& keys, TColor whiteKeys, TColor blackKeys) {
    for (int half = 0; half < 2; ++half) {
        for (int r = 1; r < HalfHeight; ++r) {
            const int y = half * HalfHeight + r;
            if (y >= keys.height()) return;
            u32* line = row(keys, y);
            std::copy(line, line + HalfWidth, line + HalfWidth);
            u32* right = line + HalfWidth;
            DarkenPixels(whiteKeys, right, WhitePixels);
            if (r <= BlackRows) OrPixels(blackKeys, right + WhitePixels, HalfWidth - WhitePixels);
            // Sets the top byte to 255 again, whatever the colour operations left there.
            for (int x = 0; x < HalfWidth; ++x) right[x] |= Opaque;
        }
    }
}

// A screen of few colours: the plain keys inverted where a key lies (the white-key masks).
void invert(QImage& keys, const QImage& keyMap) {
    for (int y = 0; y < keys.height(); ++y) {
        u32* line = row(keys, y);
        // The mask is used for both halves, so the row wraps: image row 50 reads mask row 2.
        const int my = y % HalfHeight;
        for (int x = 0; x < HalfWidth; ++x) {
            const bool onKey = x >= WhitePixels || (my < keyMap.height() && x < keyMap.width() &&
                                                    (keyMap.pixel(x, my) & 0xFFFFFFu) != 0);
            line[HalfWidth + x] = onKey ? (~line[x] & 0xFFFFFFu) | Opaque : line[x];
        }
    }
}

} // namespace

PianoPictures BuildKeyPictures() {
    return BuildKeyPictures(ColorTable[ColKeyBlack], ColorTable[ColKeyWhite]);
}

PianoPictures BuildKeyPictures(TColor whiteKeys, TColor blackKeys) {
    PianoPictures p = DefaultPianoPictures();
    // The row functions treat each pixel as one u32, which this format guarantees.
    p.keys = p.keys.convertToFormat(QImage::Format_RGB32);
    if (ColorDepth >= MinTrueColorDepth)
        tint(p.keys, whiteKeys, blackKeys);
    else
        invert(p.keys, p.keyMap);
    return p;
}

} // namespace qv2
