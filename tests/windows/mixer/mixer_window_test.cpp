// The mixer on the offscreen platform with the virtual audio device: layout and scroll bar, fader drags and
// page clicks, keys and wheel of a selected fader, mute and solo reached through the window, both popups,
// double clicks on effect names, the redraw notices and the refresh's clip lamp with automatic gain.
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"
#include "engine/voices.h"
#include "ui/form_fixture.h"
#include "ui/windows/mixer/logic/mixer_faders.h"
#include "ui/windows/mixer/mixer_install.h"
#include "ui/windows/mixer/mixer_window.h"
#include "ui/windows/mixer/popup_items_menu.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

// Drives a real mixer window with synthetic mouse, key and wheel events and checks the global song
// and audio state those events change. The fixture installs the tool windows hub, registers a part
// that counts gain notices, then makes and shows the mixer at eight columns. Popups block the
// click that opens them, so a test first schedules what should happen inside the popup and then
// clicks. Click positions are window pixels, and columns are found through ColX. Tests that change
// globals behind the window's back call Relayout() or DisplayStep() where it has to catch up.
class GainPart final : public ToolWindowsEntry {
public:
    int lowered = 0;
    void AmplificationLowered() override { ++lowered; }
};

class MixerWindowTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        FxInitRegistry();
        ToolWindowsHub::Instance().Install();
        ToolWindowsHub::Instance().AddPart(gain);
        NumTracks = 16;
        MakeMixer(form);
        mixer = MixerForm();
        mixer->show();
        mixer->activateWindow();
        QApplication::setActiveWindow(mixer);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mixer));
        // The resize comes after the window is exposed, and the tests below count on its 8 visible
        // columns unless they resize again.
        mixer->resize(84 + 8 * 56, 230);
    }
    void TearDown() override {
        // The mixer goes before the hub it was made under. The part is removed because it is a
        // member of the fixture and dies with it, while the hub is a shared instance that would
        // keep pointing to it.
        DestroyMixer();
        ToolWindowsHub::Instance().RemovePart(gain);
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    // Picks the item whose text is `text` in the popup that the next action opens.
    static void ChooseLater(const QString& text, QStringList* seen = nullptr) {
        // The timer fires inside the popup's own event loop, so this has to be called before the
        // click. `seen` is filled through a pointer and must outlive that click. Separators are
        // left out of it, so its indexes differ from those of the item list.
        QTimer::singleShot(30, [text, seen] {
            QWidget* menu = QApplication::activePopupWidget();
            if (menu == nullptr) return;
            QAction* target = nullptr;
            for (QAction* a : menu->actions()) {
                if (seen != nullptr && !a->isSeparator())
                    seen->append(a->text() + (a->isEnabled() ? "" : " (off)") + (a->isChecked() ? " *" : ""));
                // A disabled item is listed but not chosen, so asking for one ends with the popup
                // closed and nothing changed.
                if (a->text() == text && a->isEnabled()) target = a;
            }
            if (target != nullptr) target->trigger();
            // Closing is done even when no item matched; otherwise the popup would stay open and
            // the click would not return.
            menu->close();
        });
    }
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(mixer, button, Qt::NoModifier, QPoint(x, y));
    }
    // `column` counts from the left edge of the window, not from the first track: with the columns
    // scrolled, or with drum columns shown, it stands for a different track.
    static int ColX(int column) { return 88 + column * 56; }

    GainPart gain;
    TMixerForm* mixer = nullptr;
};

