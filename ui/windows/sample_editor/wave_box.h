// The sample editor's wave box: the waveform composed off screen into an 8-bit image with the display
// palette, and painted over it from state: the loop lines and markers, the cursor, the scroll bar, and the
// play cursors as an inverting overlay. The mouse goes to the WaveEditor; a held scroll-bar arrow or page
// part repeats by a timer (the first step at the press, the next after 250 ms, then steadily until the
// release).
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/windows/sample_editor/logic/play_cursors.h"
#include "ui/windows/sample_editor/logic/wave_compose.h"
#include "ui/windows/sample_editor/logic/wave_editor.h"

namespace qv2 {

class WaveBox final : public QWidget {
    Q_OBJECT
public:
    explicit WaveBox(WaveEditor& editor, QWidget* parent);

    // The box's size changed (the view's W × H): a new image and a full drawing.
    void Relayout();
    // The sample's columns [x0, x1] drawn again; 0, 0 draws everything, clamping the cursor and selection.
    void Redraw(int x0, int x1);
    // What a mouse, wheel or key action asks for.
    void Apply(const WaveUpdate& update);
    // The display refresh: the play cursors moved.
    void UpdatePlayCursors();
    // The image takes the display palette again (after it was rebuilt).
    void ResetColours();

    const QImage& Image() const { return image_; }
    const std::vector<int>& PlayCursorColumns() const { return cursorColumns_; }

    // Where the window hears of the box.
    std::function<void(const std::array<std::string, 4>&)> onStatus = [](const std::array<std::string, 4>&) {
    };
    std::function<void(const QPoint&)> onContextMenu = [](const QPoint&) {};
    std::function<void()> onPress = [] {};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void compose(int x0, int x1);
    void scrollImage(std::int64_t delta);
    void updateColumns(int first, int last);
    void updateStatus();
    void updatePointer(int x, int y);
    void startRepeat();
    void repeatStep();
    void paintScrollBar(QPainter& p);
    void paintLoopAndCursor(QPainter& p);

    WaveEditor& editor_;
    WaveComposer composer_;
    QImage image_;
    PlayCursors cursors_;
    std::vector<int> cursorColumns_;
    std::vector<int> newColumns_;
    QTimer repeat_;
};

// The colour table of the wave image: the display palette with the centre lines' two ramps.
QList<QRgb> WaveColorTable();

} // namespace qv2
