// The window as a window: placement and stored position, sizes per layout, full screen, activation, the
// display changing, and the tool-bar look.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/pattern_edit_state.h"
#include "core/song_state.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/icons.h"
#include "ui/main/layout/main_layout.h"
#include "ui/main/main_form.h"
#include "ui/main/menu_table.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

void TQV2Form::Place() {
    TWindowPosition& stored = WindowPositions[WinMain];
    const QRect screen =
        this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int menuHeight = menuBar()->sizeHint().height();
    if (stored.Width == 0 || stored.Height == 0) {
        const Placement p = DefaultPlacement(screen.width(), screen.height(), ClientWidth);
        stored = {static_cast<s16>(p.left), static_cast<s16>(p.top), static_cast<s16>(p.width),
                  static_cast<s16>(p.height)};
    }
    // The size limits below resize the window, and an active window stores its placement then: the place to
    // go to is read first.
    const TWindowPosition target = stored;
    if (PatternInMain != 0) {
        setMinimumSize(ClientWidth, DockedMinClientHeight + menuHeight);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(target.Left, target.Top, std::max<int>(target.Width, ClientWidth),
                    std::max<int>(target.Height, DockedMinClientHeight + menuHeight));
    } else {
        setFixedSize(ClientWidth, CompactClientHeight + menuHeight);
        move(target.Left, target.Top);
    }
    ApplyLayout();
}

void TQV2Form::StorePosition() {
    if (!isActiveWindow() || isMaximized() || Display[DispFullScreen] != 0 || !isVisible()) return;
    TWindowPosition& stored = WindowPositions[WinMain];
    const QRect g = geometry();
    stored.Left = static_cast<s16>(g.x());
    stored.Top = static_cast<s16>(g.y());
    stored.Width = static_cast<s16>(g.width());
    if (PatternInMain != 0) stored.Height = static_cast<s16>(g.height());
}

void TQV2Form::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    StorePosition();
}

void TQV2Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    StorePosition();
    ApplyLayout();
    if (PatternInMain != 0 && isVisible()) Entries().pattern->ResizeView();
}

void TQV2Form::FullScreen() {
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) {
        Display[DispFullScreen] = 1;
        if (isMaximized()) showNormal();
        setWindowFlag(Qt::FramelessWindowHint, true);
        showMaximized(); // a change of flags hides the window: shown again
    } else {
        Display[DispFullScreen] = 0;
        setWindowFlag(Qt::FramelessWindowHint, false);
        showNormal();
    }
    SetChecked(Cmd::FullScreen, Display[DispFullScreen] != 0);
}

void TQV2Form::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Leaving the maximised state gives the window its frame back.
        if (!isMaximized() && windowFlags().testFlag(Qt::FramelessWindowHint) && isVisible()) {
            Display[DispFullScreen] = 0;
            setWindowFlag(Qt::FramelessWindowHint, false);
            show();
            SetChecked(Cmd::FullScreen, false);
        }
        break;
    case QEvent::ActivationChange: Activated(isActiveWindow()); break;
    // The system's colours changed (the application's palette, which the window's follows): the face ramps
    // of the palettes follow.
    case QEvent::PaletteChange:
        if (created_) RebuildPalettes();
        break;
    default: break;
    }
}

void TQV2Form::Activated(bool active) {
    if (PatternInMain != 0) EditActive = active ? EditMode : 0;
    if (!active) return;
    // No control keeps the focus: the window holds it itself, so that the activation does not hand it to
    // the first control of the tab chain (the editors would lose every key to it).
    setFocus(Qt::ActiveWindowFocusReason);
    Entries().header->DrawOrderList();
    ShowOctaveAndStep();
}

void TQV2Form::ShowOctaveAndStep() {
    statusPanels_[1]->setText(QStringLiteral("Octave : %1-%2").arg(BaseOctave).arg(BaseOctave + 1));
    statusPanels_[2]->setText(
        (Language != 0 ? QStringLiteral("Add : %1") : QStringLiteral("Pas : %1")).arg(AddStep));
}

void TQV2Form::DisplayChanged() {
    ApplyDisplayChange(screen() != nullptr ? screen()->depth() : 32);
}

void TQV2Form::ApplyDisplayChange(int bitsPerPixel) {
    SetColorDepth(bitsPerPixel);
    RebuildPalettes();
    ApplyToolbarLook();
    Entries().toolWindows->ExportToolbarStyle();
    Entries().toolWindows->SampleEditorToolbarStyle();
    Entries().toolWindows->InstrumentEditorKeyImages();
}

void TQV2Form::RebuildPalettes() {
    // The palettes from the colour table and the button colours of the application's palette, then every
    // 8-bit image takes the new colour table: the scopes, the order list, the pattern grid.
    RebuildDisplayPalette(QApplication::palette());
    Entries().panels->RefreshColours();
    Entries().header->RefreshColours();
    Entries().pattern->RedrawView();
    pane_->update();
    update();
}

void TQV2Form::ApplyToolbarTexts() {
    for (const auto& defs : {MainToolButtons(), WindowToolButtons()}) {
        for (const ToolButtonDef& def : defs) {
            if (QAction* a = ToolAction(def.cmd)) {
                const bool english = Language != 0;
                const QString hint = QString::fromUtf8(english ? def.english : def.french);
                const char* label = english && def.englishLabel != nullptr ? def.englishLabel : def.label;
                a->setText(label != nullptr ? QString::fromUtf8(label) : hint);
                a->setToolTip(hint);
            }
        }
    }
    // The pages' tabs.
    const bool en = Language != 0;
    page2_->setTabText(page2_->indexOf(mpage_), en ? QStringLiteral("Order") : QStringLiteral("Ordre"));
    page2_->setTabText(page2_->indexOf(tpage_),
                       en ? QStringLiteral("Transpose") : QStringLiteral("Transpo."));
    page_->setTabText(page_->indexOf(ipage_), QStringLiteral("Instrument"));
    pane_->FollowButton().setToolTip(en ? QStringLiteral("Follow Line") : QStringLiteral("Suivre ligne"));
}

void TQV2Form::ApplyToolbarLook() {
    // The icons of the set Display[4] chooses (full colour, or the 16 standard colours); flat buttons (raised
    // only under the mouse) follow Display[5], else every button shows its bevel.
    const bool flat = Display[DispFlatButtons] != 0;
    for (QToolBar* bar : {maintools_, wintools_}) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (QAction* action : bar->actions()) {
            if (action->objectName().isEmpty()) continue;
            action->setIcon(ToolbarIcon(action->objectName().toStdString()));
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                button->setAutoRaise(flat);
        }
    }
}

} // namespace qv2
