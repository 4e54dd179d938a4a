// The export dialog with real widgets on the offscreen platform, over a main window made as the program
// makes it: its captions in both languages, its result codes, the overwrite and file checks, the quality,
// position and track controls, and File > Export through the WAV extension.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "app/extensions/extension_host.h"
#include "core/audio_settings.h"
#include "core/config_export.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/system_reasons.h"
#include "core/user_texts.h"
#include "formats/samples/export_command.h"
#include "formats/samples/sample_registry.h"
#include "ui/form_fixture.h"
#include "ui/main/header/up_down.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/export/export_form.h"
#include "ui/windows/export/export_windows.h"
#include "ui/windows/export/summary_form.h"

namespace qv2 {
namespace {

// The header's position steps, recorded.
class PositionSteps final : public SongHeaderEntry {
public:
    // The deltas in call order. The tool bar test compares the whole list, so an unwanted step at
    // either end of the song shows up as an extra entry.
    std::vector<int> steps;
    // Only records: CurPosition stays where it was, so a test that needs another position sets it
    // itself.
    void StepPosition(int delta) override { steps.push_back(delta); }
};

// Makes the dialogs anew for each test and runs them modally. Tests drive them through run(),
// whose callback works on the open widgets. Checks after run() then read the stored
// ExportSettings.
class ExportDialogTest : public test::FormTest {
protected:
    void SetUp() override {
        // The base goes first because the dialogs are made over its form. TearDown undoes the two
        // in reverse order.
        FormTest::SetUp();
        MakeExportDialogs(&form);
        ASSERT_TRUE(ShowExportDialog != nullptr);
        TSampleFormat wav = MakeFormatEntry(".WAV", "Wave");
        // This value decides whether Save Summary can be used: a .wav name enables the check box,
        // while the .RAW entry of a later test, made without it, disables it.
        wav.First.Capabilities = 1;
        // Fills an empty table only. Under ExportWithWav the extension has already registered its
        // format, and a second entry would break the count of 1 that test asserts.
        if (ExportFormatCount == 0) AddExportFormat(wav);
    }
    void TearDown() override {
        DestroyExportDialogs();
        FormTest::TearDown();
    }
    // Looks the dialog up on each call, because remake() replaces the object. A reference taken
    // before remake() must not be used after it.
    static TBuildForm& dialog() { return *ExportDialog(); }

