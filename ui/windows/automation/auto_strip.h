// The automation window's track strip (a button per track in the pattern font, wrapping onto further rows,
// the shown track highlighted) and the effect title (the automated effect's short name in a 48-pixel box,
// in the colour of a track whose effect is on or off).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/windows/automation/logic/auto_geometry.h"

namespace qv2 {

class AutomationStrip final : public QWidget {
public:
    explicit AutomationStrip(QWidget* parent);
    void Redraw(); // the layout for the width, the buttons, the highlight
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    std::function<void(int track)> onTrack = [](int) {};
    const std::vector<StripButton>& Buttons() const { return strip_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<StripButton> strip_;
    QImage image_;
};

class AutomationTitle final : public QWidget {
public:
    explicit AutomationTitle(QWidget* parent);
    void SetText(const QString& text, bool effectOn);
    std::function<void(Qt::MouseButton, QPoint global)> onClick = [](Qt::MouseButton, QPoint) {};
    std::function<void()> onDoubleClick = [] {};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString text_;
    bool on_ = false;
};

} // namespace qv2
