// The logo area of the main window: the logo (modes 0 and 1) or the 256 x 64 scope image (2: the output,
// 3: every track), refreshed by the display timer, with its mouse actions; and the elapsed-time box.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

#include "ui/main/displays/time_logic.h"

namespace qv2 {

class LogoArea : public QWidget {
public:
    explicit LogoArea(QWidget* parent = nullptr);

    // Mode modulo 4; nothing when it is the mode shown. Scope modes own the image, filled with colour 8.
    void SetDisplayMode(int mode);
    // One refresh of the scope of the mode.
    void DrawScopes();
    // The scope image (modes 2 and 3; null otherwise), for tests and the benchmark.
    const QImage& image() const { return image_; }
    // The colour table changed.
    void RefreshColours();
    // The About box (the main window's entry).
    std::function<void()> onAbout = [] {};
    // A press anywhere takes the focus from the controls.
    std::function<void()> onPress = [] {};
    // Fading, changed only by the display-control notice.
    static inline bool Fade = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void drawOutputScope();
    void drawTrackScopes();
    void press(QMouseEvent* event, bool doubleClick);

    QImage image_;
    QPixmap logo_;
    int shownMode_ = -1;
};

// The elapsed-time box, 52 x 22: minutes and seconds in pattern-font digits.
class TimeBox : public QWidget {
public:
    explicit TimeBox(QWidget* parent = nullptr);
    // Shows the time up to the player's row while playing, else the cursor's.
    void UpdateTime();
    void Restart();
    // The digits take the display palette again (the colour table changed).
    void RefreshColours();
    const ElapsedTime& elapsed() const { return time_; }
    // The digits' image, for tests.
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElapsedTime time_;
    QImage image_;
};

// wParam of the display-control notice: a mode change or the fading.
void ApplyDisplayControl(LogoArea& area, u32 wParam);

} // namespace qv2
