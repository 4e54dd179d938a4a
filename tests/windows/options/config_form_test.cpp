// The options dialog with real widgets on the virtual audio and MIDI back-ends: Apply during playback, the
// captured MIDI keys, the enabling rule, the export presets, the colours (scripted colour dialogs, swatches,
// schemes, the piano, the program's system colours), the screen of few colours, Load's refreshes.
#include <QApplication>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_state.h"
#include "core/piano_keys.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/short_string.h"
#include "core/song_state.h"
#include "engine/midi/midi_input.h"
#include "ui/form_fixture.h"
#include "ui/main/ui_entries.h"
#include "ui/main/widgets/piano_view.h"
#include "ui/windows/options/color_swatch.h"
#include "ui/windows/options/config_form.h"
#include "ui/windows/options/logic/buffer_length.h"
#include "ui/windows/options/logic/color_schemes.h"
#include "ui/windows/tool_windows_hub.h"
#include "windows/support/run_dialog.h"

namespace qv2 {
namespace {

using test::RunDialogWith;

// Records the window refreshes that Apply asks of the tool windows.
class RefreshPart final : public ToolWindowsEntry {
public:
    // Repeated refreshes stay in the list, since each one appends its name; Has therefore tells
    // that a refresh came at least once, not how often or in what order.
    std::vector<std::string> calls;
    void InstrumentEditorKeyImages() override { calls.emplace_back("keys"); }
    void DisplayPaletteChanged() override { calls.emplace_back("palette"); }
    void MixerMeterPicture() override { calls.emplace_back("meters"); }
    void AutomationColors() override { calls.emplace_back("automation"); }
    bool Has(const char* call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// Gives each test a newly made dialog on the fixture's main form, with RefreshPart hooked into the
// hub so that the refreshes sent to the tool windows can be seen. The settings under test are
// globals of the program, not members, so a test sets those it depends on before it opens the
// dialog.
class ConfigFormTest : public test::FormTest {
protected:
    RefreshPart refreshes;

    void SetUp() override {
        FormTest::SetUp();
        ToolWindowsHub::Instance().Install();
        ToolWindowsHub::Instance().AddPart(refreshes);
        MakeConfigForm(form);
    }
    void TearDown() override {
        // Playback ends before the dialog is destroyed. The part leaves the hub before the hub is
        // uninstalled, because the hub is a singleton that outlives the test while refreshes dies
        // with the fixture.
        StopPlay();
        DestroyConfigForm();
        ToolWindowsHub::Instance().RemovePart(refreshes);
        ToolWindowsHub::Instance().Uninstall();
        FormTest::TearDown();
    }
    static TConfigForm& Dialog() { return *ConfigForm(); }
    // Opens the dialog, runs `inside`, then closes it with Cancel.
    static void Open(const std::function<void()>& inside) {
        // A failing ASSERT in `inside` returns from that function alone, so the Cancel click still
        // follows and the dialog does not stay open. A test that must close with OK calls
        // RunDialogWith itself.
        RunDialogWith(Dialog(), [inside] {
            inside();
            Dialog().CancelButton().click();
        });
    }
    static int LineOf(QListWidget& list, const QString& start) {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text().startsWith(start)) return i;
        return -1;
    }
};

TEST_F(ConfigFormTest, ApplyDuringPlaybackStopsReopensAndResumes) {
    // Without an open output there would be nothing to stop and reopen, and the checks below would
    // prove nothing.
    ASSERT_NE(SoundEnabled.load(), 0);
    StartPlay(PlaySong);
    audio.advanceMs(50);
    Open([] {
        // The button follows the difference from the settings last loaded or applied: off on
        // opening, on after the edit, off again once the click has made 40 ms the new starting
        // point.
        EXPECT_FALSE(Dialog().ApplyButton().isEnabled());
        Dialog().BufferSize().setValue(40);
        EXPECT_TRUE(Dialog().ApplyButton().isEnabled());
        Dialog().ApplyButton().click();
        EXPECT_FALSE(Dialog().ApplyButton().isEnabled());
    });
    // The expected size is worked out from the rate, frame size and mode in force after Apply, so
    // the check does not depend on which format the fixture opened.
    EXPECT_EQ(WaveBufferBytes, BufferBytesFor(40, MixFreq, OutputBlockAlign,
                                              BufferDoubled(UseDirectSound != 0, CallbackThreadMode != 0)));
    EXPECT_NE(SoundEnabled.load(), 0);
    EXPECT_EQ(PlayState.load(), PlaySong);
    // More device time passes on the reopened output, which shows that the song goes on and that
    // its state was not merely put back for a moment.
    audio.advanceMs(50);
    EXPECT_EQ(PlayState.load(), PlaySong);
    // Shown again as typed.
    Open([] { EXPECT_EQ(Dialog().BufferSize().value(), 40); });
}

TEST_F(ConfigFormTest, AnUntouchedDialogRestartsNothingWhateverOkSays) {
    // Zero stands for a buffer that was never opened, yet the dialog still shows a length for it
    // (60 ms for doubled 16-bit stereo at 44,100 Hz). If that shown length were compared with the
    // stored zero, OK would see a change and restart the output; both sizes staying as they were
    // proves that it does not.
    WaveBufferBytes = 0;
    const u32 ring = RingBytes;
    StartPlay(PlaySong);
    RunDialogWith(Dialog(), [] {
        Dialog().Gain().setValue(5); // a change that needs no restart
        Dialog().OkButton().click();
    });
    EXPECT_EQ(Amplification, 5);
    EXPECT_EQ(WaveBufferBytes, 0u);
    EXPECT_EQ(RingBytes, ring);
    EXPECT_EQ(PlayState.load(), PlaySong);
}

TEST_F(ConfigFormTest, AKeyFromTheMidiKeyboardSetsTheSelectedFunctionKeyAndSurvivesCancel) {
    FieldAssign(MidiInDeviceName, "Virtual Keyboard:Port 1");
    MidiWindowsExist.store(true);
    OpenMidiIn();
    ASSERT_NE(MidiEnabled.load(), 0);
    // The starting value differs from the 40 that must be refused and from the 49 that must be
    // taken, so either outcome can be told from no change.
    KeyboardFunctions[2] = 26;
    Open([this] {
        Dialog().ShowPage(TConfigForm::MidiPage);
        // The list without the focus takes nothing.
        Entries().toolWindows->MidiKeyCaptured(40);
        EXPECT_EQ(KeyboardFunctions[2], 26);
        QTreeWidget& keys = Dialog().FunctionKeys();
        // Row 2 of the list stands for KeyboardFunctions[2]; the captured key goes to the selected
        // row.
        keys.setCurrentItem(keys.topLevelItem(2));
        keys.setFocus();
        // Focus arrives through the event loop, so it is awaited; a note sent before that would be
        // refused like the 40 above.
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys.hasFocus(); }));
        // As the MIDI input hands a key over while the dialog is the active window.
        OptionsDialogActive.store(true);
        midi.sendNoteOn("Virtual Keyboard:Port 1", 0, 60, 100);
        simClock.advanceMs(5);
        // The note reaches the dialog as a notice that has to be drained. Either this loop drains
        // it, or the events processed while waiting have already done so, which the second
        // condition catches.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return DrainMidiNotices() > 0 || KeyboardFunctions[2] != 26; }, 2000));
        // The stored key number lies 11 below the MIDI note: 60 becomes 49, and the list shows the
        // name of note 49.
        EXPECT_EQ(KeyboardFunctions[2], 60 - 11);
        EXPECT_EQ(keys.topLevelItem(2)->text(1).toStdString(), NoteName(49).str());
    });
    // Open has closed the dialog with Cancel by now. The captured key stays because it went
    // straight into the global table and not into the edits that Cancel drops.
    EXPECT_EQ(KeyboardFunctions[2], 49);
    // The port and both flags are global, so they are put back for the tests that follow.
    CloseMidiIn();
    MidiWindowsExist.store(false);
    OptionsDialogActive.store(false);
}

