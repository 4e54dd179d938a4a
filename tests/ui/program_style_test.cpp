// The program's style: the tool bars' and the menu bar's extension arrows, read the first time they are
// drawn, look as the application's own style draws them, in both directions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "ui/main/program/program_style.h"

namespace qv2 {
namespace {

// A window whose tool bar and menu bar are too narrow for what they hold, so that both arrows show.
QImage crowdedWindow(Qt::LayoutDirection direction) {
    QMainWindow window;
    window.setLayoutDirection(direction);
    auto* bar = window.addToolBar(QStringLiteral("bar")); // owned by the window
    for (int i = 0; i < 20; ++i) bar->addAction(QStringLiteral("Button %1").arg(i));
    for (int i = 0; i < 12; ++i) window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
    window.resize(160, 120);
    window.show();
    QApplication::processEvents();
    const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(more != nullptr && more->isVisible()) << "the tool bar's arrow shows";
    const auto* menuMore = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(menuMore != nullptr && menuMore->isVisible()) << "the menu bar's arrow shows";
    return window.grab().toImage();
}

TEST(ProgramStyle, TheExtensionArrowsLookAsTheApplicationsStyleDrawsThem) {
    const QString name = QApplication::style()->name();
    const QImage left = crowdedWindow(Qt::LeftToRight);
    const QImage right = crowdedWindow(Qt::RightToLeft);
    InstallProgramStyle();
    QStyle* installed = QApplication::style();
    InstallProgramStyle();
    EXPECT_EQ(QApplication::style(), installed) << "installed once";
    const auto* proxy = qobject_cast<QProxyStyle*>(installed);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), name) << "over the application's own style";
    EXPECT_EQ(crowdedWindow(Qt::LeftToRight), left);
    EXPECT_EQ(crowdedWindow(Qt::RightToLeft), right);
    QApplication::setStyle(QStyleFactory::create(name)); // the other tests' style again
}

} // namespace
} // namespace qv2
