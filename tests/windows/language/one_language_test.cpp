// One language at a time: the main window, its menus and popups, every tool window and every dialog, made as
// the program makes them (the windows first, the configuration's language read by the start-up), and Qt's
// own boxes and file dialogs as the program opens them, hold no word of the other language, in both song
// modes.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_io.h"
#include "core/config_state.h"
#include "core/config_values.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "ui/form_fixture.h"
#include "ui/main/entries/panels_entry.h"
#include "ui/main/entries/tool_windows_entry.h"
#include "ui/main/program/make_windows.h"
#include "ui/main/services/qt_prompter.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/modal_dialog.h"
#include "ui/windows/options/logic/color_schemes.h"
#include "ui/windows/tool_window.h"
#include "windows/language/text_walk.h"
#include "windows/support/run_dialog.h"

namespace qv2::test {
namespace {

// The texts of the modal box `open` shows, taken once it is up; then the box is closed.
std::vector<ShownText> TextsOfBox(const std::function<void()>& open) {
    std::vector<ShownText> texts;
    WhenShown([&texts] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // A file dialog lists its folder in the background: its items once they are there.
        if (auto* files = box->findChild<QAbstractItemView*>(QStringLiteral("treeView"))) {
            EXPECT_TRUE(QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) > 0; }))
                << "the folder's items";
        }
        texts = TextsOf(*box);
        box->done(QDialog::Rejected);
    });
    open();
    return texts;
}

class OneLanguage : public FormTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The language is Setup's record: the start-up reads it after the program's windows are made.
        ReadConfiguration();
        WriteRecord(RegProgramKey, ValLanguage, static_cast<u32>(GetParam()));
        CloseConfigurationKeys();
        Language = 0;
        FormTest::SetUp();
        MakeWindows(form);
    }
    void TearDown() override {
        DestroyWindows();
        FormTest::TearDown();
    }

    template <class Base>
    std::vector<Base*> windows() const {
        std::vector<Base*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<Base*>(w)) found.push_back(window);
        return found;
    }
    // The names shown as the system or the records give them: the sound and MIDI devices, the colour schemes.
    QStringList givenNames() {
        QStringList names;
        for (const auto& list : {audio.outputDevices(), audio.inputDevices()})
            for (const audio::DeviceInfo& d : list)
                names << QString::fromStdString(d.name) << QString::fromStdString(d.description);
        for (const midi::PortInfo& p : midi.inputPorts())
            names << QString::fromStdString(p.name) << QString::fromStdString(p.description);
        for (const TColorScheme& scheme : ColorSchemes)
            names << QString::fromUtf8(scheme.Name.view().data(),
                                       static_cast<qsizetype>(scheme.Name.view().size()));
        // The schemes the options dialog lists are stored names too (Setup's first one is "Default").
        for (const int record : UsedSchemes()) names << QString::fromStdString(SchemeName(record));
        return names;
    }
    void expectOneLanguage(const std::vector<ShownText>& texts, const char* what) {
        ASSERT_EQ(Language, GetParam());
        EXPECT_FALSE(texts.empty()) << what;
        const QStringList foreign = WordsOfTheOtherLanguage(texts, GetParam(), givenNames());
        EXPECT_TRUE(foreign.isEmpty()) << what << ": " << foreign.size() << " texts:\n"
                                       << foreign.join('\n').toStdString();
    }
};

TEST_P(OneLanguage, EveryWindowAndPopupInEachState) {
    const auto expectEveryWindow = [this](const char* state) {
        for (ToolWindowBase* window : windows<ToolWindowBase>()) window->ShowWindow(); // filled as they show
        QApplication::processEvents();
        expectOneLanguage(TextsOfAllWidgets(), state);
        for (ToolWindowBase* window : windows<ToolWindowBase>()) window->HideWindow();
    };
    form.RunCommand(Cmd::ModeXm);
    expectEveryWindow("XM mode");
    form.RunCommand(Cmd::ModeNative);
    expectEveryWindow("native mode");

    // The drum section on, and a current sample with data (its pages, editor and menus enable more).
    form.RunCommand(Cmd::DrumsPatterns);
    ASSERT_NE(DrumsEnabled, 0);
    constexpr u32 frames = 4000;
    FreeSampleData(SampleData[CurSample].exchange(AllocSampleData(frames * 2)));
    TSampleHeader& h = SampleHeaders[CurSample];
    h.BytesPerSample = 2;
    h.Channels = 1;
    h.BytesPerFrame = 2;
    h.Size = frames * 2;
    h.Frames = frames;
    h.Rate = 44100;
    h.LoopType = LoopForward;
    h.LoopEnd = frames;
    Entries().panels->SampleNumberChanged();
    Entries().toolWindows->UpdateSampleParams();
    expectEveryWindow("drums and a sample");
}

TEST_P(OneLanguage, EveryDialogAsItShows) {
    const std::vector<ModalDialogBase*> made = windows<ModalDialogBase>();
    ASSERT_GE(made.size(), 6u);
    for (ModalDialogBase* dialog : made)
        expectOneLanguage(TextsOfBox([dialog] { dialog->Run(); }), dialog->metaObject()->className());
    // The About box is made when it is asked for.
    expectOneLanguage(TextsOfBox([] { Entries().toolWindows->RunDialog(ModalDialog::About); }), "About");
}

TEST_P(OneLanguage, QtsOwnBoxesAndFileDialogs) {
    QtPrompter qt;
    qt.SetParent(&form);
    std::vector<ShownText> box;
    const auto ask = [&] {
        box = TextsOfBox([&] {
            qt.message("?", ProductCaption, MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes);
        });
    };
    ask();
    expectOneLanguage(box, "message box");
    QStringList buttons;
    for (const ShownText& t : box)
        if (t.where.endsWith(QStringLiteral("QPushButton"))) buttons << QString(t.text).remove('&');
    buttons.sort();
    const QStringList expected =
        GetParam() == 0 ? QStringList{"Annuler", "Non", "Oui"} : QStringList{"Cancel", "No", "Yes"};
    EXPECT_EQ(buttons, expected);

    // A folder holding a folder and a module: their types show.
    std::filesystem::create_directory(folder / "songs");
    std::ofstream(folder / "x.qv2") << "QV2";
    const FileChoice choice{"Quorvalind", "Modules|*.qv2", folder.path().string(), "x.qv2"};
    expectOneLanguage(TextsOfBox([&] { (void)qt.openFile(choice); }), "open dialog");
    expectOneLanguage(TextsOfBox([&] { (void)qt.saveFile(choice); }), "save dialog");
    expectOneLanguage(TextsOfBox([&] { (void)qt.chooseFolder("Modules", folder.path().string()); }),
                      "folder");
    expectOneLanguage(TextsOfBox([&] { (void)qt.input("Quorvalind", "Modules", "1"); }), "input box");
    expectOneLanguage(TextsOfBox([&] { (void)qt.chooseColor(0); }), "colour dialog");

    // The menu Qt gives the program's edits.
    QLineEdit edit;
    const std::unique_ptr<QMenu> editMenu(edit.createStandardContextMenu());
    expectOneLanguage(TextsOf(*editMenu), "edit menu");
}

INSTANTIATE_TEST_SUITE_P(Languages, OneLanguage, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return p.param == 0 ? "French" : "English";
                         });

} // namespace
} // namespace qv2::test