TEST_F(ConfigFormTest, TheDeviceAndCallbackDecideWhichAudioControlsAnswer) {
    // Two rules give the expected columns. A DirectSound device answers to the minimum delay
    // alone, whatever the callback setting; a Wave Out device answers to the buffer count and the
    // callback box, and to the accurate position only while the callback is off.
    struct Case {
        const char* device;
        bool directSound;
        bool callback;
        bool buffers, useCallback, minimumDelay, accurate;
    };
    const Case cases[] = {
        {"default", false, false, true, true, false, true},
        {"default", false, true, true, true, false, false},
        {"default", true, false, false, false, true, false},
        {"default", true, true, false, false, true, false},
        {"nothing", false, false, true, true, false, true}, // no line
    };
    for (const Case& c : cases) {
        FieldAssign(OutputDeviceName, c.device);
        UseDirectSound = c.directSound ? 1 : 0;
        CallbackThreadMode = c.callback ? 1 : 0;
        Open([&] {
            // The name "nothing" matches no line, so the list has no selection and the stored kind
            // decides: with UseDirectSound at 0 the controls answer as for Wave Out.
            EXPECT_EQ(Dialog().DeviceList().selectedItems().empty(), std::string_view(c.device) == "nothing");
            EXPECT_EQ(Dialog().Buffers().isEnabled(), c.buffers) << c.device << c.directSound << c.callback;
            EXPECT_EQ(Dialog().Callback().isEnabled(), c.useCallback)
                << c.device << c.directSound << c.callback;
            EXPECT_EQ(Dialog().MinimumDelay().isEnabled(), c.minimumDelay) << c.device << c.directSound;
            EXPECT_EQ(Dialog().AccurateDevice().isEnabled(), c.accurate)
                << c.device << c.directSound << c.callback;
        });
    }
    // Choosing another line follows the rule at once.
    FieldAssign(OutputDeviceName, "default");
    UseDirectSound = 0;
    Open([this] {
        QListWidget& list = Dialog().DeviceList();
        const int ring = list.count() - 1; // the ring devices come last
        // The stored kind is still Wave Out here, so the controls can change only by following the
        // newly selected line, before Apply is clicked.
        list.setCurrentRow(ring);
        EXPECT_TRUE(Dialog().MinimumDelay().isEnabled());
        EXPECT_FALSE(Dialog().Buffers().isEnabled());
        Dialog().ApplyButton().click();
    });
}

