// A swatch of the options dialog's Display page: a working colour inside a raised two-pixel frame. A click
// asks for a new colour, a right click offers "Copy" and "Paste". An inactive swatch (the meter gradient's
// while another meter style is chosen) is painted in the button face and ignores the mouse.
#pragma once

#include <QWidget>
#include <functional>

#include "core/config_colors.h"

namespace qv2 {

class ColorSwatch final : public QWidget {
public:
    ColorSwatch(int color, QWidget* parent);

    int Color() const { return color_; }
    TColor Shown() const { return value_; }
    bool Active() const { return active_; }
    void SetValue(TColor value);
    void SetActive(bool active);

    std::function<void(int)> onChoose;
    std::function<void(int)> onCopy;
    std::function<void(int)> onPaste;

    QSize sizeHint() const override { return {36, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int color_;
    TColor value_ = 0;
    bool active_ = true;
};

} // namespace qv2
