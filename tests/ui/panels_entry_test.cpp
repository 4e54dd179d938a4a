// The pages placed in the main window: the buttons that open tool windows go through the tool-window entry,
// which does nothing while those windows do not exist.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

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
    const QWidgetList before = QApplication::topLevelWidgets();
    for (const char* name : {"tiedit", "tsedit", "tsrec", "txedit", "txrec"}) {
        QAction* a = panels->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    panels->links.updateInstrumentParams();
    panels->links.updateSampleParams();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size()) << "no window appears";
    DestroyPanels();
}

} // namespace
} // namespace qv2
