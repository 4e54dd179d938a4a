#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "ui/main/input/menu_focus.h"
#include "ui/main/main_form.h"
#include "ui/main/menu_table.h"
#include "ui/main/menus/main_menus.h"
#include "ui/main/program/qt_translations.h"

namespace qv2 {
namespace {

TEST(MainMenus, EnglishCaptionsWithKeyTexts) {
    Language = 1;
    TQV2Form form;
    EXPECT_EQ(form.Action(Cmd::Open)->text(), "&Open...\tCtrl+O");
    EXPECT_EQ(form.Action(Cmd::NewXm)->text(), "FastTracker module\tCtrl+Shift+N");
    EXPECT_EQ(form.Action(EditCmd(EditScope::Block, EditOp::Fill))->text(), "&Fill\tShift+Alt+F5");
    EXPECT_EQ(form.Action(EditCmd(EditScope::Track, EditOp::AllNoteUp))->text(), "All Note +1\tShift+F2");
    EXPECT_EQ(form.Action(Cmd::MidiEnabled)->text(), "MIDI Enabled\tCtrl+Shift+F12");
    // Every key the keyboard module binds to the command, the right-hand and keypad ones too.
    EXPECT_EQ(form.Action(Cmd::Play)->text(), "&Play\tRight Ctrl, Num Enter");
    EXPECT_EQ(form.Action(Cmd::PlayPattern)->text(), "Play Pa&ttern\tRight Alt, Num .");
    EXPECT_EQ(form.Action(Cmd::PlayLoop)->text(), "Play &Loop\tEnter");
    EXPECT_EQ(form.Action(Cmd::Stop)->text(), "&Stop\tNum 0");
    EXPECT_EQ(form.Action(Cmd::Parameters)->text(), "Pa&rameters...\tAlt+Enter");
    EXPECT_EQ(form.Action(Cmd::FollowPosition)->text(), "Follow Position\tCtrl+Shift+F");
    EXPECT_EQ(form.Action(Cmd::Quit)->text(), "&Quit\tAlt+X");
    EXPECT_EQ(form.Action(Cmd::WinDrums)->text(), "&Drums Pattern\tShift+F12");
    // A row bound to a command shows a key for it.
    for (const MenuRow& row : MainMenuTable()) {
        if (row.key.command == KeyCommand::None) continue;
        EXPECT_NE(MenuActionText(row, 1).find('\t'), std::string::npos) << row.name;
    }
    EXPECT_EQ(form.Menu("msample")->title(), "&Sample");
    EXPECT_EQ(form.Menu("mtrack")->title(), "Trac&k");
    // No French caption is left in English where the table has an English one.
    for (const MenuRow& row : MainMenuTable()) {
        if (row.english == nullptr || row.kind == MenuRowKind::Menu || row.cmd == Cmd::None) continue;
        EXPECT_TRUE(form.Action(row.cmd)->text().startsWith(QString::fromUtf8(row.english))) << row.name;
    }
    // The edit scopes: 11 items in Track and Pattern, 12 in Block (Fill), each command once.
    EXPECT_EQ(form.Action(EditCmd(EditScope::Pattern, EditOp::Fill)), nullptr);
    EXPECT_NE(form.Action(EditCmd(EditScope::Pattern, EditOp::AllOctaveUp)), nullptr);
}

TEST(MainMenus, FrenchCaptionsAndNoShortcuts) {
    Language = 0;
    TQV2Form form;
    EXPECT_EQ(form.Menu("mfile")->title(), "&Fichier");
    EXPECT_EQ(form.Action(Cmd::SaveAs)->text(), "Sauver &sous...");
    for (QAction* a : form.Menus().Actions()) EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
}

// The French interface names the keys in French, Qt's key names from Qt's French translations; and Qt's
// own buttons speak French.
TEST(MainMenus, FrenchKeyTextsAndQtButtons) {
    QTranslator translator;
    ASSERT_TRUE(LoadQtTranslations(translator, 0)) << "Qt's French translations are not installed";
    QCoreApplication::installTranslator(&translator);
    Language = 0;
    {
        TQV2Form form;
        EXPECT_EQ(form.Action(Cmd::Play)->text(), "&Jouer\tCtrl droit, Pavé Entrée");
        EXPECT_EQ(form.Action(Cmd::Stop)->text().section('\t', 1), "Pavé 0");
        for (QAction* a : form.Menus().Actions()) {
            const QString keys = a->text().section('\t', 1);
            for (const char* english : {"Num ", "Right ", "Space", "Shift+", "Enter"})
                EXPECT_FALSE(keys.contains(QLatin1String(english))) << a->text().toStdString();
        }
        QMessageBox box(QMessageBox::Question, "Quorvalind", "?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Oui");
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Non");
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Annuler");
    }
    QCoreApplication::removeTranslator(&translator);
}

TEST(MainMenus, RecentItemsLieBetweenTheSeparators) {
    Language = 1;
    TQV2Form form;
    MainMenus& menus = form.Menus();
    EXPECT_TRUE(menus.RecentItems().empty());
    menus.SetRecentItems({{0, "&0 a.qv2"}, {2, "&2 b.xm"}});
    ASSERT_EQ(menus.RecentItems().size(), 2u);
    EXPECT_EQ(menus.RecentItems()[1]->data().toInt(), 2);
    const QList<QAction*> file = form.Menu("mfile")->actions();
    EXPECT_EQ(file.back()->objectName(), "mquit");
    EXPECT_TRUE(file[file.size() - 2]->isVisible()); // LS2 shown with items
    menus.SetRecentItems({});
    EXPECT_TRUE(menus.RecentItems().empty());
}

// Escape in a menu of the bar closes it and leaves the bar out of its keyboard mode: Down then opens nothing,
// whether or not the keys were given back yet.
TEST(MainMenus, EscapeInABarMenuLeavesTheBarAlone) {
    Language = 1;
    WatchMenusClosing();
    TQV2Form form;
    form.show();
    QMenu* file = form.Menu("mfile");
    auto* bar = qobject_cast<QMenuBar*>(file->parentWidget());
    ASSERT_NE(bar, nullptr);
    bar->setActiveAction(file->menuAction());
    ASSERT_TRUE(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_FALSE(file->isVisible());
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_FALSE(file->isVisible());
    EXPECT_EQ(bar->activeAction(), nullptr);
    // Nor is the bar left opening its menus on a mere hover, as it does while one of them is open.
    QMenu* edit = form.Menu("meditm");
    QMouseEvent hover(QEvent::MouseMove, QPointF(bar->actionGeometry(edit->menuAction()).center()),
                      bar->mapToGlobal(QPointF(bar->actionGeometry(edit->menuAction()).center())),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &hover);
    EXPECT_FALSE(edit->isVisible());
}

} // namespace
} // namespace qv2