TEST_F(MixerWindowTest, DrumColumnsSnappingAndScrollBar) {
    DrumsEnabled = 1;
    mixer->Relayout();
    EXPECT_EQ(mixer->State().columnCount, 24);
    EXPECT_EQ(mixer->width(), 84 + 8 * 56);
    EXPECT_TRUE(mixer->ScrollBar()->isVisible());
    // The bar's maximum is the number of columns that do not fit: 24 - 8 = 16. With 5 visible it
    // becomes 19, and hiding the drums makes it 16 - 5 = 11, which pulls the first column back
    // from 19.
    EXPECT_EQ(mixer->ScrollBar()->maximum(), 16);
    mixer->resize(84 + 24 * 56 + 20, 230);
    EXPECT_EQ(mixer->width(), 84 + 24 * 56) << "snapped to whole columns";
    EXPECT_FALSE(mixer->ScrollBar()->isVisible());
    mixer->resize(84 + 5 * 56 + 10, 230);
    EXPECT_EQ(mixer->State().visible, 5);
    mixer->ScrollBar()->setValue(19);
    EXPECT_EQ(mixer->State().firstColumn, 19);
    Click(60 + 4, 6); // "DR"
    EXPECT_EQ(mixer->State().columnCount, 16) << "DR hides the drum columns";
    EXPECT_EQ(mixer->State().firstColumn, 11) << "the first column stays in range";
    // A notice for a hidden drum track is ignored.
    const QImage before = mixer->BackImage();
    TrackSettings[35].Volume = 1;
    mixer->RedrawTrack(35);
    EXPECT_EQ(mixer->BackImage(), before);
    Click(60 + 4, 6);
    EXPECT_EQ(mixer->State().columnCount, 24);
}

