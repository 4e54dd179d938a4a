// TDrumsForm: the drums window. The current drum pattern laid out horizontally (lines or ticks as columns,
// the eight drum tracks as rows), edited with the mouse in three modes (move, select, pen) over a floating
// layer of selected notes; the tool bar (Load, Save, Cut, Copy, Paste, the modes, Zoom, Groove, the drum
// pattern, its length, the volume for new notes, the position), the track names with their sample list, and
// the scroll bar. The rules live in logic/ (DrumsEditor); this class turns events into them and shows the
// result.
#pragma once

#include <QImage>
#include <QPointer>

#include "ui/main/input/wheel_route.h"
#include "ui/windows/drums/logic/drums_editor.h"
#include "ui/windows/tool_window.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;

namespace qv2 {

class DrumsSampleList;
class UpDown;
struct KeyModifiers;

class TDrumsForm final : public ToolWindowBase {
    Q_OBJECT
public:
    explicit TDrumsForm(QWidget* mainWindow);
    ~TDrumsForm() override;

    DrumsEditor& Editor() { return editor_; }

    // ---- The main window's calls ----
    // The drum pattern edit shows CurDrumPattern again (order list, following the player).
    void ShowCurrentPattern();
    // Speed changed: columns and limits follow.
    void Relayout();
    // The play cursor moved (the pattern editor's follow step).
    void DrawPlayCursor();
    // The sample list and the track names follow the sample bank.
    void RefillSampleList();
    // The pattern was replaced or the colours changed: everything is shown again.
    void PatternChanged();
    // The song's patterns were cleared: floating notes go.
    void PatternsCleared();
    // Floating notes land in their pattern (module save, export).
    void MergeFloating();
    void ApplyToolbarStyle();
    // The window's keys while it is active (Ctrl+X/C/V, keypad - and +, Delete): true when used.
    bool DrumsKey(u8 scan, const KeyModifiers& mods);

    // ---- Commands ----
    void Load();
    void Save();
    void Cut();
    void Copy();
    void Paste();
    void ClearFloatingLayer();
    void StepVolume(int direction);
    void SetMode(DrumsMode mode);
    void SetZoom(bool on);

    // The groove window's button: its window closed.
    void GrooveClosed();
    bool GrooveShown() const;

    // ---- ToolWindowBase ----
    bool Wheel(QWheelEvent& event) override;
    bool LetsWheelThrough() const override;

    // For tests and screenshots.
    QLineEdit& PatternEdit() const { return *patternEdit_; }
    QLineEdit& LengthEdit() const { return *lengthEdit_; }
    QLineEdit& VolumeEdit() const { return *volumeEdit_; }
    QScrollBar& ScrollBar() const { return *offset_; }
    QLabel& PositionLabel() const { return *posLabel_; }
    DrumsSampleList& SampleList() const { return *slist_; }
    QAction& Action(const char* name) const;
    QToolBar& ToolBar() const { return *toolbar_; }

protected:
    void DefaultPlacement() override;
    void Activated(bool active) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildEdits();
    void applyLanguage();
    // cdpatttChange, lngtChange, voltChange, offsetChange.
    void patternEditChanged();
    void lengthEditChanged();
    void volumeEditChanged();
    void offsetChanged(int value);
    // The length, scroll bar, caption and grid of the current pattern.
    void showPattern();
    void updateScrollBar();
    void updateWidthLimits();
    void setFirstLine(int line);
    void showVolume();
    void showPosition(const DrumsHit& hit);
    void apply(const DrumsEffect& effect);
    void redrawGrid();
    void updateCursor(int x, int y);
    void showGroove(bool show);
    QRect bandRect() const;
    QRect gridFrame() const;

    DrumsEditor editor_;
    WheelAccumulator wheel_;
    QImage grid_;
    QToolBar* toolbar_ = nullptr;
    QActionGroup* modes_ = nullptr;
    QLineEdit* patternEdit_ = nullptr;
    UpDown* patternUpDown_ = nullptr;
    QLineEdit* lengthEdit_ = nullptr;
    UpDown* lengthUpDown_ = nullptr;
    QLineEdit* volumeEdit_ = nullptr;
    UpDown* volumeUpDown_ = nullptr;
    QLabel* posLabel_ = nullptr;
    QScrollBar* offset_ = nullptr;
    DrumsSampleList* slist_ = nullptr;
    int playLine_ = -1; // the line the play cursor marks, -1 for none
};

} // namespace qv2
