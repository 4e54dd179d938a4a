// The sample editor on the offscreen platform: selection and loop drags with the mouse, the scroll bar's
// repeat, the wheel, the editor keys by scan code, the header controls (the "Convert sample?" answers, the
// rate, the loop type), a dropped file and the display step's play cursors.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <fstream>

#include "core/config_state.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/voices.h"
#include "formats/samples/sample_registry.h"
#include "ui/form_fixture.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/sample_editor/sample_editor_form.h"
#include "ui/windows/sample_editor/sample_editor_part.h"
#include "ui/windows/sample_editor/sample_header.h"
#include "ui/windows/sample_editor/wave_box.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

// These tests drive the real form and its box with Qt events, then read the results from the
// song's globals and from the widgets.
class SampleEditorWindow : public test::FormTest {
protected:
    SampleEditorForm* editor = nullptr;

    void SetUp() override {
        test::FormTest::SetUp();
        // The hub is installed before the editor is made, and TearDown undoes the two in the
        // opposite order.
        ToolWindowsHub::Instance().Install();
        // Language 1 is English. The title, the status texts and the key positions that the tests
        // expect depend on it.
        Language = 1;
        MakeSampleEditor(form);
        editor = SampleEditor();
        CurSample = 5;
        makeSample(40000, 1, 1);
        editor->show();
        editor->resize(412, 286); // H 200; W 400, or what the header row needs in the system font
        // The sample was written straight into the globals, so the editor has to be told to take
        // it up. This is what sets the See Everything zoom.
        Entries().toolWindows->UpdateSampleParams();
    }
    void TearDown() override {
        DestroySampleEditor();
        ToolWindowsHub::Instance().Uninstall();
        test::FormTest::TearDown();
    }
    // Bank sample 5: a ramp of bytes, looped over 1000..3000.
    static void makeSample(std::uint32_t frames, std::uint8_t bps, std::uint8_t channels) {
        const std::uint32_t size = frames * bps * channels;
        s8* data = AllocSampleData(size);
        // The ramp is bytes, not sample values: it wraps every 256 bytes whatever the sample's
        // format.
        for (std::uint32_t i = 0; i < size; ++i) data[i] = static_cast<s8>(i);
        // The block is filled before it is swapped in, and the old one is freed only after the
        // swap.
        FreeSampleData(SampleData[5].exchange(data));
        TSampleHeader& h = SampleHeaders[5];
        h.BytesPerSample = bps;
        h.Channels = channels;
        h.BytesPerFrame = static_cast<u8>(bps * channels);
        h.Size = size;
        h.Frames = frames;
        h.Rate = 22050;
        h.LoopType = LoopForward;
        h.LoopStart = 1000;
        h.LoopEnd = 3000;
    }
    WaveBox& box() { return editor->Box(); }
    // The mouse helpers take positions inside the box, not the form.
    void press(int x, int y) { QTest::mousePress(&box(), Qt::LeftButton, {}, QPoint(x, y)); }
    void move(int x, int y) { QTest::mouseMove(&box(), QPoint(x, y)); }
    void release(int x, int y) { QTest::mouseRelease(&box(), Qt::LeftButton, {}, QPoint(x, y)); }
};

TEST_F(SampleEditorWindow, TheBoxFollowsTheClientSize) {
    // The expected width comes from the form's real width, since the header row may need more than
    // the 412 asked for.
    const int w = editor->width() - 12;
    EXPECT_EQ(box().width(), w - w % 4);
    EXPECT_GE(box().width(), 400);
    EXPECT_EQ(box().height(), 200);
    // With a box of 400 this is 40000 / 400 + 1 = 101.
    const std::uint32_t zoom = 40000u / static_cast<std::uint32_t>(box().width()) + 1;
    EXPECT_EQ(editor->Editor().View().Zoom(), zoom) << "See Everything on a new sample";
    EXPECT_EQ(editor->StatusPanels()[0]->text(), QStringLiteral("1 : %1").arg(zoom));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Samples"));
}