TEST_F(MixerWindowTest, FaderDragPageClicksKeysAndWheel) {
    TrackSettings[0].Volume = 32768;
    mixer->Relayout();
    // The fader area starts at y = 58, and the extra 6 pixels put the press on the thumb itself. A
    // press beside the thumb would page instead of drag.
    const int thumbY = 58 + ThumbOffset(32768, false) + 6;
    QTest::mousePress(mixer, Qt::LeftButton, Qt::NoModifier, QPoint(ColX(0) + 12, thumbY));
    QTest::mouseMove(mixer, QPoint(ColX(0) + 12, thumbY - 57));
    QTest::mouseRelease(mixer, Qt::LeftButton, Qt::NoModifier, QPoint(ColX(0) + 12, thumbY - 57));
    EXPECT_EQ(TrackSettings[0].Volume, 65535) << "dragged to the top";
    EXPECT_EQ(mixer->State().selected, 0);
    Click(ColX(0) + 12, 58 + 100); // below the thumb: one page down
    EXPECT_EQ(TrackSettings[0].Volume, 65535 - 4096);
    Click(ColX(0) + 12, 58 + 1); // above it
    Click(ColX(0) + 12, 58 + 1);
    // One page back up from 61439 is exactly 65535, so the second click shows that the volume does
    // not go past the top.
    EXPECT_EQ(TrackSettings[0].Volume, 65535);

    EXPECT_TRUE(mixer->FaderKey(209, false)); // Page Down
    EXPECT_TRUE(mixer->FaderKey(200, false)); // Up
    // A page is 4096 and an arrow step 256, so the volume ends at 61695. FaderKey returns true for
    // a key the mixer keeps and false for one that should travel on.
    EXPECT_EQ(TrackSettings[0].Volume, 65535 - 4096 + 256);
    EXPECT_TRUE(mixer->FaderKey(30, false)) << "a piano key is kept from the editors";
    EXPECT_FALSE(mixer->FaderKey(31, true)) << "Ctrl+S reaches the menus";
    EXPECT_FALSE(mixer->FaderKey(87, false)) << "so do function keys";
    EXPECT_TRUE(mixer->FaderKey(203, false)); // Left from column 0: the master
    EXPECT_EQ(mixer->State().selected, MixerMaster);
    TrackSettings[MixerMaster].Volume = 32768;
    EXPECT_TRUE(mixer->FaderKey(209, false));
    EXPECT_EQ(TrackSettings[MixerMaster].Volume, 32768 - 4096);
    EXPECT_TRUE(mixer->FaderKey(203, false)); // Left from the master: the last column, scrolled into view
    EXPECT_EQ(mixer->State().selected, 15);
    // Column 15 has to be the last of 8 visible ones, so the first becomes 15 - 7 = 8.
    EXPECT_EQ(mixer->State().firstColumn, 8);

    // An angle delta of 120 is one wheel notch, which moves a selected fader by a page of 4096.
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    const u16 v = TrackSettings[15].Volume;
    EXPECT_TRUE(mixer->Wheel(up));
    // The sum is computed as int, so a volume near the top is capped at 65535 here instead of
    // wrapping round.
    EXPECT_EQ(TrackSettings[15].Volume, std::min(65535, v + 4096));
    EXPECT_TRUE(mixer->FaderKey(1, false)); // Esc
    EXPECT_EQ(mixer->State().selected, MixerNoFader);
    EXPECT_FALSE(mixer->FaderKey(200, false)) << "without a selection the editors take the keys";
    // Without a selection the wheel scrolls the columns, half notches adding up.
    QWheelEvent half(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    mixer->Wheel(half);
    EXPECT_EQ(mixer->State().firstColumn, 8);
    mixer->Wheel(half);
    EXPECT_EQ(mixer->State().firstColumn, 7);
}

TEST_F(MixerWindowTest, MuteAndSoloThroughTheWindow) {
    TrackSettings[2].On = 1;
    TrackAudible[2] = 1;
    TrackVoices[2].Voices[0].Instrument = 3;
    TrackVoices[2].Voices[0].Sample = 4;
    Click(ColX(2) + 30, 8);
    EXPECT_EQ(TrackSettings[2].On, 0);
    EXPECT_EQ(TrackVoices[2].Voices[0].Instrument, 0) << "its voices stop";
    EXPECT_EQ(TrackAudible[2], 0);
    Click(ColX(2) + 30, 8);
    EXPECT_EQ(TrackSettings[2].On, 1);
    // The master's Solo field is the solo-mode switch, and the tracks' own flags can outlast it.
    // Turning on solo for track 3 while the mode is off drops the leftover flag of track 5, then
    // sets both track 3 and the master.
    TrackSettings[5].Solo = 1; // stale
    Click(ColX(3) + 20, 44);
    EXPECT_EQ(TrackSettings[3].Solo, 1);
    EXPECT_EQ(TrackSettings[5].Solo, 0) << "stale solo flags are cleared first";
    EXPECT_EQ(TrackSettings[MixerMaster].Solo, 1);
    Click(20, 44); // the solo-mode switch
    EXPECT_EQ(TrackSettings[MixerMaster].Solo, 0);
    EXPECT_EQ(TrackSettings[3].Solo, 1) << "the flag is kept";
}

TEST_F(MixerWindowTest, EffectPopupAndDoubleClicks) {
    TrackEffectEnabled[1] = 0;
    QStringList seen;
    // The item exists but is disabled while the effect is off, so this first round only records
    // the list and the slot stays 0.
    ChooseLater(QString::fromUtf8("1 Délai"), &seen);
    Click(ColX(1) + 20, 26, Qt::RightButton);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen[1], "0 Sans effet (off) *");
    EXPECT_EQ(TrackSettings[1].EffectSlot, 0) << "effect items are off while the effect is";
    seen.clear();
    ChooseLater(QString::fromUtf8("Activer l'effet de piste"), &seen);
    Click(ColX(1) + 20, 26, Qt::RightButton);
    EXPECT_EQ(TrackEffectEnabled[1], 1);
    ChooseLater(QString::fromUtf8("1 Délai"));
    // The middle button opens the same popup as the right one.
    Click(ColX(1) + 20, 26, Qt::MiddleButton);
    EXPECT_EQ(TrackSettings[1].EffectSlot, 1);
    QTest::mouseDClick(mixer, Qt::LeftButton, Qt::NoModifier, QPoint(ColX(1) + 20, 26));
    EXPECT_EQ(TrackEffectEnabled[1], 0) << "a double click switches it off";
    QTest::mouseDClick(mixer, Qt::LeftButton, Qt::NoModifier, QPoint(20, 26));
    EXPECT_EQ(TrackEffectEnabled[MixerMaster], 0) << "the master has no effect";
}