    // Shows the dialog modally; `during` runs while it is open. A dialog still open afterwards is cancelled.
    static int run(const std::function<void(TBuildForm&)>& during) {
        // Queued before Run(), which blocks until the dialog closes; the modal event loop then
        // fires the timer. The callback is copied into the lambda. A failed ASSERT inside it
        // leaves only the callback, so the cancel below still ends the loop.
        QTimer::singleShot(0, [during] {
            during(dialog());
            if (dialog().isVisible()) dialog().cancelButton().click();
        });
        return dialog().Run();
    }
    // Switches the language (1 gives English captions, 0 French) and builds the dialogs again, so
    // that their captions are made under the new language. TearDown destroys whichever set is
    // current.
    static void remake(int language) {
        Language = static_cast<u16>(language);
        SetLanguage();
        DestroyExportDialogs();
        MakeExportDialogs(nullptr);
    }
};

TEST_F(ExportDialogTest, CaptionsInBothLanguages) {
    remake(1);
    TBuildForm& d = dialog();
    EXPECT_EQ(d.browseButton().text(), "Browse");
    EXPECT_EQ(d.exportButton().text(), "&Export");
    EXPECT_EQ(d.cancelButton().text(), "Ca&ncel");
    EXPECT_EQ(d.summaryCheck().text(), "Save Summary");
    EXPECT_EQ(d.rangeButton(RangeChoice::Range).text(), "Range :");
    // The menu's action order matches the numbers TrackMenuItem() takes: 3 is the active tracks
    // here and 0 selects all. The tool bar and ToolButton() agree in the same way, with 2 for
    // previous and 3 for next.
    EXPECT_EQ(d.trackMenu().actions()[3]->text(), "&Active tracks");
    EXPECT_EQ(d.toolBar().actions()[2]->toolTip(), "Previous position");
    EXPECT_EQ(d.presetBox().currentText(), "CD quality");
    EXPECT_EQ(d.frequencyBox().currentText(), "44 100 Hz");
    remake(0);
    // A new reference, since the dialog behind d was destroyed by remake(0).
    TBuildForm& f = dialog();
    EXPECT_EQ(f.browseButton().text(), "Parcourir");
    EXPECT_EQ(f.exportButton().text(), "&Exporter");
    EXPECT_EQ(f.closeButton().text(), "&Fermer");
    EXPECT_EQ(f.rangeButton(RangeChoice::Loop).text(), "Boucle");
    EXPECT_EQ(f.trackMenu().actions()[0]->text(), QString::fromUtf8("&Tout sélectionner"));
    EXPECT_EQ(f.toolBar().actions()[3]->toolTip(), "Position suivante");
    EXPECT_EQ(f.formatBox().itemText(5), QString::fromUtf8("24 bits Stéréo"));
    EXPECT_EQ(f.presetBox().itemText(0), QString::fromUtf8("(Personnalisé)"));
    EXPECT_EQ(f.presetBox().currentText(), QString::fromUtf8("Qualité CD"));
}

// Run() returns 0 for Cancel, 7 for Close and 6 for Export. Close stores the settings without
// exporting. Code 6 only says that the checks passed: the dialog itself writes no sound file.
TEST_F(ExportDialogTest, ResultCodesAndWhatEachStores) {
    ExportSettings.FileName = Path("take.wav");
    NumTracks = 2;
    TrackAudible[0] = 1;
    TrackAudible[1] = 1;
    EXPECT_EQ(run([](TBuildForm& d) {
                  d.trackList().item(1)->setCheckState(Qt::Unchecked);
                  d.cancelButton().click();
              }),
              0);
    EXPECT_FALSE(ExportTracksChosen); // Cancel stores nothing
    EXPECT_EQ(run([](TBuildForm& d) {
                  d.trackList().item(1)->setCheckState(Qt::Unchecked);
                  d.closeButton().click();
              }),
              7);
    // The choice is the export's: playback still hears the track, and the dialog shows the choice again.
    EXPECT_EQ(TrackAudible[1], 1);
    // This flag marks that ExportTracks holds a choice of its own. It stays false after Cancel,
    // and TrackAudible is left alone in both cases.
    EXPECT_TRUE(ExportTracksChosen);
    EXPECT_EQ(ExportTracks[0], 1);
    EXPECT_EQ(ExportTracks[1], 0);
    EXPECT_EQ(run([](TBuildForm& d) {
                  EXPECT_EQ(d.trackList().item(1)->checkState(), Qt::Unchecked);
                  d.exportButton().click();
              }),
              6);
    EXPECT_FALSE(std::filesystem::exists(Path("take.wav"))); // the check left nothing behind
}

TEST_F(ExportDialogTest, TheFileEditLeadsAndCancelKeepsATypedName) {
    ExportSettings.FileName.clear();
    // The callback leaves the dialog open, so run() clicks Cancel. The typed name is expected in
    // ExportSettings all the same, unlike the track choice, which Cancel drops.
    run([](TBuildForm& d) {
        EXPECT_EQ(d.focusWidget(), &d.fileEdit());
        EXPECT_FALSE(d.exportButton().isEnabled());
        EXPECT_TRUE(d.exportButton().isDefault());
        QTest::keyClicks(&d.fileEdit(), "/tmp/typed.wav");
        EXPECT_TRUE(d.exportButton().isEnabled());
    });
    EXPECT_EQ(ExportSettings.FileName.str(), "/tmp/typed.wav");
    // On reopening, the whole name is selected, so typing replaces it.
    run([](TBuildForm& d) { EXPECT_EQ(d.fileEdit().selectedText(), "/tmp/typed.wav"); });
}

TEST_F(ExportDialogTest, OverwriteNoAndAnUncreatableFileKeepTheDialogOpen) {
    test::WriteFileText(Path("old.wav"), "old data");
    ExportSettings.FileName = Path("old.wav");
    Options[OptConfirmOverwrite] = 1;
    // The scripted reply to the overwrite question. The prompter answers during the click, so the
    // lines after the click can already check the result.
    prompter.answers = {MsgAnswer::No};
    EXPECT_EQ(run([this](TBuildForm& d) {
                  d.exportButton().click();
                  EXPECT_TRUE(d.isVisible());
                  EXPECT_EQ(d.focusWidget(), &d.fileEdit());
                  // ASSERT rather than EXPECT, because the next lines index shown[0].
                  ASSERT_EQ(prompter.shown.size(), 1u);
                  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
                  EXPECT_EQ(prompter.shown[0].text, MsgWith(MsgConfirmOverwrite, Path("old.wav")));
                  d.cancelButton().click();
              }),
              0);
    EXPECT_EQ(test::ReadFileText(Path("old.wav")), "old data");

    // The list of shown messages grows over the whole test, so it is emptied before the next count
    // of 1.
    prompter.shown.clear();
    // The folder "missing" does not exist, so creating the file fails with ENOENT. No file of that
    // name exists either, so the overwrite question does not come up and the only message is the
    // error.
    ExportSettings.FileName = Path("missing/take.wav");
    run([this](TBuildForm& d) {
        d.exportButton().click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
        // The system's reason below the message, in the user's language.
        EXPECT_EQ(prompter.shown[0].text,
                  MessageWithReason("Impossible de créer " + Path("missing/take.wav") + " !",
                                    SystemReasonText(ENOENT)));
        EXPECT_NE(prompter.shown[0].text.find("\r\n"), std::string::npos);
    });
}

// A folder is refused before any question; a name no export format claims gets ".wav" and exports.
TEST_F(ExportDialogTest, AFolderIsRefusedAndANameWithoutWavGetsIt) {
    std::filesystem::create_directories(Path("album"));
    ExportSettings.FileName = Path("album");
    // The question is switched on and would be answered Yes, so a single Stop message proves that
    // the folder check comes before the overwrite check.
    Options[OptConfirmOverwrite] = 1;
    prompter.answers = {MsgAnswer::Yes};
    run([this](TBuildForm& d) {
        d.exportButton().click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
        EXPECT_EQ(prompter.shown[0].text,
                  MessageWithReason(MsgWith(MsgUnableToCreate, Path("album")), SystemReasonText(EISDIR)));
        // The refused name stays as typed: no ".wav" is added to a folder's name.
        EXPECT_EQ(d.fileEdit().text().toStdString(), Path("album"));
    });

    prompter.shown.clear();
    ExportSettings.FileName = Path("take");
    EXPECT_EQ(run([](TBuildForm& d) { d.exportButton().click(); }), 6);
    EXPECT_EQ(ExportSettings.FileName.str(), Path("take.wav"));
    EXPECT_TRUE(prompter.shown.empty());
}

// The gain edit takes what it can; leaving it shows the gain that will be stored. The range ends at 12,
// past which the output no longer changes.
TEST_F(ExportDialogTest, AGainTheEditRefusesOrClampsShowsTheStoredValue) {
    ExportSettings.Gain = 5;
    run([](TBuildForm& d) {
        EXPECT_EQ(d.gainEdit().text(), "5");
        // The steps build on each other, each starting from the gain the last one left: 40 is
        // clamped to 12, 0 is refused and 12 stays, 7 is taken, and an empty edit falls back to 7.
        const std::pair<const char*, const char*> typed[] = {
            {"40", "12"}, {"0", "12"}, {"7", "7"}, {"", "7"}};
        for (const auto& [text, shown] : typed) {
            d.gainEdit().setText(text);
            // setText() does not emit editingFinished, so the signal is sent by hand to stand for
            // leaving the edit.
            emit d.gainEdit().editingFinished();
            EXPECT_EQ(d.gainEdit().text(), shown) << text;
        }
        d.closeButton().click();
    });
    EXPECT_EQ(ExportSettings.Gain, 7);
}

TEST_F(ExportDialogTest, SaveSummaryFollowsTheFormatOfTheTypedName) {
    TSampleFormat plain = MakeFormatEntry(".RAW", "Raw");
    AddExportFormat(plain);
    run([](TBuildForm& d) {
        // The lower-case name finds the ".RAW" entry, so the extension is matched without regard
        // to case.
        d.fileEdit().setText("/tmp/a.raw");
        EXPECT_FALSE(d.summaryCheck().isEnabled());
        // The previous name left the box disabled, so "as it was" means disabled here.
        d.fileEdit().setText("/tmp/a.mp9"); // no format: as it was
        EXPECT_FALSE(d.summaryCheck().isEnabled());
        d.fileEdit().setText("/tmp/a.wav");
        EXPECT_TRUE(d.summaryCheck().isEnabled());
    });
}

TEST_F(ExportDialogTest, BrowseProposesTheTitleAndAddsWav) {
    ExportSettings.FileName.clear();
    ModuleTitle = "My song";
    SampleFolder = "/samples";
    // The name picked in the file prompt has no extension; ".wav" is added before it is stored.
    // The cancel from run() does not take the name back.
    prompter.texts = {Path("chosen")};
    run([](TBuildForm& d) { d.browseButton().click(); });
    ASSERT_EQ(prompter.choices.size(), 1u);
    EXPECT_EQ(prompter.choices[0].title, Msg[MsgExportAs]);
    EXPECT_EQ(prompter.choices[0].name, "My song.WAV");
    EXPECT_EQ(prompter.choices[0].folder, "/samples");
    EXPECT_EQ(ExportSettings.FileName.str(), Path("chosen.wav"));
}

TEST_F(ExportDialogTest, PresetsFormatsAndFrequencies) {
    run([](TBuildForm& d) {
        d.presetBox().setCurrentIndex(5); // DAT mastering
        EXPECT_EQ(d.formatBox().currentText(), QString::fromUtf8("24 bits Stéréo"));
        EXPECT_EQ(d.frequencyBox().currentText(), "48 000 Hz");
        EXPECT_EQ(d.presetBox().currentIndex(), 5);
        // The preset box follows the format and frequency together: format 3 with 44100 is found
        // as CD quality, and changing only the frequency to 32000 matches no preset.
        d.formatBox().setCurrentIndex(3);
        d.frequencyBox().setEditText("44100");
        EXPECT_EQ(d.presetBox().currentText(), QString::fromUtf8("Qualité CD"));
        d.frequencyBox().setEditText("32000");
        EXPECT_EQ(d.presetBox().currentText(), QString::fromUtf8("(Personnalisé)"));
        d.presetBox().setCurrentIndex(1);
        d.frequencyBox().setEditText(""); // no digits: nothing changes
        EXPECT_EQ(d.presetBox().currentText(), QString::fromUtf8("Qualité rapide"));
        d.frequencyBox().setEditText("96000");
        d.closeButton().click();
    });
    // Preset 1 supplied one byte and two channels; only the typed frequency replaced its own.
    EXPECT_EQ(ExportSettings.SampleRate, 96000u);
    EXPECT_EQ(ExportSettings.BytesPerSample, 1);
    EXPECT_EQ(ExportSettings.Channels, 2);
    run([](TBuildForm& d) {
        EXPECT_EQ(d.frequencyBox().currentText(), "96 000 Hz");
        EXPECT_EQ(d.formatBox().currentIndex(), 1);
    });

    // These three values are what Reset brings back. They equal preset 1, so the box must leave
    // preset 4 and show that name.
    PrefFrequency = 22050;
    PrefBytesPerSample = 1;
    PrefChannels = 2;
    run([](TBuildForm& d) {
        d.presetBox().setCurrentIndex(4);
        d.resetButton().click();
        EXPECT_EQ(d.presetBox().currentText(), QString::fromUtf8("Qualité rapide"));
        EXPECT_EQ(d.mixingBox().currentText(), QString::fromUtf8("Interpolation linéaire"));
    });
}

TEST_F(ExportDialogTest, PositionsRangeButtonsAndTheEstimate) {
    SongLength = 6;
    CurPosition = 2;
    LoopStartPosition = 1;
    LoopEndPosition = 3;
    std::fill(OrderList, OrderList + 6, u8{0});
    // 64 rows of 6 ticks, each 882 frames, make 338688. Three positions are 1016064 frames; at 2
    // channels of 3 bytes that is 6096384 bytes, and at 44100 Hz about 23 seconds.
    PatternRows[0] = 64; // 338688 frames a position at 44100 Hz
    MixFreq = 44100;
    // The stored range equals the loop, 1 to 3, which is why the dialog opens with Loop checked.
    ExportSettings.FromPosition = 1;
    ExportSettings.ToPosition = 3;
    // Four bytes is the stored value for 24-bit sound, yet the estimate counts three bytes a
    // sample.
    ExportSettings.BytesPerSample = 4;
    ExportSettings.Channels = 2;
    ExportSettings.SampleRate = 44100;
    Language = 1;
    run([](TBuildForm& d) {
        EXPECT_TRUE(d.rangeButton(RangeChoice::Loop).isChecked());
        EXPECT_EQ(d.fromEdit().text(), "01");
        // Three positions of 24-bit stereo, 3 bytes a sample.
        EXPECT_EQ(d.sizeMemo().toPlainText(), "5.81 Mb\n(6096384 bytes)\n0 min 23 s");
        // Six positions are numbered 0 to 5, so the last one shown is 05.
        d.rangeButton(RangeChoice::All).click();
        EXPECT_EQ(d.toEdit().text(), "05");
        EXPECT_EQ(d.toUpDown().position(), 5);
        d.toEdit().setText("zz"); // not hexadecimal: 2
        EXPECT_EQ(d.toUpDown().position(), 2);
        EXPECT_TRUE(d.rangeButton(RangeChoice::Range).isChecked()) << "a typed range";
        d.fromEdit().setText("04"); // above the last: pulls it up
        EXPECT_EQ(d.toEdit().text(), "04");
        d.toEdit().setText("01"); // below the first: pulls it down
        EXPECT_EQ(d.fromEdit().text(), "01");
        // Pattern sets both ends to CurPosition, 2. The arrow then raises only the last to 3,
        // which gives the range 2 to 3 stored below.
        d.rangeButton(RangeChoice::Pattern).click();
        EXPECT_EQ(d.fromEdit().text(), "02");
        d.toUpDown().step(1); // a click on an arrow selects Range
        EXPECT_EQ(d.toEdit().text(), "03");
        EXPECT_TRUE(d.rangeButton(RangeChoice::Range).isChecked());
        d.closeButton().click();
    });
    // The unary plus promotes the field to int, so a failure prints a number even if the field is
    // a byte.
    EXPECT_EQ(+ExportSettings.FromPosition, 2);
    EXPECT_EQ(+ExportSettings.ToPosition, 3);

    // A stored range past the song's end is shown inside it.
    ExportSettings.FromPosition = 9;
    // SongLength is still 6, so 9 and 40 are both brought down to position 5.
    ExportSettings.ToPosition = 40;
    run([](TBuildForm& d) {
        EXPECT_EQ(d.toEdit().text(), "05");
        EXPECT_EQ(d.fromEdit().text(), "05");
        EXPECT_EQ(d.fromUpDown().maximum(), 5);
    });
}

TEST_F(ExportDialogTest, TrackListPopupAndToolBar) {
    NumTracks = 4;
    DrumsEnabled = 1;
    // Odd tracks are on and even ones off. With the eight drum rows first, row 8 is track 0 (off)
    // and row 9 is track 1 (on).
    for (int t = 0; t < NumMixTracks; ++t) TrackSettings[t].On = t % 2;
    PositionSteps header;
    Entries().header = &header;
    SongLength = 3;
    run([](TBuildForm& d) {
        QListWidget& list = d.trackList();
        // Eight drum rows plus four tracks.
        ASSERT_EQ(list.count(), 12);
        EXPECT_EQ(list.item(0)->text(), "Batterie 0");
        EXPECT_EQ(list.item(8)->text(), "Piste 0");
        d.TrackMenuItem(1);
        EXPECT_EQ(list.item(3)->checkState(), Qt::Unchecked);
        d.TrackMenuItem(2);
        EXPECT_EQ(list.item(3)->checkState(), Qt::Checked);
        d.TrackMenuItem(3);
        EXPECT_EQ(list.item(8)->checkState(), Qt::Unchecked); // track 0 is off
        EXPECT_EQ(list.item(9)->checkState(), Qt::Checked);
        d.TrackMenuItem(0);
        EXPECT_EQ(list.item(8)->checkState(), Qt::Checked);

        CurPosition = 0;
        d.ToolButton(2); // Previous at the first position: nothing
        d.ToolButton(3);
        CurPosition = 2;
        d.ToolButton(3); // Next at the last position: nothing
        d.ToolButton(2);
        d.ToolButton(0);
        EXPECT_NE(PlayState.load(), PlayStopped);
        d.ToolButton(1);
        EXPECT_EQ(PlayState.load(), PlayStopped);
    });
    // Of the four clicks only two pass: next from position 0 gives 1, and previous from position 2
    // gives -1.
    EXPECT_EQ(header.steps, (std::vector<int>{1, -1}));
    // The entries point at the local header, so they must be reset before it goes out of scope.
    ResetEntries();
}

TEST_F(ExportDialogTest, SummaryButtonShowsTheSummary) {
    TSummaryForm& summary = *SummaryDialog();
    // A fixed date keeps the test independent of the day it runs. Month and day are shown without
    // leading zeros.
    summary.today = [] { return CalendarDate{2001, 3, 7}; };
    run([&summary](TBuildForm& d) {
        // Clicking the summary button opens a second modal dialog and blocks, so its callback has
        // to be queued first.
        QTimer::singleShot(0, [&summary] {
            EXPECT_EQ(summary.dateEdit().text(), "2001-3-7");
            summary.artistEdit().setText("Someone");
            summary.okButton().click();
        });
        d.summaryButton().click();
    });
    // OK stores the artist at once; the cancel of the export dialog that follows does not undo it.
    EXPECT_EQ(ExportSettings.Artist.str(), "Someone");
}

// File > Export through the WAV extension the program ships.
class ExportWithWav : public ExportDialogTest {
protected:
    test::TempFolder appFolder;
    // Read when the fixture is constructed, before SetUp() changes the folder, so TearDown() can
    // restore it.
    std::string savedAppDir = AppDir();