TEST_F(SampleEditorWindow, MouseDrawsASelectionAndDragsTheLoopWritingTheHeaderAtOnce) {
    editor->Editor().View().SetZoom(10);
    // Setting the zoom on the view goes round the form, so the redraw is asked for by hand. From
    // here column x stands for frame 10 * x.
    editor->RedrawWave(0, 0);
    press(250, 100);
    move(150, 100);
    EXPECT_EQ(SmpSelEnd, 1500u);
    // The drag went leftwards from 2500, so the release has to swap the bounds. The status bar
    // shows them in hex: 1200 is 0x4B0 and 2500 is 0x9C4.
    release(120, 100);
    EXPECT_EQ(SmpSelStart, 1200u);
    EXPECT_EQ(SmpSelEnd, 2500u);
    EXPECT_EQ(editor->StatusPanels()[2]->text(), QStringLiteral("Sel : 000004B0 - 000009C4"));

    // The handle is at column 100, and y = 3 is within its height at the top of the box.
    press(102, 3); // the loop start's handle
    move(180, 3);
    EXPECT_EQ(+SampleHeaders[5].LoopStart, 1800u) << "written while the button is down";
    // Column 350 asks for frame 3500, which is held at the loop end.
    move(350, 3);
    EXPECT_EQ(+SampleHeaders[5].LoopStart, 3000u) << "not past the loop end";
    release(350, 3);
    EXPECT_EQ(SmpSelStart, 1200u);
}

TEST_F(SampleEditorWindow, AHeldArrowRepeatsUntilReleased) {
    editor->Editor().View().SetZoom(10);
    editor->RedrawWave(0, 0);
    // Counted from the right edge because the box may be wider than 400; 5 columns in is still on
    // the arrow.
    const int right = box().width() - 5;
    press(right, 190);
    EXPECT_EQ(editor->Editor().View().Start(), 10) << "the first step at the press";
    // This wait is well short of the 250 ms, so a repeat that began at once would show as a start
    // beyond 10.
    QTest::qWait(150);
    EXPECT_EQ(editor->Editor().View().Start(), 10) << "then a wait of 250 ms";
    QTest::qWait(300);
    const std::int64_t held = editor->Editor().View().Start();
    // By now 450 ms have passed. How many steps fit in depends on the machine, so the test only
    // asks for more than one repeat.
    EXPECT_GT(held, 20);
    release(right, 190);
    // Leaves time for a timer that was still running to fire and move the view.
    QTest::qWait(50);
    EXPECT_EQ(editor->Editor().View().Start(), held);
}

