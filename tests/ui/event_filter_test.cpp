// Keys reach the keyboard module once, with their scan codes; auto-repeat releases are dropped; everything
// passes while a modal dialog is open.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "ui/main/input/event_filter.h"
#include "ui/main/input/key_state.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// Stands in for the pattern editor: it logs each key handed to it, and `take` is its answer both
// to a key message and to whether the editors take keys.
class RecordingKeyboard final : public PatternEditorEntry {
public:
    std::vector<std::string> keys;
    bool take = true;
    bool KeyboardMessage(QKeyEvent& event) override {
        // The number and the repeat mark come from the globals KeyScan and KeyRepeat, not from the
        // event, so the text shows what was set before this call.
        keys.push_back((event.type() == QEvent::KeyPress ? "down " : "up ") + std::to_string(KeyScan) +
                       (KeyRepeat != 0 ? " repeat" : ""));
        return take;
    }
    bool EditorsTakeKeys() const override { return take; }
};

class EventFilterTest : public ::testing::Test {
protected:
    QWidget window;
    RecordingKeyboard keyboard;

    void SetUp() override {
        AppEventFilter::Install();
        Entries().pattern = &keyboard;
        window.resize(200, 100);
        window.show();
        window.activateWindow();
        // The native window exists only once the widget is shown; Key() sends its events there.
        ASSERT_NE(window.windowHandle(), nullptr);
    }
    bool Key(QEvent::Type type, quint32 native, int key, bool repeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, native, 0, 0, QString(), repeat);
        // Sent to the QWindow, where the platform delivers keys, so the event takes the same route
        // on to the widget as a real one.
        QApplication::sendEvent(window.windowHandle(), &event);
        return event.isAccepted();
    }
};

TEST_F(EventFilterTest, KeysGoToTheKeyboardModuleOnce) {
    Key(QEvent::KeyPress, 38, Qt::Key_A);
    Key(QEvent::KeyRelease, 38, Qt::Key_A, true); // an auto-repeat's release: dropped
    Key(QEvent::KeyPress, 38, Qt::Key_A, true);
    Key(QEvent::KeyRelease, 38, Qt::Key_A);
    Key(QEvent::KeyPress, 0, Qt::Key_F12);       // offscreen: no native code
    Key(QEvent::KeyPress, 105, Qt::Key_Control); // right Ctrl
    // Six events leave five entries. Native 38 gives 38 - 8 = 30, but 105 gives 157 and not 97,
    // and F12 with native 0 gets 88 from its Qt key.
    EXPECT_EQ(keyboard.keys,
              (std::vector<std::string>{"down 30", "down 30 repeat", "up 30", "down 88", "down 157"}));
}

TEST_F(EventFilterTest, ShortcutOverrideIsTakenWhenTheEditorsTakeKeys) {
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_O, Qt::ControlModifier);
    // A key event starts out accepted, so without this the check below would hold even if nothing
    // took it.
    over.ignore();
    QApplication::sendEvent(&window, &over);
    EXPECT_TRUE(over.isAccepted());
    keyboard.take = false;
    QKeyEvent over2(QEvent::ShortcutOverride, Qt::Key_O, Qt::ControlModifier);
    over2.ignore();
    QApplication::sendEvent(&window, &over2);
    EXPECT_FALSE(over2.isAccepted());
}

TEST_F(EventFilterTest, EverythingPassesWhileAModalDialogIsOpen) {
    QDialog dialog(&window);
    bool ran = false;
    // The timer fires inside exec()'s event loop, so the key arrives while the dialog is modal;
    // reject() then ends the loop.
    QTimer::singleShot(0, &dialog, [&] {
        Key(QEvent::KeyPress, 65, Qt::Key_Space);
        ran = true;
        dialog.reject();
    });
    dialog.exec();
    // Shows that the key was really sent, as an empty list alone would prove nothing.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(keyboard.keys.empty());
}

} // namespace
} // namespace qv2
