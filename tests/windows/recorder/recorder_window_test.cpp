// The recorder on the offscreen platform with the virtual input: the input opens while the window is active
// and closes when it is not, the button, a source change, and an open failure shown once although the error
// box takes the activation away and gives it back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/recorder/recorder.h"
#include "core/audio_settings.h"
#include "core/song_state.h"
#include "ui/form_fixture.h"
#include "ui/windows/recorder/recorder_form.h"
#include "ui/windows/recorder/recorder_part.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

class RecorderWindowTest : public test::FormTest {
protected:
    RecorderForm* recorder = nullptr;

    void SetUp() override {
        test::FormTest::SetUp();
        ToolWindowsHub::Instance().Install();
        MakeRecorder(form);
        recorder = RecorderWindow();
        ASSERT_NE(recorder, nullptr);
        form.show();
        activate(form);
        recorder->show();
    }
    void TearDown() override {
        DestroyRecorder();
        ToolWindowsHub::Instance().Uninstall();
        test::FormTest::TearDown();
    }
    static void activate(QWidget& w) {
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
    // Lets `ms` of device time pass, draining the notices as the program's pump does.
    void run(int ms) {
        for (int i = 0; i < ms; ++i) {
            audio.advanceMs(1);
            DrainCaptureNotices();
        }
    }
};

TEST_F(RecorderWindowTest, TheInputIsOpenOnlyWhileTheWindowIsActive) {
    EXPECT_EQ(recorder->windowTitle(), QStringLiteral("Enregistreur"));
    ASSERT_EQ(recorder->Source()->count(), 3) << "the virtual back-end's inputs";
    EXPECT_EQ(recorder->Source()->itemText(0), QString::fromUtf8("Entrée par défaut"));
    EXPECT_EQ(recorder->Source()->itemText(1), QStringLiteral("Virtual card: Virtual PCM"));
    EXPECT_EQ(recorder->Source()->itemText(2), QString::fromUtf8("Entrée muette"));
    EXPECT_EQ(recorder->Frequency()->currentText(), QStringLiteral("44 100 Hz"));
    EXPECT_FALSE(recorder->Button()->isEnabled());
    SoundEnabled.store(1);

    activate(*recorder);
    EXPECT_TRUE(recorder->Logic().IsOpen());
    EXPECT_TRUE(recorder->Button()->isEnabled());
    EXPECT_EQ(recorder->Button()->text(), QString::fromUtf8("&Démarrer"));
    EXPECT_TRUE(recorder->Gain()->isVisibleTo(recorder));
    EXPECT_EQ(SoundEnabled.load(), 0) << "the output closed";

    activate(form);
    EXPECT_FALSE(recorder->Logic().IsOpen());
    EXPECT_FALSE(recorder->Button()->isEnabled());
    EXPECT_FALSE(recorder->Gain()->isVisibleTo(recorder));
}

TEST_F(RecorderWindowTest, TheButtonStartsAndStopsARecording) {
    CurSample = 7;
    activate(*recorder);
    recorder->Length()->setText(QStringLiteral("1"));
    recorder->Button()->click();
    EXPECT_TRUE(recorder->Logic().Recording());
    EXPECT_EQ(recorder->Button()->text(), QString::fromUtf8("&Arrêter"));
    run(100);
    recorder->Button()->click();
    EXPECT_FALSE(recorder->Logic().Recording());
    EXPECT_EQ(recorder->Button()->text(), QString::fromUtf8("&Démarrer"));
    EXPECT_GT(+SampleHeaders[7].Frames, 0u);

    // Leaving the window during a recording keeps what was recorded.
    recorder->Button()->click();
    run(100);
    activate(form);
    EXPECT_FALSE(recorder->Logic().Recording());
    EXPECT_EQ(+SampleHeaders[7].Rate, 44100u);

    // No sample to record into: a box says why, and nothing starts.
    ModuleMode = 1;
    CurInstrument = 0;
    CurSample = 0;
    activate(*recorder);
    prompter.shown.clear();
    recorder->Button()->click();
    EXPECT_FALSE(recorder->Logic().Recording());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "Quorvalind - Enregistreur");
    EXPECT_EQ(prompter.shown[0].text, "Aucun échantillon où enregistrer : choisissez d'abord un instrument.");
    EXPECT_EQ(recorder->Button()->text(), QString::fromUtf8("&Démarrer"));
}

TEST_F(RecorderWindowTest, ASourceOrFormatChangeReopensOnlyTheInput) {
    activate(*recorder);
    recorder->Bits()->setChecked(true);
    EXPECT_TRUE(recorder->Logic().IsOpen());
    EXPECT_EQ(recorder->Logic().Format().bytesPerSample, 2);
    recorder->Source()->setCurrentIndex(2);
    EXPECT_TRUE(recorder->Logic().IsOpen());
    EXPECT_TRUE(recorder->Logic().HoldsOutput());
}

TEST_F(RecorderWindowTest, AnOpenFailureIsShownOnceThoughTheBoxMovesTheActivation) {
    // The box takes the activation away and its closing gives it back; with a window manager the focus moves
    // once more after that (away and back), and a failing input must not show the box again each time.
    for (const bool managerMovesFocus : {false, true}) {
        SCOPED_TRACE(managerMovesFocus);
        prompter.whileShown = nullptr;
        QTest::qWait(600); // the previous round's box has settled
        activate(form);
        ASSERT_FALSE(recorder->isActiveWindow());
        prompter.shown.clear();
        audio.faults().openFailures = 1000; // the input keeps failing
        prompter.whileShown = [this, managerMovesFocus] {
            activate(form);
            QTimer::singleShot(0, recorder, [this, managerMovesFocus] {
                activate(*recorder);
                if (!managerMovesFocus) return;
                QTimer::singleShot(10, recorder, [this] { activate(form); });
                QTimer::singleShot(20, recorder, [this] { activate(*recorder); });
            });
        };
        activate(*recorder);
        QTest::qWait(100);
        // The window manager's own moves may end anywhere; the box's closing gives the activation back.
        if (!managerMovesFocus) {
            EXPECT_TRUE(recorder->isActiveWindow());
        }
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].caption, "Quorvalind - Enregistreur");
        EXPECT_EQ(
            prompter.shown[0].text,
            "Impossible d'ouvrir l'entrée « Entrée par défaut » : le périphérique est utilisé par un autre "
            "programme.");
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(recorder->Logic().IsOpen());
        EXPECT_FALSE(recorder->Button()->isEnabled());
    }
    // Once the box has settled, the user's next activation tries the input again.
    prompter.whileShown = nullptr;
    audio.faults().openFailures = 0;
    QTest::qWait(600);
    activate(form);
    activate(*recorder);
    EXPECT_TRUE(recorder->Logic().IsOpen());
}

} // namespace
} // namespace qv2
