// The base of every tool window (instrument and sample editors, drums, automation, mixer, track effects,
// browser, recorder, groove): a window of its own over the main window, with
// - its placement in `WindowPositions[i]`, restored at creation when the stored width is not 0 (else beside
//   the main window, never over its menus, which a window without a window manager could not leave) and
//   stored whenever the window is moved or sized while it is the active window (or, for windows whose rule
//   says so, while it is visible);
// - the stay-on-top style from `TopWindows[i]`, at creation and whenever `ApplyStayOnTop` runs again (the
//   always-visible-windows dialog);
// - its Tag (0: it takes editor keys while no control other than a button has the focus) and help context;
// - the focus taken away from a control by Enter, Escape (the application's event filter) or a press on the
//   window's background, so that editor keys reach the keyboard module again;
// - hiding or closing while active gives the activation back to the main window.
// A window registers with the tool-window hub (tool_windows_hub.h), which answers the main window's entry.
#pragma once

#include <QWidget>

#include "ui/main/entries/tool_windows_entry.h"

class QWheelEvent;

namespace qv2 {

// Gives a window the stay-on-top style, or takes it away; a visible window is shown again where it was (a
// change of flags hides it).
void SetStayOnTop(QWidget& window, bool onTop);

// Where a window of frame size `frame` opens when nothing is stored, on the screen's `area`: beside the main
// window's frame, right of it or else left of it, top edges aligned; where neither side has room, over the
// main window on the side with more room but below `menusBottom` (the last line of its menu bar), shortened
// to stay on the screen.
QRect BesideMainWindow(const QRect& area, const QRect& mainFrame, int menusBottom, const QSize& frame);

class ToolWindowBase : public QWidget {
    Q_OBJECT
public:
    // When the stored placement is taken from the window: while it is the active window (the Parts' rule for
    // most windows), or whenever it is visible (the browser and the drums window).
    enum class StoreRule { WhileActive, WhileVisible };
    // What a stored placement restores: the position only (a window of fixed design size), or position and
    // size.
    enum class RestoreRule { Position, PositionAndSize };

    struct Setup {
        ToolWindow index;
        int helpContext = 0;
        StoreRule store = StoreRule::WhileActive;
        RestoreRule restore = RestoreRule::PositionAndSize;
        int tag = 0;
    };

    ToolWindowBase(QWidget* mainWindow, const Setup& setup);
    ~ToolWindowBase() override;

    ToolWindow Index() const { return setup_.index; }
    int HelpContext() const { return setup_.helpContext; }
    QWidget* MainWindow() const { return mainWindow_; }

    // The stay-on-top style from `TopWindows[index]` (the recorder has no entry: never on top).
    void ApplyStayOnTop();
    // Takes the stored placement when its width is not 0; true when it did.
    bool RestorePlacement();

    // The main window's show, hide and bring-forward commands.
    virtual void ShowWindow();
    virtual void HideWindow();
    void BringForward();

    // The wheel while this window is the active one: true when the window took it (the mixer, the sample
    // editor and the drums window route it themselves).
    virtual bool Wheel(QWheelEvent& /*event*/) { return false; }
    // True when the window lets Qt deliver the wheel as it does (the browser's lists).
    virtual bool LetsWheelThrough() const { return false; }
    // A step of the display refresh (2 mixer levels, 3 sample play cursors, 6 automation and track
    // effects, 7 instrument live display, 8 the About box). Called for every window; each checks whether it
    // is visible and whether the step is its own.
    virtual void DisplayStep(int /*step*/) {}

    // Gives the keys back to the editors: no control of this window keeps the focus.
    void ReleaseFocus();

    // Whether the window is being shown for the first time since it was made (placement not yet applied).
    bool Placed() const { return placed_; }

protected:
    // The placement used when nothing is stored (the first start): by default the window's designed size,
    // beside the main window. A window that moves itself here keeps the place it chose.
    virtual void DefaultPlacement() {}

    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Becoming or ceasing to be the active window (the Parts' FormActivate and FormDeactivate).
    virtual void Activated(bool /*active*/) {}

    void StorePlacement();

private:
    void PlaceBesideMainWindow();

    QWidget* mainWindow_;
    Setup setup_;
    bool placed_ = false;
};

} // namespace qv2
