// The on-screen piano over a paint area: keys composed from the owner's pictures (key images in two
// variants and two rows, the key map), the mouse forwarded to the PianoKeyboard logic.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/piano_keys.h"

namespace qv2 {

struct PianoPictures {
    // Key images: variant 1 at x 0..62 (its black key at 64), variant 2 at 72..134 (136); rows at y 1 for
    // plain keys and y 49 for marked-B keys.
    QImage keys;
    // One octave's key map (red: white keys, blue: black keys).
    QImage keyMap;
};
// The key map of the geometry, as a picture.
QImage PianoKeyMapImage();
// A plain set: white and black keys, the second variant in the key colours of the colour table (6 black,
// 7 white), marked-B keys with a dot.
PianoPictures DefaultPianoPictures();
// The key map picture read back for the logic.
PianoKeyMap KeyMapOf(const QImage& picture);

class PianoView : public QWidget {
public:
    explicit PianoView(PianoPictures pictures, int width, QWidget* parent = nullptr);

    PianoKeyboard& keyboard() { return keyboard_; }
    // New key pictures (the key colours changed); every key is drawn again.
    void setPictures(PianoPictures pictures);
    const PianoPictures& pictures() const { return pictures_; }
    // Draws every key again (after the owner's marks changed).
    void redrawAll();
    void drawKey(int note, bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    PianoPictures pictures_;
    PianoKeyMap map_;
    PianoKeyboard keyboard_;
    QImage canvas_;
};

} // namespace qv2