TEST_F(ConfigFormTest, APresetSetsBothBoxesAndEditingThemFindsThePresetAgain) {
    Open([] {
        Dialog().ShowPage(TConfigForm::ExportPage);
        QComboBox& preset = Dialog().Preset();
        preset.setCurrentIndex(4); // CD mastering
        // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the test
        // emits it to stand for that choice.
        emit preset.activated(4);
        EXPECT_EQ(Dialog().ExportFormat().currentIndex(), 5);
        EXPECT_EQ(Dialog().ExportFrequency().currentText(), QStringLiteral("44 100 Hz"));
        EXPECT_EQ(preset.currentIndex(), 4);
        Dialog().ExportFrequency().setEditText(QStringLiteral("48 000 Hz"));
        EXPECT_EQ(preset.currentIndex(), 5); // DAT mastering
        Dialog().ExportFormat().setCurrentIndex(0);
        EXPECT_EQ(preset.currentIndex(), 0); // (User defined)
    });
}

TEST_F(ConfigFormTest, ScriptedColourChoicesEditTheWorkingColoursUntilApply) {
    ColorTable[ColText] = 0x00FF00;
    // The scripted answers are used up in the order of the clicks: the first click gets a colour,
    // the second a cancelled dialog.
    prompter.colors = {0x112233, std::nullopt};
    Open([this] {
        ColorSwatch& text = Dialog().Swatch(ColText);
        QTest::mouseClick(&text, Qt::LeftButton);
        // The colour dialog opens on the colour that the swatch holds now, so the user edits from
        // there.
        EXPECT_EQ(prompter.colorsOffered.back(), 0x00FF00u);
        EXPECT_EQ(Dialog().WorkingColors()[ColText], 0x112233u);
        EXPECT_EQ(text.Shown(), 0x112233u);
        EXPECT_TRUE(Dialog().ApplyButton().isEnabled());
        // A cancelled colour dialog changes nothing.
        QTest::mouseClick(&text, Qt::LeftButton);
        EXPECT_EQ(Dialog().WorkingColors()[ColText], 0x112233u);
    });
    EXPECT_EQ(ColorTable[ColText], 0x00FF00u); // cancelled
    prompter.colors = {0x445566};
    RunDialogWith(Dialog(), [] {
        EXPECT_EQ(Dialog().WorkingColors()[ColText], 0x00FF00u); // loaded again
        QTest::mouseClick(&Dialog().Swatch(ColText), Qt::LeftButton);
        Dialog().OkButton().click();
    });
    EXPECT_EQ(ColorTable[ColText], 0x445566u);
    EXPECT_TRUE(refreshes.Has("palette"));
}

