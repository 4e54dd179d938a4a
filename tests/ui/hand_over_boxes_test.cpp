// A later start hands a song over while a box of the running instance is open: the song waits until the box
// is closed and the command that opened it has ended, then loads and plays. Each box stands as the program
// shows it, with its own event loop, in which the hand-over arrives over the real local socket.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "core/mode_conversion.h"
#include "core/play_state.h"
#include "core/short_string.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/native/qv2_module.h"
#include "hand_over_fixture.h"
#include "ui/main/program/make_windows.h"

namespace qv2 {
namespace {

class HandOverUnderBoxes : public test::HandOverFormTest {
protected:
    void SetUp() override {
        HandOverFormTest::SetUp();
        MakeWindows(form, WindowMaking::OnFirstUse);
    }
    void TearDown() override {
        DestroyWindows();
        HandOverFormTest::TearDown();
    }

    // A native song file with this title (and a message shown on load when one is given); the song in memory
    // is cleared again.
    std::string song(const std::string& name, const std::string& title, const std::string& message = {}) {
        ClearModule(ClearAll);
        ModuleTitle = title;
        FieldAssign(ModuleMessage, message);
        ShowMessageOnLoad = message.empty() ? 0 : 1;
        EXPECT_TRUE(SaveQV2Module(Path(name)));
        ClearModule(ClearAll);
        return Path(name);
    }

    // A modal box open, with its own event loop, while `during` runs; then it is closed.
    void underBox(const std::function<void()>& during) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvalind"), QStringLiteral("box"),
                        QMessageBox::Ok, &form);
        QTimer::singleShot(0, &box, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), &box);
            during();
            box.done(QMessageBox::Ok);
        });
        box.exec();
    }

    // The prompter's next message box is such a box.
    void nextBoxRuns(std::function<void()> during) {
        prompter.whileShown = [this, during] {
            // Clearing the hook ends this lambda's captures: only locals are used after it.
            const std::function<void()> run = during;
            HandOverUnderBoxes* self = this;
            prompter.whileShown = nullptr;
            self->underBox(run);
        };
    }

    static bool eventually(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
};

TEST_F(HandOverUnderBoxes, SongsHandedOverUnderALoadErrorLoadOnceItIsClosed) {
    const std::string first = song("first.qv2", "first");
    const std::string second = song("second.qv2", "second");
    // A song that fails half-way: its error box closes onto a cleared song.
    const std::string whole = song("whole.qv2", "whole");
    const std::string broken = Path("broken.qv2");
    std::filesystem::copy_file(whole, broken);
    std::filesystem::resize_file(broken, std::filesystem::file_size(whole) / 2);

    nextBoxRuns([&] {
        EXPECT_TRUE(handOver(first));
        EXPECT_TRUE(handOver(second));
        EXPECT_TRUE(ModuleFileName.empty()) << "nothing loads under the box";
    });
    form.OpenStartupFile(broken);
    ASSERT_FALSE(prompter.shown.empty()); // the read error
    ASSERT_TRUE(eventually([&] { return ModuleFileName.str() == second; })) << ModuleFileName.str();
    EXPECT_EQ(ModuleTitle.str(), "second");
    EXPECT_EQ(PlayState.load(), PlaySong);
    // In the order they came.
    EXPECT_EQ(RecentFiles[0].str(), second);
    EXPECT_EQ(RecentFiles[1].str(), first);
}

TEST_F(HandOverUnderBoxes, ASongHandedOverUnderTheSongMessageKeepsItsOwnMessage) {
    const std::string withMessage = song("message.qv2", "with message", "Read me first");
    const std::string handed = song("handed.qv2", "handed");
    // The message opens in the module parameters dialog; OK writes the dialog's fields into the song.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        poll.stop();
        EXPECT_TRUE(handOver(handed));
        EXPECT_EQ(ModuleFileName.str(), withMessage) << "nothing loads under the dialog";
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK")) b->click();
    });
    poll.start();
    form.OpenStartupFile(withMessage);
    ASSERT_TRUE(eventually([&] { return ModuleFileName.str() == handed; })) << ModuleFileName.str();
    EXPECT_EQ(ModuleTitle.str(), "handed");
    EXPECT_EQ(FieldView(ModuleMessage), "");
    EXPECT_EQ(ShowMessageOnLoad, 0);
}

TEST_F(HandOverUnderBoxes, ASongHandedOverUnderTheConvertQuestionIsNotConverted) {
    const std::string first = song("first.qv2", "first");
    const std::string handed = song("handed.qv2", "handed");
    form.OpenStartupFile(first);
    nextBoxRuns([&] {
        EXPECT_TRUE(handOver(handed));
        EXPECT_EQ(ModuleFileName.str(), first) << "nothing loads under the question";
    });
    ChangeModuleMode(1); // answered Yes: the song asked about is converted
    EXPECT_EQ(ModuleTitle.str(), "first");
    ASSERT_TRUE(eventually([&] { return ModuleFileName.str() == handed; })) << ModuleFileName.str();
    EXPECT_EQ(ModuleTitle.str(), "handed");
    EXPECT_EQ(ModuleMode, 0) << "the handed-over song stays as it was saved";
}

} // namespace
} // namespace qv2
