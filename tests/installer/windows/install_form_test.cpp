// The wizard window: its pages, buttons and captions, driven as a user would.
#include <gtest/gtest.h>

#include <QTest>

#include "installer/forms/install_form.h"
#include "installer/forms/language_dialog.h"
#include "installer/forms/setup_program.h"
#include "installer/setup_fixture.h"
#include "installer/windows/window_fixture.h"

namespace qv2::test {
namespace {

using setup::SetupLanguage;
using setup::TInstallForm;

// Drives the wizard through real widget events and checks what the user would see, then what
// reached the disk and the registry values. The fixture writes a standard set of setup files
// before each test, and form() builds a started, visible window over the shared ctx. From there a
// test walks pages 0, 1 and 2 with the next and previous buttons; a click on page 2 runs the
// install, whose message boxes are answered from prompter. The last tests need no wizard: they
// cover the failure status of RunInstaller, the choice of uninstaller by file name and the
// language dialog.
class InstallFormTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        SetupApplication();
        makeSet(StandardSet());
    }
    std::unique_ptr<TInstallForm> form(SetupLanguage language) {
        auto f = std::make_unique<TInstallForm>(ctx, language);
        // A failed start is recorded but does not stop the test, so the window is shown and
        // returned either way.
        EXPECT_TRUE(f->start());
        f->show();
        return f;
    }
};

TEST_F(InstallFormTest, PagesButtonsAndCaptions) {
    auto f = form(SetupLanguage::English);
    EXPECT_EQ(f->windowTitle(), "Quorvalind 2.0 Setup");
    EXPECT_EQ(f->size(), QSize(366, 248));
    EXPECT_EQ(f->logo.size(), QSize(44, 200));
    EXPECT_EQ(f->page(), 0);
    EXPECT_FALSE(f->prevb.isEnabled());
    EXPECT_EQ(f->nextb.text(), "&Next >");
    EXPECT_EQ(f->prevb.text(), "< &Previous");
    EXPECT_EQ(f->pathl.text(), "Path :");
    EXPECT_EQ(f->neededl.text(), "Needed space : 120 Kb");
    EXPECT_EQ(f->patht.text().toStdString(), installFolder().string());
    EXPECT_TRUE(f->nextb.isEnabled());
    EXPECT_EQ(f->patht.maxLength(), 259);
    EXPECT_EQ(f->menut.maxLength(), 64);

    // The next button follows the path text on each change: "x" disables it and an absolute folder
    // enables it again, with no click in between.
    f->patht.setText("x");
    EXPECT_FALSE(f->nextb.isEnabled());
    f->patht.setText("/opt/Quorvalind");
    EXPECT_TRUE(f->nextb.isEnabled());

    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    EXPECT_EQ(f->page(), 1);
    EXPECT_TRUE(f->prevb.isEnabled());
    ASSERT_EQ(f->ext.count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->ext.item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(f->ext.item(2)->text(), "*.S3M");
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    EXPECT_EQ(f->page(), 2);
    EXPECT_EQ(f->nextb.text(), "&Install");
    EXPECT_TRUE(f->progc.isChecked());
    EXPECT_FALSE(f->startc.isChecked());
    EXPECT_FALSE(f->deskc.isChecked());
    EXPECT_EQ(f->menut.text(), "Quorvalind 2");
    // Unchecking the programs menu box greys both the folder list and its text field; the second
    // click must bring the field back.
    f->progc.click();
    EXPECT_FALSE(f->menul.isEnabled());
    EXPECT_FALSE(f->menut.isEnabled());
    f->progc.click();
    EXPECT_TRUE(f->menut.isEnabled());

    QTest::mouseClick(&f->prevb, Qt::LeftButton);
    EXPECT_EQ(f->page(), 1);
    // The caption belongs to the page, so going back from the last page has to turn "&Install"
    // into "&Next >" again.
    EXPECT_EQ(f->nextb.text(), "&Next >");
    QTest::mouseClick(&f->prevb, Qt::LeftButton);
    EXPECT_EQ(f->page(), 0);
    EXPECT_FALSE(f->prevb.isEnabled());
}

TEST_F(InstallFormTest, FrenchCaptions) {
    auto f = form(SetupLanguage::French);
    EXPECT_EQ(f->pathl.text(), "Chemin :");
    EXPECT_EQ(f->browseb.text(), "Parcourir...");
    EXPECT_EQ(f->prevb.text(), "< &Précédent");
    EXPECT_EQ(f->shortl.text(), "Raccourcis :");
    EXPECT_EQ(f->progc.text(), "Menu Programmes :");
    EXPECT_EQ(f->startc.text(), "Menu Démarrer");
    EXPECT_EQ(f->deskc.text(), "Bureau");
    EXPECT_EQ(f->extl.text(), "Extensions :");
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    EXPECT_EQ(f->nextb.text(), "&Installer");
}

TEST_F(InstallFormTest, MenuListAndInstallFromTheWindow) {
    // The folders must exist before the form is built, since the list is expected to be filled as
    // soon as form() returns.
    std::filesystem::create_directories(paths.applications / "Audio");
    std::filesystem::create_directories(paths.applications / "Games" / "Arcade");
    auto f = form(SetupLanguage::English);
    ASSERT_EQ(f->menul.count(), 2);
    f->menul.setCurrentRow(1);
    // setCurrentRow() does not send itemClicked, so the signal is emitted by hand. Row 1 is
    // "Games", after "Audio".
    emit f->menul.itemClicked(f->menul.item(1));
    EXPECT_EQ(f->menut.text(), "Games");
    emit f->menul.itemDoubleClicked(f->menul.item(1));
    ASSERT_EQ(f->menul.count(), 1);
    EXPECT_EQ(f->menul.item(0)->text(), "Arcade");
    // Going back up from "Games" lists the two top folders again in place of "Arcade".
    QTest::mouseClick(&f->backb, Qt::LeftButton);
    EXPECT_EQ(f->menul.count(), 2);

    bool finished = false;
    QObject::connect(f.get(), &TInstallForm::finished, [&] { finished = true; });
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    // Five checked extensions would give 0x1F; clearing the first drops bit 0 and leaves 0x1E, the
    // value checked at the end.
    f->ext.item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    f->menut.setText("My Music");
    // The answers are queued first because the whole install, boxes included, runs inside the
    // click that follows.
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(std::filesystem::exists(paths.applications / "My Music" / "Quorvalind 2.0.desktop"));
    EXPECT_EQ(setup::ReadDwordValue(machineKey("Software\\Tolvanix\\Quorvalind"), "Extensions"), 0x1Eu);
}

TEST_F(InstallFormTest, FailedInstallKeepsTheWizardOnItsLastPage) {
    auto f = form(SetupLanguage::English);
    // The test does not create the parent folder "missing", so making the install folder under it
    // fails.
    f->patht.setText(QString::fromStdString((root / "missing" / "q").string()));
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    prompter.answers = {MsgAnswer::Ok};
    QTest::mouseClick(&f->nextb, Qt::LeftButton);
    EXPECT_EQ(prompter.texts().back(), "Error while creating folders!");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->page(), 2);
}