TEST_F(ConfigFormTest, TheGradientSwatchesAnswerOnlyForTheGradientStyleAndPasteRebuildsIt) {
    // A style other than the gradient is stored first, so the swatch starts inactive and choosing
    // the style in the list has something to change.
    VUStyle = 0;
    Open([] {
        ColorSwatch& high = Dialog().Swatch(ColMeterHigh);
        EXPECT_FALSE(high.Active());
        Dialog().MeterList().setCurrentRow(GradientMeterStyle);
        EXPECT_TRUE(high.Active());
        Dialog().CopyColor(ColText);
        Dialog().PasteColor(ColMeterHigh);
        const TColor low = Dialog().WorkingColors()[ColMeterLow];
        const TColor pasted = Dialog().WorkingColors()[ColText];
        EXPECT_EQ(Dialog().WorkingColors()[ColMeterHigh], pasted);
        // Column 127 of the gradient rows is colour 5 itself, column 0 colour 4.
        const auto rgb = [](TColor c) {
            // TColor keeps red in its low byte and the picture's pixels keep it in bits 16 to 23,
            // so red and blue change places and alpha is set: 0x112233 becomes 0xFF332211.
            return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        };
        // The picture itself is read, at both ends of the ramp and in two different rows; a paste
        // that changed the working colour without redrawing the meter would fail here.
        EXPECT_EQ(Dialog().Meters().Lit(GradientMeterStyle, 0, 127), rgb(pasted));
        EXPECT_EQ(Dialog().Meters().Lit(GradientMeterStyle, 5, 0), rgb(low));
    });
}

TEST_F(ConfigFormTest, ABlackKeyEditsColourSevenAndAWhiteKeyColourSix) {
    // The constants read the other way round from the keys: a click on the black C# sets
    // ColKeyWhite, and one on the white C sets ColKeyBlack. The answers are in click order, so
    // 0x0000FF belongs to the C#.
    prompter.colors = {0x0000FF, 0x00FF00};
    Open([this] {
        Dialog().ShowPage(TConfigForm::DisplayPage);
        PianoView& piano = Dialog().Piano();
        // C#: a black key near the top; C: a white key near the bottom.
        QTest::mouseClick(&piano, Qt::LeftButton, {}, QPoint(KeyX(2) + 3, 10));
        // Work that the click has left in the event queue runs before the colour is read.
        QApplication::processEvents();
        EXPECT_EQ(Dialog().WorkingColors()[ColKeyWhite], 0x0000FFu);
        QTest::mouseClick(&Dialog().Piano(), Qt::LeftButton, {}, QPoint(KeyX(1) + 2, 40));
        QApplication::processEvents();
        EXPECT_EQ(Dialog().WorkingColors()[ColKeyBlack], 0x00FF00u);
        EXPECT_EQ(prompter.colorsOffered.size(), 2u);
        Dialog().ApplyButton().click();
    });
    EXPECT_EQ(ColorTable[ColKeyWhite], 0x0000FFu);
    EXPECT_EQ(ColorTable[ColKeyBlack], 0x00FF00u);
    EXPECT_TRUE(refreshes.Has("keys"));
}

