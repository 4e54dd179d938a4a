// The instrument editor as the program makes it, over a main window with a scripted prompter and recording
// nothing but the song: the window shown and active, mouse and keys sent as a musician's would arrive.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QtTest/QTest>

#include "core/song_state.h"
#include "ui/form_fixture.h"
#include "ui/main/input/event_filter.h"
#include "ui/main/program/make_windows.h"
#include "ui/main/widgets/piano_view.h"
#include "ui/windows/instrument_editor/envelope_graph.h"
#include "ui/windows/instrument_editor/instrument_editor.h"
#include "ui/windows/instrument_editor/instrument_editor_install.h"

namespace qv2::test {

class EditorTest : public FormTest {
protected:
    TIParamForm* ed = nullptr;
    static constexpr u8 Ins = 1;

    void SetUp() override {
        FormTest::SetUp();
        AppEventFilter::Install();
        MakeWindows(form);
        ed = InstrumentEditor();
        ASSERT_NE(ed, nullptr);
        CurInstrument = Ins;
        ed->UpdateInstrumentParams();
    }
    void TearDown() override {
        DestroyWindows();
        FormTest::TearDown();
    }

    void activate() {
        ed->show();
        ed->activateWindow();
        QApplication::setActiveWindow(ed);
        ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    }
    template <class T>
    T* get(const char* name) {
        T* w = ed->control<T>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TEnvelope& envelope(int type) { return InstrumentEnvelopes[Ins][type]; }

    // A mouse event on the graph at a tick and a value, with the buttons held during it.
    void graphMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int tick, int value) {
        EnvelopeGraph& g = ed->Graph();
        const GraphGeometry geo = g.Geometry();
        const QPointF at(geo.MouseX(tick), geo.MouseY(value));
        QMouseEvent e(type, at, g.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&g, &e);
    }
    void press(Qt::MouseButton button, int tick, int value, Qt::MouseButtons held = {}) {
        graphMouse(QEvent::MouseButtonPress, button, held ? held : Qt::MouseButtons(button), tick, value);
    }
    void release(Qt::MouseButton button, int tick, int value) {
        graphMouse(QEvent::MouseButtonRelease, button, Qt::NoButton, tick, value);
    }
    void click(Qt::MouseButton button, int tick, int value) {
        press(button, tick, value);
        release(button, tick, value);
    }
    void drag(int tick, int value) {
        graphMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, tick, value);
    }

    // A key as the X server sends it to the active window: its evdev code + 8 (the plain keys' evdev codes
    // are their scan codes; the arrows 200, 203, 205 and 208 are evdev 103, 105, 106 and 108).
    void key(u8 scan) {
        const quint32 evdev = scan == 200   ? 103
                              : scan == 203 ? 105
                              : scan == 205 ? 106
                              : scan == 208 ? 108
                                            : scan;
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, Qt::Key_unknown, Qt::NoModifier, evdev + 8, 0, 0);
            QApplication::sendEvent(ed->windowHandle(), &e);
        }
        QApplication::processEvents(); // the posted UM_ENVELOPECHANGED
    }

    // A click on the piano's key of a note.
    void pianoClick(Qt::MouseButton button, int note) {
        const QPoint at(KeyX(note) + 2, IsBlackKey(note) ? 10 : 40);
        QTest::mouseClick(&ed->Piano(), button, Qt::NoModifier, at);
    }
};

} // namespace qv2::test
