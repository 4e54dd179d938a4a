// A main window with its pattern editor, shown and active, and keys sent by their scan codes as the keyboard
// delivers them; the modifiers held are the ones the keys pressed.
#pragma once

#include <QApplication>
#include <QKeyEvent>

#include "form_fixture.h"
#include "ui/main/input/key_state.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/pattern/pattern_editor_install.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/ui_entries.h"

namespace qv2::test {

class EditorKeysTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        MakePatternEditor(form);
        MakeMore();
        form.show();
        QApplication::setActiveWindow(&form);
        SetModifierQuery([] { return LiveModifiers{AltDown != 0, ShiftDown != 0, CtrlDown != 0}; });
    }
    // What a test makes beside the pattern editor, before the window is shown as the program does.
    virtual void MakeMore() {}
    void TearDown() override {
        SetModifierQuery(nullptr);
        DestroyPatternEditor();
        ResetEntries();
        FormTest::TearDown();
    }
    void key(u8 scan, bool press) {
        KeyScan = scan;
        QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                    static_cast<quint32>(scan) + 8, 0, 0);
        PatternEditor()->KeyboardMessage(e);
    }
    // The key with a modifier held.
    void chord(u8 modifier, u8 scan) {
        key(modifier, true);
        key(scan, true);
        key(scan, false);
        key(modifier, false);
    }
};

} // namespace qv2::test
