// The main window as a window: its cursor, the palettes after a change of the system's colours or of the
// display, full screen, the end of a session, the focus given back to the editors, and samples kept on disk
// that changed meanwhile.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "form_fixture.h"
#include "formats/io/file_time.h"
#include "ui/main/drawing/cursors.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/header/song_header.h"
#include "ui/main/input/event_filter.h"
#include "ui/main/pattern_frame.h"

namespace qv2 {
namespace {

using test::FormTest;

TEST_F(FormTest, ThePatternAreaCarriesTheProgramCursorWhereverItIsDocked) {
    ASSERT_TRUE(ScreenCursorInstalled(ProgramCursorNumber));
    const QCursor cur1 = ScreenCursor(ProgramCursorNumber);
    EXPECT_EQ(cur1.shape(), Qt::BitmapCursor);
    EXPECT_EQ(form.Pane().cursor(), cur1);
    EXPECT_EQ(form.Pane().FollowButton().cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.Pane().TrackScroll().cursor().shape(), Qt::ArrowCursor);
    form.Dock(false);
    EXPECT_EQ(form.Pane().window(), static_cast<QWidget*>(&form.PatternWindowFrame()));
    EXPECT_EQ(form.Pane().cursor(), cur1);
    form.Dock(true);
}

TEST_F(FormTest, ANewSystemPaletteGivesTheImagesNewFaceColours) {
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(10, 20, 30));
    changed.setColor(QPalette::ButtonText, QColor(250, 240, 230));
    QApplication::setPalette(changed);
    QApplication::processEvents();
    // Entries 128..135 run from the face to the face text.
    EXPECT_EQ(DisplayColorTable()[128], qRgb(10, 20, 30));
    EXPECT_EQ(DisplayColorTable()[135], qRgb(250, 240, 230));
    EXPECT_EQ(form.Header().box(2).image().colorTable()[128], qRgb(10, 20, 30));
    QApplication::setPalette(saved);
    QApplication::processEvents();
    EXPECT_EQ(DisplayColorTable()[128], saved.color(QPalette::Button).rgb());
}

TEST_F(FormTest, ADisplayChangeFollowsTheDepthAndRebuildsThePalettes) {
    Display[Disp256Colors] = 1;
    ColorTable[ColKeyBlack] = 0x123456;
    ColorTable[ColKeyWhite] = 0x654321;
    ColorTable[ColBackground] = 0x0000FF; // red ($00BBGGRR)
    struct Case {
        int depth;
        u8 display4;
        TColor black, white;
    };
    const Case cases[] = {
        {8, 0, 0x000000, 0xFFFFFF}, {24, 1, 0x123456, 0x654321}, // the configured ones come back
    };
    for (const Case& c : cases) {
        form.ApplyDisplayChange(c.depth);
        EXPECT_EQ(ColorDepth, c.depth);
        EXPECT_EQ(Display[Disp256Colors], c.display4) << c.depth;
        EXPECT_EQ(ColorTable[ColKeyBlack], c.black) << c.depth;
        EXPECT_EQ(ColorTable[ColKeyWhite], c.white) << c.depth;
        EXPECT_EQ(DisplayColorTable()[0], qRgb(255, 0, 0)) << c.depth; // entry 0 is colour 8 itself
    }
}

TEST_F(FormTest, FullScreenIsFramelessAndMaximisedAndGoesBack) {
    form.show();
    QApplication::processEvents();
    QAction& button = *form.ToolAction(Cmd::FullScreen);
    // Back by the button, and by leaving the maximised state (the window's own restore).
    for (const bool byRestore : {false, true}) {
        form.FullScreen();
        QApplication::processEvents();
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(form.windowState().testFlag(Qt::WindowMaximized));
        EXPECT_EQ(Display[DispFullScreen], 1);
        EXPECT_TRUE(button.isChecked());
        if (byRestore)
            form.showNormal();
        else
            form.FullScreen();
        QApplication::processEvents();
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint)) << byRestore;
        EXPECT_FALSE(form.windowState().testFlag(Qt::WindowMaximized)) << byRestore;
        EXPECT_EQ(Display[DispFullScreen], 0) << byRestore;
        EXPECT_FALSE(button.isChecked()) << byRestore;
        EXPECT_TRUE(form.isVisible());
    }
}