    void SetUp() override {
        // The extension has to be in place and the program folder switched before the base
        // SetUp(), or the fixture would find no export format and add its own entry.
        std::filesystem::create_directories(appFolder / "Extensions");
        std::filesystem::copy_file(QV2_WAV_EXPORT_FILE, appFolder / "Extensions" / "WavExport.qvx");
        SetAppDir(appFolder.path().string());
        ExportDialogTest::SetUp();
    }
    void TearDown() override {
        ExportDialogTest::TearDown();
        SetAppDir(savedAppDir);
    }
};

TEST_F(ExportWithWav, TheDialogPathExportsFromToAndClosingOrCancellingNothing) {
    ASSERT_EQ(ExportFormatCount, 1);
    SongLength = 3;
    PatternRows[0] = 16;
    ExportSettings.FileName = Path("take.wav");
    ExportSettings.BytesPerSample = 2;
    ExportSettings.Channels = 2;
    ExportSettings.SampleRate = 44100;
    ShiftDown = 0;
    for (const bool cancel : {false, true}) {
        // BuildExport() opens the dialog modally and returns after it closes, so the click is
        // queued beforehand. Neither Cancel nor Close may produce a file.
        QTimer::singleShot(0,
                           [cancel] { (cancel ? dialog().cancelButton() : dialog().closeButton()).click(); });
        BuildExport();
        EXPECT_FALSE(std::filesystem::exists(Path("take.wav")));
    }
    QTimer::singleShot(0, [] {
        // All comes first because it sets both ends, 0 to 2. Typing 01 afterwards narrows the
        // range to positions 1 and 2.
        dialog().rangeButton(RangeChoice::All).click();
        dialog().fromEdit().setText("01");
        dialog().exportButton().click();
    });
    BuildExport();
    // Two positions of 16 rows at speed 6 and 882 frames a tick, 16-bit stereo, after a 44-byte header.
    ASSERT_TRUE(std::filesystem::exists(Path("take.wav")));
    // That is 169344 frames of 4 bytes, 677420 bytes with the header. A range that ignored From
    // would give three positions and a larger file.
    EXPECT_EQ(std::filesystem::file_size(Path("take.wav")), 44u + 2 * 16 * 6 * 882 * 4);
}

} // namespace
} // namespace qv2