TEST_F(ConfigFormTest, CancelInTheKeyColourDialogPutsBothKeyColoursBack) {
    const TColor white = ColorTable[ColKeyWhite];
    const TColor black = ColorTable[ColKeyBlack];
    prompter.colors = {0x0000FF, std::nullopt}; // a black key chosen, then a white key's dialog cancelled
    Open([&] {
        Dialog().ShowPage(TConfigForm::DisplayPage);
        QTest::mouseClick(&Dialog().Piano(), Qt::LeftButton, {}, QPoint(KeyX(2) + 3, 10));
        QApplication::processEvents();
        ASSERT_EQ(Dialog().WorkingColors()[ColKeyWhite], 0x0000FFu);
        QTest::mouseClick(&Dialog().Piano(), Qt::LeftButton, {}, QPoint(KeyX(1) + 2, 40));
        QApplication::processEvents();
        // Cancelling the second dialog undoes more than its own colour: the choice already
        // accepted for the black key goes back as well.
        EXPECT_EQ(Dialog().WorkingColors()[ColKeyWhite], white);
        EXPECT_EQ(Dialog().WorkingColors()[ColKeyBlack], black);
        // Applying now must leave the table as it was. A click on a disabled button does nothing
        // in Qt, so the checks below hold whether or not Apply is enabled here.
        Dialog().ApplyButton().click();
    });
    EXPECT_EQ(ColorTable[ColKeyWhite], white);
    EXPECT_EQ(ColorTable[ColKeyBlack], black);
}

TEST_F(ConfigFormTest, SchemesAreChosenSavedAndDeletedFromTheCombo) {
    // The records are global, so they are emptied to make "Dark" land in record 0 and "Current" in
    // record 1.
    for (TColorScheme& s : ColorSchemes) s = TColorScheme{};
    SchemeColors dark{};
    dark.fill(0x101010);
    SaveScheme("Dark", dark);
    SchemeColors table{};
    std::copy(std::begin(ColorTable), std::end(ColorTable), table.begin());
    SaveScheme("Current", table);
    Open([&] {
        QComboBox& schemes = Dialog().Schemes();
        EXPECT_EQ(schemes.currentText(), QStringLiteral("Current")); // matches the working colours
        schemes.setCurrentIndex(0);
        emit schemes.activated(0);
        EXPECT_EQ(Dialog().WorkingColors()[ColText], 0x101010u);
        // "Save as..." cancelled or empty stores nothing; a name stores the working colours.
        prompter.texts = {std::nullopt, std::string(), std::string("Mine")};
        for (int i = 0; i < 3; ++i) Dialog().SaveSchemeButton().click();
        EXPECT_EQ(UsedSchemes().size(), 3u);
        EXPECT_EQ(schemes.currentText(), QStringLiteral("Mine"));
        EXPECT_EQ(SchemeColorsOf(2), dark);
        schemes.setCurrentIndex(0);
        Dialog().DeleteSchemeButton().click();
        // Deleting "Dark" from record 0 moves the others up, so "Current" is now first and "Mine"
        // second.
        EXPECT_EQ(SchemeName(0), "Current");
        EXPECT_EQ(schemes.count(), 2);
    });
}

