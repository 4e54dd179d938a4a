// The song header placed in the main window: its entry, the menu commands, the mode refresh, the tool-bar
// icons and the order list drawn with the program's fonts.
#include <QAction>
#include <QToolBar>

#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "form_fixture.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/header/song_header.h"
#include "ui/main/ui_entries.h"

namespace qv2::test {
namespace {

using MainFormHeader = FormTest;

// Follows one setting through the three places that show it: the variable, the header's check box
// and the menu action. The command must update all of them.
TEST_F(MainFormHeader, TheHeaderIsTheMainWindowsEntry) {
    EXPECT_EQ(Entries().header, &form.Header());
    EXPECT_NE(WorkFontBitmap(), nullptr) << "the fonts are loaded at creation";
    form.RunCommand(Cmd::FollowPosition);
    EXPECT_EQ(FollowPosition, 0);
    EXPECT_FALSE(form.Header().followPositionBox().isChecked());
    EXPECT_FALSE(form.Action(Cmd::FollowPosition)->isChecked());
    // Now the other direction: a click on the box has to reach the menu action as well.
    form.Header().followPositionBox().click();
    EXPECT_TRUE(form.Action(Cmd::FollowPosition)->isChecked());
    form.RunCommand(Cmd::FollowLine);
    EXPECT_EQ(FollowLine, 0);
    EXPECT_FALSE(form.Action(Cmd::FollowLine)->isChecked());
}

// Writing the variables alone tells the controls nothing; RefreshAfterModuleChange is the call
// that brings them up to date. The length is padded to two digits, the speed is not.
TEST_F(MainFormHeader, ANewSongShowsInTheControls) {
    SongLength = 5;
    Speed = 3;
    ModuleTitle.assign("Tune");
    RefreshAfterModuleChange();
    EXPECT_EQ(form.Header().songLengthField().edit->text(), "05");
    EXPECT_EQ(form.Header().speedField().edit->text(), "3");
    EXPECT_EQ(form.Header().titleEdit().text(), "Tune");
    // Positions count from 0, so a song of length 5 ends at position 4.
    EXPECT_EQ(form.Header().positionBar().maximum(), 4);
    EXPECT_FALSE(form.Header().bpmField().edit->toolTip().isEmpty());
}

TEST_F(MainFormHeader, ToolButtonsShowIcons) {
    for (QToolBar* bar : {&form.MainTools(), &form.WinTools()}) {
        for (QAction* action : bar->actions()) {
            // Entries without an object name, as separators are by default, need no icon.
            if (action->objectName().isEmpty()) continue;
            EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
        }
    }
}

// Setting the field's text is enough to change the variable and the status panel, with no Enter or
// loss of focus. Octave 5 is shown as the pair "5-6".
TEST_F(MainFormHeader, OctaveAndStepReachTheStatusPanels) {
    form.Header().octaveField().edit->setText("5");
    EXPECT_EQ(BaseOctave, 5);
    EXPECT_EQ(form.StatusPanel(1).text(), "Octave : 5-6");
    form.Header().addStepField().edit->setText("32");
    EXPECT_EQ(form.StatusPanel(2).text(), "Pas : 32");
    // 32 is the top of the range, so one step up lands on 0 instead of stopping.
    form.Header().addStepField().upDown->step(+1); // wraps
    EXPECT_EQ(AddStep, 0);
}

} // namespace
} // namespace qv2::test
