// The song commands in the main window: the transpose page's buttons and check box, the Edit, Pattern and
// Module > Mode menus reaching the commands, their enabling, and the pattern editor's bindings.
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include "core/pattern_clipboards.h"
#include "core/song_state.h"
#include "form_fixture.h"
#include "ui/main/song_commands/song_commands.h"
#include "ui/main/song_commands/transpose_page.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// Each test gets a form with the song commands installed. The order matters: the commands need the
// form that the base sets up, and the entries are reset before the base tears down.
class SongCommandsForm : public test::FormTest {
protected:
    void SetUp() override {
        test::FormTest::SetUp();
        InstallSongCommands(form);
    }
    void TearDown() override {
        ResetEntries();
        test::FormTest::TearDown();
    }
    // The reference points into pattern 0 itself, so writing to it edits the song. It reads the
    // native cell layout, which is why the test that switches to XM reads through XMCell
    // afterwards.
    static TPatternCell& cell(int row, int track) { return *NativeCell(PatternData[0], row, track); }
    // Gives null when no button has that name, so callers must check before using it.
    QToolButton* button(int tag) {
        return form.TransposePage().findChild<QToolButton*>(QString("ttrans%1").arg(tag));
    }
};

TEST_F(SongCommandsForm, TheTransposePageHasItsSixteenButtonsAndTheFilter) {
    // A tag is the scope times 256 plus the step as an unsigned byte: -1 is stored as 255 and -12
    // as 244, so scope 3 down an octave is 768 + 244 = 1012.
    const int tags[] = {1, 255, 12, 244, 257, 511, 268, 500, 513, 767, 524, 756, 769, 1023, 780, 1012};
    for (int tag : tags) {
        QToolButton* b = button(tag);
        ASSERT_NE(b, nullptr) << tag;
        EXPECT_EQ(b->property("Tag").toInt(), tag);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    // The count proves that the page holds no tool buttons beyond those listed.
    EXPECT_EQ(form.TransposePage().findChildren<QToolButton*>().size(), 16);
    EXPECT_EQ(TransposeTag(3, -12), 1012);

    // Two equal notes with different instruments, so that the filter shows in which of them moves.
    cell(0, 0) = {40, 1, 0, 0, 0, 0};
    cell(0, 1) = {40, 2, 0, 0, 0, 0};
    CurInstrument = 1;
    QTest::mouseClick(button(268), Qt::LeftButton); // pattern +12, current instrument only
    EXPECT_EQ(cell(0, 0).Note, 52);
    EXPECT_EQ(cell(0, 1).Note, 40);
    auto* all = form.TransposePage().findChild<QCheckBox*>("tallinsc");
    ASSERT_NE(all, nullptr);
    all->setChecked(true);
    QTest::mouseClick(button(511), Qt::LeftButton); // pattern -1, every instrument
    EXPECT_EQ(cell(0, 0).Note, 51);
    EXPECT_EQ(cell(0, 1).Note, 39);
    // Tag 513 is scope 2, one step up. Without a marked block it must leave the note at 51.
    QTest::mouseClick(button(513), Qt::LeftButton); // block: nothing marked
    EXPECT_EQ(cell(0, 0).Note, 51);
}

// The steps build on one another: the paste needs what the cut put in the clipboard, and the later
// checks follow the same note 41.
TEST_F(SongCommandsForm, MenusReachTheCommands) {
    cell(3, 0) = {40, 1, 0, 0, 0, 0};
    form.RunCommand(EditCmd(EditScope::Track, EditOp::AllNoteUp));
    EXPECT_EQ(cell(3, 0).Note, 41);
    form.RunCommand(EditCmd(EditScope::Track, EditOp::Cut));
    EXPECT_EQ(cell(3, 0).Note, 0);
    EXPECT_EQ(TrackClipRows, 64);
    form.RunCommand(EditCmd(EditScope::Track, EditOp::Paste));
    EXPECT_EQ(cell(3, 0).Note, 41);
    // Expanding doubles the 64 rows, and each row moves to twice its number, so the note from row
    // 3 is found in row 6.
    form.RunCommand(Cmd::Expand);
    EXPECT_EQ(PatternRows[0], 128);
    EXPECT_EQ(cell(6, 0).Note, 41);

    // The change of mode asks first, and the prompter answers from this list. After Yes the note
    // must survive the conversion to XM cells.
    prompter.answers = {MsgAnswer::Yes};
    form.RunCommand(Cmd::ModeXm);
    EXPECT_EQ(ModuleMode, 1);
    EXPECT_TRUE(form.Action(Cmd::ModeXm)->isChecked());
    EXPECT_EQ(XMCell(PatternData[0], 6, 0)->Note, 41);
    prompter.answers = {MsgAnswer::No};
    form.RunCommand(Cmd::ModeNative);
    EXPECT_EQ(ModuleMode, 1);
    // A checkable action can move its own mark when triggered, so after a refusal the mark has to
    // be back on the mode that still holds.
    EXPECT_TRUE(form.Action(Cmd::ModeXm)->isChecked());
}

TEST_F(SongCommandsForm, EnablingFollowsTheClipboardsAndTheMark) {
    SongCommandsEntry& commands = *Entries().songCommands;
    EXPECT_FALSE(commands.Enabled(EditCmd(EditScope::Block, EditOp::Copy))); // no block marked
    EXPECT_FALSE(commands.Enabled(EditCmd(EditScope::Block, EditOp::NoteUp)));
    // Pasting a pattern is disabled until one has been copied; the copy below is what turns it on.
    EXPECT_FALSE(commands.Enabled(EditCmd(EditScope::Pattern, EditOp::Paste)));
    EXPECT_TRUE(commands.Enabled(EditCmd(EditScope::Pattern, EditOp::Copy)));
    form.RunCommand(EditCmd(EditScope::Pattern, EditOp::Copy));
    EXPECT_TRUE(commands.Enabled(EditCmd(EditScope::Pattern, EditOp::Paste)));
    EXPECT_TRUE(commands.Enabled(Cmd::ExportWave));
}

} // namespace
} // namespace qv2
