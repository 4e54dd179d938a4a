// The mixer (`TMixerForm`): one column per song track (and per drum track while the drum columns show) and
// the master column, drawn whole into a back image by its own code: faders, meters, mute and solo, the
// effect name and the output of each track, the master's solo-mode switch, clip lamp and "DR" switch. A
// horizontal scroll bar shows while some columns are hidden. Refreshed by the display refresh (step 2).
#pragma once

#include <QImage>
#include <QPointer>

#include "ui/main/input/wheel_route.h"
#include "ui/windows/mixer/logic/mixer_refresh.h"
#include "ui/windows/mixer/logic/mixer_state.h"
#include "ui/windows/mixer/mixer_images.h"
#include "ui/windows/tool_window.h"

class QScrollBar;

namespace qv2 {

class TMixerForm final : public ToolWindowBase {
    Q_OBJECT
public:
    explicit TMixerForm(QWidget* mainWindow);
    ~TMixerForm() override;

    // ---- The main window's calls and the notices ----
    void SetCompactLayout(bool compact); // the XM-compatible layout (no effect and output rows)
    void Relayout();                     // track count, drum section or mode changed (FormResize)
    void RedrawMasterColumn();
    void RedrawTrack(int track);         // fader and column of a track that has a shown column
    void RebuildMeters();                // meter style, colours 4 and 5, palette
    void DisplayStep(int step) override; // step 2: TimerRefresh
    bool Wheel(QWheelEvent& event) override;

    // ---- What the tests and the screenshots look at ----
    const MixerState& State() const { return state_; }
    const QImage& BackImage() const { return back_; }
    QScrollBar* ScrollBar() const { return scroll_; }
    // The scan-code keys of a selected fader (the keyboard module's window handler).
    bool FaderKey(u8 scan, bool ctrlOrAlt);
    void SelectFader(int column); // a column, MixerMaster or MixerNoFader

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void Activated(bool active) override;
    void DefaultPlacement() override;

private:
    // mixer_paint.cpp
    void DrawAll();
    void DrawMaster();
    void DrawColumn(int column);
    void DrawFader(int column);
    void DrawMeter(int x, int height);
    void DrawLabel(int x, int y, const char* text, int length);
    void DrawText(const QRect& r, const QString& text, const QColor& color, Qt::Alignment align);
    void Refresh(const MixerRefreshPlan& plan);
    QRect ColumnRect(int column) const;
    QRect FaderRect(int column) const;
    int FaderX(int column) const;

    // mixer_input.cpp
    void PressFader(int column, int y);
    void SetFaderVolume(int column, u32 volume);
    void EffectClick(int column, Qt::MouseButton button);
    void OutputPopup(int column, QPoint at);
    void ToggleEffect(int column);
    void SoloModeSwitch();
    void DrumSwitch();
    void ScrollTo(int first);

    // mixer_window.cpp
    void ApplyLayout();
    bool English() const;

    MixerState state_;
    MixerRows rows_{};
    MixerImages images_;
    QImage back_;
    QScrollBar* scroll_ = nullptr;
    WheelAccumulator wheel_;
    std::unique_ptr<MixerRefreshPlan> plan_;
    std::array<int, MixerMaxColumns + 2> meterShown_{}; // lit pixels drawn, by track (master 40, 41)
    int grabOffset_ = 0;                                // where the thumb was taken, from its top
    bool laidOut_ = false;
};

// The mixer of the program, nil before it is made (mixer_install.cpp).
TMixerForm* MixerForm();

} // namespace qv2