TEST_F(InstallFormTest, UnreadableSetupDataEndsWithAFailureStatus) {
    // SetUp() wrote this file with the rest of the set; removing it makes the read fail.
    std::filesystem::remove(setFolder / "Setup.dat");
    EXPECT_NE(setup::RunInstaller(ctx, SetupLanguage::English), 0);
    // Comparing the whole list also proves that no second box follows the error.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Unable to read Setup.dat!"});
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
}

TEST(SetupProgram, StartUpChoiceByFileName) {
    // Case is ignored and an .exe ending is optional, but the rest must match whole: "QVUninst2"
    // and "QVUninst.sh" are refused.
    for (const char* name : {"QVUninst", "qvuninst", "QVUNINST.EXE", "QVUninst.exe"})
        EXPECT_TRUE(setup::IsUninstallerName(name)) << name;
    for (const char* name : {"setup", "QVUninst.sh", "QVUninst2", "Setup.exe"})
        EXPECT_FALSE(setup::IsUninstallerName(name)) << name;
}

TEST(LanguageDialog, EnglishByDefault) {
    SetupApplication();
    setup::TLanguage dialog;
    EXPECT_EQ(dialog.windowTitle(), "Language");
    EXPECT_TRUE(dialog.english.isChecked());
    EXPECT_EQ(dialog.language(), SetupLanguage::English);
    dialog.french.setChecked(true);
    EXPECT_EQ(dialog.language(), SetupLanguage::French);
    EXPECT_TRUE(dialog.okb.isDefault());
}

} // namespace
} // namespace qv2::test
