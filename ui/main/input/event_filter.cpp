#include "ui/main/input/event_filter.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "core/play_state.h"
#include "core/song_state.h"
#include "ui/main/input/activation.h"
#include "ui/main/input/key_state.h"
#include "ui/main/input/scan_codes.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

bool ModalOrPopupActive() {
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

AppEventFilter::AppEventFilter(QObject* parent) : QObject(parent) {}

AppEventFilter& AppEventFilter::Install() {
    static AppEventFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new AppEventFilter(qApp); // owned by the application
        qApp->installEventFilter(filter);
    }
    return *filter;
}

bool AppEventFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Precedes each key press (without a native scan code): a key the editors take fires no menu
        // mnemonic.
        if (!ModalOrPopupActive() && Entries().pattern->EditorsTakeKeys()) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Each key event reaches the window first, then the focus widget and its parents: it is handled once,
        // where it enters.
        if (!watched->isWindowType() || ModalOrPopupActive()) return false;
        return Key(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress: NoteMousePress(watched); return false;
    case QEvent::Wheel:
        if (!watched->isWindowType() || ModalOrPopupActive()) return false;
        return Wheel(static_cast<QWheelEvent&>(*event));
    default: return false;
    }
}

bool AppEventFilter::Key(QKeyEvent& event) {
    // X11 and Wayland send a release and a press for each auto-repeat: only the press counts.
    if (event.type() == QEvent::KeyRelease && event.isAutoRepeat()) return true;
    KeyScan = ScanCodeOf(event.nativeScanCode(), event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    KeyRepeat = event.isAutoRepeat() ? 1 : 0;
    if (!Entries().pattern->KeyboardMessage(event) && !LeaveControl(event)) return false;
    event.accept();
    return true;
}

bool LeaveControl(const QKeyEvent& event) {
    // Enter or Escape in an edit, list, check box or slider of the main window or a tool window (a window
    // whose Tag is 0) gives the keys back to the editors.
    if (event.type() != QEvent::KeyPress) return false;
    const int key = event.key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return false;
    const QWidget* window = focus->window();
    bool tagged = false;
    const bool toolWindow = window->property(WindowTagProperty).toInt(&tagged) == 0 && tagged;
    if (!toolWindow && window->objectName() != QLatin1String("QV2Form")) return false;
    const bool control =
        qobject_cast<QLineEdit*>(focus) != nullptr || qobject_cast<QAbstractSpinBox*>(focus) != nullptr ||
        qobject_cast<QAbstractItemView*>(focus) != nullptr || qobject_cast<QCheckBox*>(focus) != nullptr ||
        qobject_cast<QAbstractSlider*>(focus) != nullptr || qobject_cast<QComboBox*>(focus) != nullptr;
    if (!control) return false;
    focus->clearFocus();
    return true;
}

bool AppEventFilter::Wheel(QWheelEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool noButton = event.buttons() == Qt::NoButton;
    PatternEditorEntry& pattern = *Entries().pattern;
    QWidget* active = QApplication::activeWindow();
    WheelInput in{};
    in.delta = event.angleDelta().y();
    in.shiftOnly = mods == Qt::ShiftModifier && noButton;
    in.ctrlOnly = mods == Qt::ControlModifier && noButton;
    in.middleButton = event.buttons().testFlag(Qt::MiddleButton);
    if (!in.shiftOnly && !in.ctrlOnly && active != nullptr) {
        if (Entries().toolWindows->LetsWheelThrough(active))
            return false; // the browser scrolls as any list does
        in.activeWindowTakes = Entries().toolWindows->Wheel(active, event);
    }
    in.playingFollowing = PlayState.load() != PlayStopped && FollowLine != 0;
    in.lpb = LPB.load();
    in.cursorRow = CursorRow;
    in.gridExists = pattern.GridExists();
    in.numTracks = NumTracks;
    in.visibleTracks = pattern.VisibleTracks();
    in.firstTrack = pattern.FirstVisibleTrack();
    const WheelDecision d = DecideWheel(in, wheel_);
    switch (d.target) {
    case WheelTarget::NextSample:
    case WheelTarget::PreviousSample:
        for (int i = 0; i < d.value; ++i) pattern.NextSampleNumber(d.target == WheelTarget::NextSample);
        break;
    case WheelTarget::NextInstrument:
    case WheelTarget::PreviousInstrument:
        for (int i = 0; i < d.value; ++i)
            pattern.NextInstrumentNumber(d.target == WheelTarget::NextInstrument);
        break;
    case WheelTarget::TrackScroll: pattern.ScrollToTrack(d.value); break;
    case WheelTarget::CursorRow: pattern.SetCursorRow(d.value); break;
    case WheelTarget::ActiveWindow:
    case WheelTarget::None: break;
    }
    event.accept();
    return true;
}

} // namespace qv2