TEST_F(FormTest, TheEndOfASessionAsksAsTheCloseDoes) {
    struct Case {
        bool interaction;
        std::optional<MsgAnswer> answer; // none: no box may be shown
        bool agreed;
    };
    const Case cases[] = {
        {true, MsgAnswer::Cancel, false},
        {true, MsgAnswer::Yes, false}, // Save As cancelled: the song is kept
        {true, MsgAnswer::No, true},
        {false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        if (c.answer) prompter.answers = {*c.answer};
        prompter.texts = {std::nullopt};
        EXPECT_EQ(form.AgreeToSessionEnd(c.interaction), c.agreed);
        EXPECT_EQ(prompter.shown.size(), c.answer ? 1u : 0u);
        EXPECT_FALSE(form.Released()); // released only when the session really ends
        EXPECT_EQ(form.SessionAgreed(), c.agreed);
        // Another program may cancel the end: once the user works again, closing asks again.
        QTest::keyClick(&form, Qt::Key_Shift);
        EXPECT_FALSE(form.SessionAgreed());
    }
    // Agreed, the session's close releases without asking.
    prompter.shown.clear();
    prompter.answers = {MsgAnswer::No};
    ASSERT_TRUE(form.AgreeToSessionEnd(true));
    prompter.shown.clear();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(form.Released());
}

TEST_F(FormTest, EnterOrEscapeInAHeaderControlGivesTheKeysBackToTheEditors) {
    AppEventFilter::Install();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    SongHeader& header = form.Header();
    struct Case {
        QWidget* control;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {
        {&header.titleEdit(), Qt::Key_Return, Qt::NoModifier},
        {header.bpmField().edit, Qt::Key_Escape, Qt::NoModifier},
        {header.lengthField().edit, Qt::Key_Enter, Qt::KeypadModifier},
        {&header.followPositionBox(), Qt::Key_Escape, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        c.control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.control) << c.control->objectName().toStdString();
        QTest::keyClick(form.windowHandle(), c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << c.control->objectName().toStdString();
    }
    // Any other key stays with the control.
    header.titleEdit().setFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_A);
    EXPECT_EQ(QApplication::focusWidget(), &header.titleEdit());
}

// A mono 8-bit WAV file of the given frames.
void WriteWave(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    const auto le = [&](u32 v, int n) {
        for (int i = 0; i < n; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    out.write("RIFF", 4);
    le(36 + static_cast<u32>(frames), 4);
    out.write("WAVEfmt ", 8);
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(8000, 4);
    le(8000, 4);
    le(1, 2);
    le(8, 2);
    out.write("data", 4);
    le(static_cast<u32>(frames), 4);
    for (int i = 0; i < frames; ++i) out.put(static_cast<char>(128 + i % 64));
}

TEST_F(FormTest, AChangedSampleOnDiskIsReloadedWhenTheUserSaysSo) {
    const std::string path = Path("kick.wav");
    WriteWave(path, 100);
    const int s = 5;
    SampleHeaders[s].Flags |= SmpOnDisk;
    SampleFilePaths[s] = path;
    SampleFileTimes[s] = {1, 0}; // long before the file's
    const TFileTime onDisk = *FileWriteTime(path);

    // No: nothing is loaded, the file's time is remembered and the same change is not asked again.
    prompter.answers = {MsgAnswer::No};
    form.CheckSamplesOnDisk();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, MsgWith(42, path));
    EXPECT_EQ(SampleData[s].load(), nullptr);
    EXPECT_EQ(SampleFileTimes[s].Low, onDisk.Low);
    form.ApplicationActivated(true);
    EXPECT_EQ(prompter.shown.size(), 1u);

    // A newer file, Yes: reloaded, with the new time, and the sample stays kept on disk.
    SampleFileTimes[s] = {1, 0};
    prompter.shown.clear();
    prompter.answers = {MsgAnswer::Yes};
    form.CheckSamplesOnDisk();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(SampleData[s].load(), nullptr);
    EXPECT_EQ(SampleHeaders[s].Size, 100u);
    EXPECT_EQ(SampleFileTimes[s].Low, onDisk.Low);
    EXPECT_NE(SampleHeaders[s].Flags & SmpOnDisk, 0);

    // A file that cannot be read is skipped without a word.
    std::filesystem::remove(path);
    SampleFileTimes[s] = {1, 0};
    prompter.shown.clear();
    form.CheckSamplesOnDisk();
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FormTest, OneQuestionAtATimeAboutChangedSamples) {
    const std::string first = Path("a.wav"), second = Path("b.wav");
    WriteWave(first, 10);
    WriteWave(second, 10);
    for (const auto& [s, path] : {std::pair{1, first}, std::pair{2, second}}) {
        SampleHeaders[s].Flags |= SmpOnDisk;
        SampleFilePaths[s] = path;
        SampleFileTimes[s] = {1, 0};
    }
    // The box's own activation changes while it is open ask nothing more.
    prompter.whileShown = [this] {
        form.ApplicationActivated(false);
        form.ApplicationActivated(true);
    };
    form.ApplicationActivated(true);
    EXPECT_EQ(prompter.shown.size(), 2u); // one per sample
    prompter.whileShown = nullptr;
}

} // namespace
} // namespace qv2
