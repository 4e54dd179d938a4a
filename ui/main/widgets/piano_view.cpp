/*
 * Draws the piano into an off-screen canvas that paintEvent only copies to the screen. Mouse
 * events go to keyboard_, which calls back through DrawKey; drawKey then composes that key from
 * the pictures and asks for a repaint. The marks and the last note live in keyboard_, so after
 * changing marks the owner must call redrawAll or drawKey. The key map serves both the keyboard
 * logic and the masking of white keys.
 */
#include "ui/main/widgets/piano_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/main/color_of.h"

namespace qv2 {

namespace {

constexpr int VariantOffset = 72;
constexpr int BlackImageX = 64;
constexpr int MarkedRow = 49;
constexpr int PianoHeight = KeyTop + WhiteKeyHeight + 1;

// The key-map value that marks a note's key area.
u32 keyColourOf(const PianoKeyMap& map, int note) {
    // Notes count from 1, so note 13 folds back to key 1 of the octave. The sample is taken 2
    // pixels inside the key, and lower down for a white key, because black keys cut into its upper
    // part.
    const int x = KeyX(((note - 1) % 12) + 1) + 2;
    return map.at(x, IsBlackKey(note) ? 10 : 40);
}

} // namespace

QImage PianoKeyMapImage() {
    const PianoKeyMap map = MakePianoKeyMap();
    QImage image(map.width, map.height, QImage::Format_RGB32);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) image.setPixel(x, y, 0xFF000000u | map.at(x, y));
    return image;
}

// Dropping the alpha byte makes the values equal to those PianoKeyMapImage started from; pixels
// are stored row by row.
PianoKeyMap KeyMapOf(const QImage& picture) {
    PianoKeyMap map;
    map.width = picture.width();
    map.height = picture.height();
    map.pixels.resize(static_cast<std::size_t>(map.width * map.height));
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            map.pixels[static_cast<std::size_t>(y * map.width + x)] = picture.pixel(x, y) & 0xFFFFFFu;
    return map;
}

PianoPictures DefaultPianoPictures() {
    PianoPictures out;
    out.keyMap = PianoKeyMapImage();
    out.keys = QImage(VariantOffset * 2, MarkedRow + WhiteKeyHeight + 1, QImage::Format_RGB32);
    out.keys.fill(Qt::black);
    QPainter p(&out.keys);
    const QColor whites[2] = {QColor(0xF4, 0xF4, 0xEE), TableColor(ColKeyWhite)};
    const QColor blacks[2] = {QColor(0x20, 0x20, 0x24), TableColor(ColKeyBlack)};
    for (int variant = 0; variant < 2; ++variant) {
        for (int row : {KeyTop, MarkedRow}) {
            const int x0 = variant * VariantOffset;
            for (int k = 0; k < 7; ++k) {
                // White keys are painted as full rectangles, with no cut-outs: drawKey masks them
                // with the key map.
                const QRect key(x0 + 1 + k * WhiteKeyWidth, row, WhiteKeyWidth, WhiteKeyHeight);
                p.fillRect(key, whites[variant]);
                // right() is the last column inside the key, so the dividing line doesn't run into
                // the next one.
                p.fillRect(key.right(), row, 1, WhiteKeyHeight, QColor(0x70, 0x70, 0x70));
                if (row == MarkedRow) p.fillRect(key.left() + 2, row + 36, 4, 4, QColor(0xD0, 0x30, 0x30));
            }
            // One black key picture per variant and row serves all black notes; it lies beside the
            // white keys, at x 64 or 136.
            const QRect black(x0 + BlackImageX, row, BlackKeyWidth, BlackKeyHeight);
            p.fillRect(black, blacks[variant]);
            if (row == MarkedRow) p.fillRect(black.left() + 2, row + 20, 3, 3, QColor(0xF0, 0x60, 0x60));
        }
    }
    return out;
}

// Members are initialised in the order of their declaration, and each needs the one before: map_
// reads the moved-in pictures_, and keyboard_ takes map_.
PianoView::PianoView(PianoPictures pictures, int width, QWidget* parent)
    : QWidget(parent), pictures_(std::move(pictures)), map_(KeyMapOf(pictures_.keyMap)),
      keyboard_(width, map_), canvas_(width, PianoHeight, QImage::Format_RGB32) {
    setFixedSize(width, PianoHeight);
    // Moves must arrive with no button held too, so that keyboard_ can follow the pointer.
    setMouseTracking(true);
    keyboard_.DrawKey = [this](int note, bool pressed) { drawKey(note, pressed); };
    redrawAll();
}

// map_ stays as read at construction, and keyboard_ was built on it, so new key images must fit
// the same key shapes.
void PianoView::setPictures(PianoPictures pictures) {
    pictures_ = std::move(pictures);
    redrawAll();
}

void PianoView::redrawAll() {
    canvas_.fill(TableColor(ColBackground));
    // White keys first: the black keys lie over them.
    for (int pass = 0; pass < 2; ++pass)
        for (int note = 1; note <= keyboard_.octaves() * 12; ++note)
            if (IsBlackKey(note) == (pass == 1)) drawKey(note, note == keyboard_.lastNote());
    update();
}

void PianoView::drawKey(int note, bool pressed) {
    // Notes off the keyboard are ignored, so a last note of 0 draws nothing.
    if (note < 1 || note > keyboard_.octaves() * 12) return;
    const PianoKeyMap& map = map_;
    const u32 key = keyColourOf(map, note);
    // Pressing flips the variant: an unmarked key shows the second one while pressed, a marked-A
    // key the first, so a press shows either way.
    const bool variant = keyboard_.IsMarkedA(note) != pressed;
    const int row = keyboard_.IsMarkedB(note) ? MarkedRow : KeyTop;
    // Note 15, for example, is key 3 of the second octave, so it starts one PianoOctaveWidth
    // further right.
    const int octaveX = ((note - 1) / 12) * PianoOctaveWidth;
    const int offset = KeyX(((note - 1) % 12) + 1);
    const bool black = IsBlackKey(note);
    const int w = black ? BlackKeyWidth : WhiteKeyWidth;
    const int h = black ? BlackKeyHeight : WhiteKeyHeight;
    // The key map masks a white key's area (the black keys cut into it); a black key is copied whole.
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            // Skipped pixels belong to a neighbouring key, so redrawing a white key leaves the
            // black keys over it whole.
            if (!black && map.at(offset + dx, KeyTop + dy) != key) continue;
            // A white key is read at its own place in the octave, a black one from the shared
            // picture; the second variant adds 72 to either.
            const int sx = (variant ? VariantOffset : 0) + (black ? BlackImageX + dx : offset + dx);
            canvas_.setPixel(octaveX + offset + dx, KeyTop + dy, pictures_.keys.pixel(sx, row + dy));
        }
    update();
}

void PianoView::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, canvas_);
}

void PianoView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Every button other than left and right counts as the middle one.
    const PianoButton b = event->button() == Qt::LeftButton    ? PianoButton::Left
                          : event->button() == Qt::RightButton ? PianoButton::Right
                                                               : PianoButton::Middle;
    keyboard_.MouseDown(b, at.x(), at.y());
}

void PianoView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A move event names no button of its own, so the held ones are tested.
    keyboard_.MouseMove(at.x(), at.y(), (event->buttons() & Qt::LeftButton) != 0);
}

void PianoView::mouseReleaseEvent(QMouseEvent*) {
    keyboard_.MouseUp();
}

// With no button held, no moves arrive once the pointer has left, so the last key is redrawn here.
void PianoView::leaveEvent(QEvent*) {
    keyboard_.RedrawLastKey();
}

} // namespace qv2
