// The widget that shows the pattern grid inside the pattern pane: it paints the display's canvas with the
// pattern colour table, the cursor band's face, the frames around the row blocks, the track separators and
// the track headers, and hands its mouse events to the pattern editor.
#pragma once

#include <QWidget>

namespace qv2 {

class TPatternForm;

// The grid widget's x 0 lies 6 pixels into the window that shows the grid: the display counts from there.
inline constexpr int GridOriginX = 6;

class PatternGrid final : public QWidget {
    Q_OBJECT
public:
    explicit PatternGrid(TPatternForm& form);

    // The host coordinates of a widget point (and back).
    static QPoint ToHost(QPoint local) { return local + QPoint(GridOriginX, 0); }
    static QRect FromHost(QRect host) { return host.translated(-GridOriginX, 0); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintHeaders(QPainter& p);
    void paintSeparators(QPainter& p);

    TPatternForm& form_;
};

} // namespace qv2
