// The pages placed in the main window: the buttons that open tool windows go through the tool-window entry,
// which does nothing while those windows do not exist.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include <vector>

#include "form_fixture.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/panels/main_panels.h"

namespace qv2 {
namespace {

using PanelsEntryTest = test::FormTest;

TEST_F(PanelsEntryTest, EditAndRecordDoNothingWhileTheirWindowsDoNotExist) {
    MakePanels(form);
    auto* panels = dynamic_cast<InstrumentPanels*>(form.findChild<QWidget*>(QStringLiteral("panels")));
    ASSERT_NE(panels, nullptr);
    // Asked for by name, the sample pages are built (with their tool bars' menus) before the count.
    std::vector<QAction*> buttons;
    for (const char* name : {"tiedit", "tsedit", "tsrec", "txedit", "txrec"}) {
        buttons.push_back(panels->control<QAction>(name));
        ASSERT_NE(buttons.back(), nullptr) << name;
    }
    const QWidgetList before = QApplication::topLevelWidgets();
    for (QAction* a : buttons) a->trigger();
    panels->links.updateInstrumentParams();
    panels->links.updateSampleParams();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size()) << "no window appears";
    DestroyPanels();
}

// A button behind the tool bar's extension arrow is one a musician does not see.
TEST_F(PanelsEntryTest, EveryToolBarFitsItsPage) {
    MakePanels(form);
    form.show();
    auto* panels = dynamic_cast<InstrumentPanels*>(form.findChild<QWidget*>(QStringLiteral("panels")));
    ASSERT_NE(panels, nullptr);
    for (const auto page :
         {InstrumentPanels::InstrumentPage, InstrumentPanels::SamplePage, InstrumentPanels::XMSamplePage}) {
        panels->showPage(page);
        QApplication::processEvents();
        for (QToolBar* bar : panels->findChildren<QToolBar*>()) {
            if (!bar->isVisible()) continue;
            const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            EXPECT_TRUE(more == nullptr || !more->isVisible()) << bar->objectName().toStdString();
        }
    }
    DestroyPanels();
}

} // namespace
} // namespace qv2
