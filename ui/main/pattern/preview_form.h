// TPreviewForm: the column-visibility popup. It shows one cell of the current pattern with every column,
// the hidden groups dimmed; a click on a group toggles it; closing (a click outside, focus lost) applies the
// choice to the grid. It deletes itself when closed.
#pragma once

#include <QWidget>

#include "core/song_types.h"

namespace qv2 {

class TPatternDisplay;

// Which group a click at x of the preview cell toggles (x counted from the note, as the cursor columns):
// ColVolume, ColPanning, ColEffect, or -1 for none.
int PreviewGroupAt(bool xmMode, int x);

class TPreviewForm final : public QWidget {
    Q_OBJECT
public:
    // `applied` runs after the choice is copied back (the resize of the window showing the grid).
    TPreviewForm(TPatternDisplay& display, std::function<void()> applied);

    const u8* PreviewColumns() const { return previewColumns_; }
    void ClickAt(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TPatternDisplay& display_;
    std::function<void()> applied_;
    u8 previewColumns_[3] = {};
    u8 cell_[7] = {};
};

} // namespace qv2