TEST_F(SampleEditorWindow, WheelScrollsOrZooms) {
    editor->Editor().View().SetZoom(10);
    // A Qt delta of -120 is one notch towards the user. It scrolls on, whereas WaveEditor's own
    // Wheel scrolls on for a positive delta, so the form has to turn the sign round.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_TRUE(ToolWindowsHub::Instance().Wheel(editor, down));
    EXPECT_EQ(editor->Editor().View().Start(), 10 * box().width() / 4)
        << "a notch down: a quarter of the view on";
    // The middle button is passed as held during the wheel event, which turns the same notch from
    // scrolling into zooming out, 10 to 20.
    QWheelEvent zoomOut(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::MiddleButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    editor->Wheel(zoomOut);
    EXPECT_EQ(editor->Editor().View().Zoom(), 20u);
}

TEST_F(SampleEditorWindow, EditorKeysByScanCode) {
    // Key returns whether the editor used the key. The first flag is Ctrl; a false return leaves
    // the key to others.
    EXPECT_TRUE(editor->Key(207, false, false, false)); // End
    EXPECT_EQ(SmpCursor, 40000u);
    EXPECT_TRUE(editor->Key(199, false, false, false)); // Home
    EXPECT_EQ(SmpCursor, 0u);
    EXPECT_FALSE(editor->Key(199, true, false, false)) << "Home with Ctrl is not the editor's";

    Language = 1;
    EXPECT_FALSE(editor->Key(16, true, false, false)) << "Ctrl+Q on the English keyboard";
    EXPECT_TRUE(editor->Key(30, true, false, false));
    EXPECT_EQ(SmpSelEnd, 40000u);
    // The selection is cleared so that the next check can't pass on what the English Ctrl+A left
    // behind.
    SmpSelEnd = 0;
    Language = 0;
    // The same scan code was refused a few lines above: the language, not the key alone, decides
    // which position is Ctrl+A.
    EXPECT_TRUE(editor->Key(16, true, false, false)) << "Ctrl+A is scan 16 on the French keyboard";
    EXPECT_EQ(SmpSelEnd, 40000u);

    SmpSelStart = 100;
    SmpSelEnd = 200;
    EXPECT_TRUE(editor->Key(211, false, true, false)) << "Delete with any modifier cuts";
    // The selection 100 to 200 holds 100 frames, and 40000 - 100 = 39900.
    EXPECT_EQ(+SampleHeaders[5].Frames, 39900u);
    // Read after the cut, because the shorter sample may have changed the zoom. Scan 201 then
    // zooms in one step, which halves it.
    const std::uint32_t zoom = editor->Editor().View().Zoom();
    EXPECT_TRUE(editor->Key(201, false, false, false));
    EXPECT_EQ(editor->Editor().View().Zoom(), zoom / 2);
}

TEST_F(SampleEditorWindow, BitChangeAsksAndCancelPutsTheBoxBack) {
    QCheckBox* bits = editor->Header().Bits();
    // The answers are queued before the click, because the question is asked and answered while
    // the click is handled.
    prompter.answers = {MsgAnswer::Cancel};
    bits->click();
    // A click checks the box before the question comes up, so Cancel has to uncheck it again as
    // well as leave the sample alone.
    EXPECT_FALSE(bits->isChecked());
    EXPECT_EQ(+SampleHeaders[5].BytesPerSample, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Msg[20]);

    prompter.answers = {MsgAnswer::Yes};
    bits->click();
    // Yes converts the data: each frame grows to two bytes and the number of frames stays.
    EXPECT_EQ(+SampleHeaders[5].BytesPerSample, 2);
    EXPECT_EQ(+SampleHeaders[5].Frames, 40000u);
    EXPECT_EQ(editor->Editor().View().Start(), 0);

    // No changes the header only. The 40000 frames of two bytes are 80000 bytes, which at four
    // bytes a stereo frame make 20000 frames. The loop end, 3000, still fits and is kept.
    prompter.answers = {MsgAnswer::No};
    editor->Header().Stereo()->click();
    EXPECT_EQ(+SampleHeaders[5].Channels, 2);
    EXPECT_EQ(+SampleHeaders[5].Frames, 20000u) << "the same bytes read as stereo";
    EXPECT_EQ(+SampleHeaders[5].LoopEnd, 3000u);
}

TEST_F(SampleEditorWindow, RateAppliesWhenTheEditEndsAndLoopTypeClearsBackwards) {
    QComboBox* rate = editor->Header().Frequency();
    EXPECT_EQ(rate->currentIndex(), 2) << "22 050 Hz";
    rate->lineEdit()->setText(QStringLiteral("9"));
    EXPECT_EQ(+SampleHeaders[5].Rate, 22050u) << "not at each keystroke";
    rate->lineEdit()->setText(QStringLiteral("96000"));
    // Setting the text from code doesn't emit editingFinished, so the test emits it in place of
    // Enter or a lost focus.
    emit rate->lineEdit()->editingFinished();
    EXPECT_EQ(+SampleHeaders[5].Rate, 96000u);
    // The box accepts a rate that isn't in its list and writes it back with the unit.
    EXPECT_EQ(rate->currentText(), QStringLiteral("96000 Hz"));
    rate->lineEdit()->setText(QStringLiteral("Hz"));
    emit rate->lineEdit()->editingFinished();
    EXPECT_EQ(+SampleHeaders[5].Rate, 96000u) << "no digits: nothing";

    // A voice that is playing this sample on its way back. A forward loop has no way back, so
    // choosing one must clear the flag in the voices too.
    TVoice& v = TrackVoices[2].Voices[1];
    v.Sample = 5;
    v.Flags = VoiceBackwards;
    editor->Header().Loop()->setCurrentIndex(2);
    EXPECT_EQ(+SampleHeaders[5].LoopType, 2);
    EXPECT_EQ(v.Flags, VoiceBackwards) << "ping-pong keeps the way back";
    editor->Header().Loop()->setCurrentIndex(1);
    EXPECT_EQ(v.Flags, 0);
    // The voice is a global and would otherwise carry over into later tests.
    TrackVoices[2].Voices[1] = {};
}

TEST_F(SampleEditorWindow, ADroppedFileReplacesTheSampleAndAFailedOneKeepsIt) {
    // The sample formats have to be registered before a dropped file can be recognised.
    InitSampleFormats();
    const std::string bad = Path("bad.wav");
    std::ofstream(bad) << "not a wave";
    CurInstrument = 2;
    // With one slot in the current instrument, a slot added by a failed load would show as 2.
    Instruments[2].SlotCount = 1;
    EXPECT_FALSE(editor->DropFile(QString::fromStdString(bad)));
    EXPECT_NE(SampleData[5].load(), nullptr) << "the old data stays";
    EXPECT_EQ(Instruments[2].SlotCount, 1) << "nor does the instrument get a slot";
    EXPECT_EQ(+SampleHeaders[5].Frames, 40000u);

    const std::string good = Path("good.wav");
    const char wav[] =
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x44\xac\0\0\x01\0\x08\0data\x04\0\0\0"
        "\x80\x90\xa0\xb0";
    // Binary mode keeps the bytes as they are, and the - 1 leaves out the zero that ends the
    // string literal.
    std::ofstream(good, std::ios::binary).write(wav, sizeof wav - 1);
    EXPECT_TRUE(editor->DropFile(QString::fromStdString(good)));
    EXPECT_EQ(+SampleHeaders[5].Frames, 4u);
    // Four frames in a box of at least 400 columns: 4 / 400 + 1 = 1, so the new sample is again
    // shown whole.
    EXPECT_EQ(editor->Editor().View().Zoom(), 1u);
}

TEST_F(SampleEditorWindow, CopyOfNothingEmptiesTheClipboardAndAPasteComesIntoView) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // This copy puts 100 frames on the clipboard. They are what the paste below inserts, and what
    // the last copy has to clear away.
    SmpSelStart = 0;
    SmpSelEnd = 100;
    editor->Copy();
    ASSERT_TRUE(clipboard->mimeData()->hasFormat(QStringLiteral("audio/wav")));

    // The pasted frames, far right of the view, are scrolled into it.
    editor->Editor().View().SetZoom(10);
    editor->RedrawWave(0, 0);
    // The cursor and both bounds are set together, so nothing is selected and the paste only
    // inserts: 40000 + 100 = 40100 frames.
    SmpCursor = SmpSelStart = SmpSelEnd = 30000;
    editor->Paste();
    ASSERT_EQ(+SampleHeaders[5].Frames, 40100u);
    ASSERT_EQ(SmpSelEnd, 30100u);
    const WaveView& view = editor->Editor().View();
    // The test asks only that the pasted frames lie inside the view, not where, since the span
    // depends on the box's real width.
    EXPECT_LE(view.Start(), 30000);
    EXPECT_GE(view.Start() + view.Span(), 30100);

    // A sample without data: the copy leaves nothing to paste.
    CurSample = 6;
    Entries().toolWindows->UpdateSampleParams();
    editor->Copy();
    const QMimeData* left = clipboard->mimeData();
    // An emptied clipboard may give no data object at all or one without the format, and both are
    // accepted.
    EXPECT_TRUE(left == nullptr || !left->hasFormat(QStringLiteral("audio/wav")));
}

TEST_F(SampleEditorWindow, PlayCursorsFollowTheDisplayStep) {
    static s8 data[1];
    TVoice& v = TrackVoices[0].Voices[0];
    v.Data = data;
    v.Sample = 5;
    v.PositionInt = 10100;
    // 10100 / 101 = 100 exactly, so the expected column doesn't depend on rounding.
    editor->Editor().View().SetZoom(101);
    Entries().toolWindows->DisplayStep(3);
    EXPECT_EQ(box().PlayCursorColumns(), (std::vector<int>{100}));
    // Clearing the voice isn't enough to remove the line: the next display step has to collect the
    // cursors again and find none.
    v = {};
    Entries().toolWindows->DisplayStep(3);
    EXPECT_TRUE(box().PlayCursorColumns().empty());
}

} // namespace
} // namespace qv2
