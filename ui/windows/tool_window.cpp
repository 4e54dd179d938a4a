#include "ui/windows/tool_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "core/config_state.h"
#include "ui/main/help.h"
#include "ui/main/input/activation.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

int IndexOf(ToolWindow w) {
    return static_cast<int>(w);
}

bool HasTopEntry(ToolWindow w) {
    return IndexOf(w) >= 1 && IndexOf(w) <= 8;
}

bool HasPlacement(ToolWindow w) {
    return IndexOf(w) >= 1 && IndexOf(w) < NumWindowPositions;
}

} // namespace

ToolWindowBase::ToolWindowBase(QWidget* mainWindow, const Setup& setup)
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow), setup_(setup) {
    setProperty(WindowTagProperty, setup.tag);
    setProperty(HelpContextProperty, setup.helpContext);
    setFocusPolicy(Qt::StrongFocus); // the window itself holds the focus when no control has it
    ApplyStayOnTop();
    ToolWindowsHub::Instance().AddWindow(*this);
}

ToolWindowBase::~ToolWindowBase() {
    ToolWindowsHub::Instance().RemoveWindow(*this);
}

void SetStayOnTop(QWidget& window, bool onTop) {
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // A change of flags hides the window: it is shown again where it was.
    const bool visible = window.isVisible();
    const QRect g = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) {
        window.setGeometry(g);
        window.show();
    }
}

void ToolWindowBase::ApplyStayOnTop() {
    SetStayOnTop(*this, HasTopEntry(setup_.index) && TopWindows[IndexOf(setup_.index)] != 0);
}

bool ToolWindowBase::RestorePlacement() {
    if (!HasPlacement(setup_.index)) return false;
    const TWindowPosition p = WindowPositions[IndexOf(setup_.index)];
    if (p.Width == 0) return false;
    // The position is the frame's (as move() takes it), the size the client's (as resize() takes it).
    move(p.Left, p.Top);
    if (setup_.restore == RestoreRule::PositionAndSize && p.Height > 0) resize(p.Width, p.Height);
    return true;
}

void ToolWindowBase::StorePlacement() {
    if (!HasPlacement(setup_.index) || !placed_ || !isVisible() || isMaximized() || isMinimized()) return;
    if (setup_.store == StoreRule::WhileActive && !isActiveWindow()) return;
    WindowPositions[IndexOf(setup_.index)] = {static_cast<s16>(pos().x()), static_cast<s16>(pos().y()),
                                              static_cast<s16>(width()), static_cast<s16>(height())};
}

void ToolWindowBase::ShowWindow() {
    show();
}

void ToolWindowBase::HideWindow() {
    const bool wasActive = isActiveWindow();
    hide();
    if (wasActive) ActivateWindow(mainWindow_);
}

void ToolWindowBase::BringForward() {
    if (!isVisible()) ShowWindow();
    raise();
    activateWindow();
}

void ToolWindowBase::ReleaseFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != this && focus->window() == this) focus->clearFocus();
    if (isActiveWindow()) setFocus(Qt::OtherFocusReason);
}

void ToolWindowBase::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    StorePlacement();
}

void ToolWindowBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    StorePlacement();
}

void ToolWindowBase::mousePressEvent(QMouseEvent* event) {
    // A press that no control took reached the background: the focused control lets go.
    ReleaseFocus();
    QWidget::mousePressEvent(event);
}

void ToolWindowBase::closeEvent(QCloseEvent* event) {
    // Closing by the window's frame hides it, as the window command does; refused, the close keeps the native
    // window, which shows again where it was. Once the main window has gone the program is ending: its end
    // closes every window and gives up at the first one that refuses, which would leave the program running
    // without its main window.
    const bool ending = mainWindow_ == nullptr || !mainWindow_->isVisible();
    HideWindow();
    if (ending)
        event->accept();
    else
        event->ignore();
}

QRect BesideMainWindow(const QRect& area, const QRect& mainFrame, int menusBottom, const QSize& frame) {
    constexpr int Gap = 4;
    const int w = std::min(frame.width(), area.width());
    int h = std::min(frame.height(), area.height());
    const int roomRight = area.right() - mainFrame.right() - Gap;
    const int roomLeft = mainFrame.left() - Gap - area.left();
    int x = 0;
    int y = mainFrame.top();
    if (roomRight >= w) {
        x = mainFrame.right() + 1 + Gap;
    } else if (roomLeft >= w) {
        x = mainFrame.left() - Gap - w;
    } else {
        // Over the main window on the side with more room, below its menus, as tall as the screen lets it be.
        x = roomRight >= roomLeft ? area.right() + 1 - w : area.left();
        y = std::max(area.top(), menusBottom + 1 + Gap);
        h = std::min(h, area.bottom() + 1 - y);
    }
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - h));
    return {x, y, w, h};
}

void ToolWindowBase::PlaceBesideMainWindow() {
    if (mainWindow_ == nullptr) return;
    const QWidget* main = mainWindow_->window();
    const QScreen* screen = main->screen() != nullptr ? main->screen() : this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMenuBar* bar = main->findChild<QMenuBar*>();
    const int menusBottom = bar != nullptr && bar->isVisibleTo(main)
                                ? bar->mapToGlobal(QPoint(0, bar->height() - 1)).y()
                                : main->geometry().top();
    // This window's frame is not known before it shows: the main window's stands for it.
    const QSize frameExtra = main->frameGeometry().size() - main->geometry().size();
    const QRect place = BesideMainWindow(area, main->frameGeometry(), menusBottom, size() + frameExtra);
    const int height = place.height() - frameExtra.height();
    if (height < this->height() && height >= minimumHeight()) resize(width(), height);
    move(place.topLeft());
}

void ToolWindowBase::showEvent(QShowEvent* event) {
    if (!placed_) {
        if (!RestorePlacement()) {
            DefaultPlacement();
            // A window whose default placement left its position to the base.
            if (!testAttribute(Qt::WA_Moved)) PlaceBesideMainWindow();
        }
        placed_ = true;
    }
    QWidget::showEvent(event);
}

void ToolWindowBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    const bool active = isActiveWindow();
    // No control keeps the focus after an activation, as in the main window: the keys reach the editors
    // (Qt then gives the focus back to the window itself rather than to the first control of the tab chain);
    // but a click into a control that activated the window leaves that control the focus.
    if (active && !TakeClickIntoControlOf(this)) setFocus(Qt::ActiveWindowFocusReason);
    Activated(active);
}

} // namespace qv2