TEST_F(MixerWindowTest, OutputPopupOfADrumTrack) {
    // English texts are needed for the "Drums" names picked below.
    Language = 1;
    DrumsEnabled = 1;
    mixer->resize(84 + 10 * 56, 230);
    mixer->Relayout();
    QStringList seen;
    ChooseLater(QStringLiteral("Drums 6"), &seen);
    // With drums on, the drum columns come first: column 0 is track 32, so column 3 is track 35
    // and "Drums 6" is track 38.
    Click(ColX(3) + 20, 196, Qt::RightButton); // column 3 is drum track 35
    EXPECT_EQ(seen, QStringList({"Master *", "Drums 4", "Drums 5", "Drums 6", "Drums 7"}));
    EXPECT_EQ(TrackSettings[35].Output, 38);
    EXPECT_EQ(TrackReceivesInput[38], 1);
}

TEST_F(MixerWindowTest, ALongPopupStartsANewColumnEvery16ItemsAndArrowsCrossThem) {
    // With 32 tracks, the popup of track 0 holds Master and tracks 1 to 31. The first column takes
    // Master and tracks 1 to 15, so track 16 is the first item of the second.
    NumTracks = 32;
    mixer->Relayout();
    QRect master, track15, track16;
    int screenHeight = 0;
    QTimer::singleShot(30, [&] {
        QWidget* shown = QApplication::activePopupWidget();
        auto* popup = qobject_cast<PopupItemsWidget*>(shown);
        // A popup of another kind is closed so that the click can return; the rectangles then stay
        // empty and the assertion after the click reports it.
        if (popup == nullptr) {
            if (shown != nullptr) shown->close();
            return;
        }
        for (QAction* a : popup->actions()) {
            if (a->text() == QStringLiteral("Master")) master = popup->ActionRect(a);
            if (a->text() == QStringLiteral("Piste 15")) track15 = popup->ActionRect(a);
            if (a->text() == QStringLiteral("Piste 16")) track16 = popup->ActionRect(a);
        }
        screenHeight = popup->screen()->availableGeometry().height();
        QTest::keyClick(popup, Qt::Key_Down); // Master
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    Click(ColX(0) + 20, 196, Qt::RightButton); // the output popup of track 0 lists Master and 31 tracks
    ASSERT_FALSE(master.isEmpty()) << "no popup of items";
    EXPECT_LT(track15.top(), master.top() + 17 * master.height()) << "16 items in the first column";
    EXPECT_GT(track16.left(), master.right()) << "the 17th item starts the second column";
    EXPECT_EQ(track16.top(), master.top());
    EXPECT_LT(track15.bottom(), screenHeight);
    EXPECT_EQ(TrackSettings[0].Output, 16) << "Right went to the item beside Master";
}

TEST_F(MixerWindowTest, RefreshLightsTheLampAndLowersTheGainOnce) {
    AutoAmplification = 1;
    Amplification = 5;
    ClipCount = 8;
    // The peak and its flag are set too, so the same step handles meters and clip lamp together.
    TrackPeaks[0] = 1 << 19;
    PeaksReady = 1;
    mixer->DisplayStep(2);
    EXPECT_EQ(Amplification, 4);
    EXPECT_EQ(gain.lowered, 1);
    EXPECT_EQ(ClipLamp.load(), 0);
    mixer->DisplayStep(2);
    // The count was cleared along with the first gain step, so a second refresh sends no second
    // notice.
    EXPECT_EQ(gain.lowered, 1);
    AutoAmplification = 0;
    ClipCount = 9;
    mixer->DisplayStep(2);
    EXPECT_EQ(ClipLamp.load(), 1);
    Click(64, 44); // a click on the lamp puts it out
    EXPECT_EQ(ClipLamp.load(), 0);
    // The count must go with the lamp: a remaining 9 is over the limit of 8 and would light it
    // again at the next refresh.
    EXPECT_EQ(ClipCount.load(), 0);
}

} // namespace
} // namespace qv2