TEST_F(ConfigFormTest, InstallingTheProgramsColoursSetsThePaletteOnlyOnYes) {
    // The palette belongs to the whole application, so it is kept here to compare against and to
    // put back at the end.
    const QPalette before = QApplication::palette();
    prompter.answers = {MsgAnswer::No, MsgAnswer::Yes};
    Open([&before] {
        Dialog().InstallColorsButton().click();
        EXPECT_EQ(QApplication::palette().color(QPalette::Button), before.color(QPalette::Button)); // No
        Dialog().InstallColorsButton().click();
    });
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
    const QPalette p = QApplication::palette();
    EXPECT_EQ(p.color(QPalette::Button), QColor(0, 0, 0));
    EXPECT_EQ(p.color(QPalette::ButtonText), QColor(255, 255, 255));
    EXPECT_EQ(p.color(QPalette::Highlight), QColor(0, 0, 0x80));
    EXPECT_EQ(p.color(QPalette::Shadow), QColor(0x30, 0x38, 0x40));
    EXPECT_EQ(p.color(QPalette::ToolTipText), QColor(0, 0xFF, 0xC0));
    // Disabled text stays readable on what it is drawn on.
    const auto luminance = [](const QColor& c) {
        // Each channel is turned from its gamma-coded value into linear light before weighting.
        // The weights add up to 1, so black gives 0 and white gives 1.
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const auto contrast = [&](QPalette::ColorRole text, QPalette::ColorRole ground) {
        const double a = luminance(p.color(QPalette::Disabled, text));
        const double b = luminance(p.color(QPalette::Disabled, ground));
        // Putting the lighter colour on top makes the ratio at least 1 whichever of the two is the
        // text: equal colours give 1, black on white gives 1.05 / 0.05 = 21.
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    };
    EXPECT_GE(contrast(QPalette::Text, QPalette::Base), 3.0);
    EXPECT_GE(contrast(QPalette::WindowText, QPalette::Window), 3.0);
    EXPECT_GE(contrast(QPalette::ButtonText, QPalette::Button), 3.0);
    EXPECT_EQ(QApplication::palette("QMenu").color(QPalette::WindowText), QColor(0, 0xFF, 0x60));
    EXPECT_EQ(QApplication::palette("QScrollBar").color(QPalette::Button), QColor(0x30, 0x50, 0x40));
    QApplication::setPalette(before);
    // Menus, menu bars and scroll bars can have palettes of their own by class name, so these are
    // put back by name too, or later tests could draw with the installed colours.
    QApplication::setPalette(before, "QMenu");
    QApplication::setPalette(before, "QMenuBar");
    QApplication::setPalette(before, "QScrollBar");
}

TEST_F(ConfigFormTest, AScreenOfFewColoursOffersTwoMeterStylesAndNoKeyColours) {
    SetColorDepth(8);
    // Style 3 is not among the two styles offered at this depth, so opening the dialog has to
    // replace it.
    VUStyle = 3;
    Open([] {
        EXPECT_EQ(Dialog().MeterList().count(), 2);
        EXPECT_EQ(Dialog().MeterList().currentRow(), 0);
        EXPECT_FALSE(Dialog().KeyboardGroup().isEnabled());
    });
    // The style was corrected while the dialog loaded its settings, so it stays 0 although the
    // dialog was closed with Cancel.
    EXPECT_EQ(VUStyle, 0);
    SetColorDepth(32);
}

TEST_F(ConfigFormTest, LoadReadsTheConfigurationAgainAndRefreshesEveryWindow) {
    // Load reads what was last saved, so the present settings are saved first to make its result
    // known.
    SaveConfiguration();
    const u8 gain = Amplification;
    Open([gain] {
        // The edit must differ from the saved gain, or the check after Load would pass without
        // Load doing anything; 9 serves unless the gain is already 9.
        Dialog().Gain().setValue(gain == 9 ? 8 : 9);
        Dialog().LoadButton().click();
        EXPECT_EQ(Dialog().Gain().value(), gain);
        EXPECT_FALSE(Dialog().ApplyButton().isEnabled());
    });
    EXPECT_EQ(Amplification, gain);
    // Load asks for the four refreshes although the settings read back equal those in force,
    // whereas Apply goes by what changed.
    for (const char* call : {"keys", "palette", "meters", "automation"})
        EXPECT_TRUE(refreshes.Has(call)) << call;
}

TEST_F(ConfigFormTest, TheDialogIsActiveForTheMidiInputOnlyWhileItIsTheActiveWindow) {
    RunDialogWith(Dialog(), [] {
        Dialog().activateWindow();
        QApplication::setActiveWindow(&Dialog());
        // The flag follows the window's activation, which is delivered through the event loop, so
        // it is awaited and not read at once.
        EXPECT_TRUE(QTest::qWaitFor([] { return OptionsDialogActive.load(); }));
        Dialog().CancelButton().click();
    });
    // Closing must clear the flag again, or captured MIDI keys would still be meant for a dialog
    // that is gone.
    EXPECT_FALSE(OptionsDialogActive.load());
}

} // namespace
} // namespace qv2
