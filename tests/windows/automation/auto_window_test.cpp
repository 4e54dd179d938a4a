// The automation window on the offscreen platform: "Delete automation ?" (No keeps the envelope and the
// mark, Yes frees the block), point editing with the three buttons, the value edit, scale mode, Load and
// Save round trip and their conditions, presets, Tab, the title's popup (Tag 256 and up), SelectTrack on a
// mask without a block, the play line and the envelope hook.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/config_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/track_fx/track_effects.h"
#include "formats/native/envelope_file.h"
#include "ui/form_fixture.h"
#include "ui/windows/automation/auto_box.h"
#include "ui/windows/automation/auto_install.h"
#include "ui/windows/automation/auto_window.h"
#include "ui/windows/automation/logic/auto_edits.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

class AutoWindowTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The registry supplies the effects' parameter names and ranges, which the parameter list
        // and the envelope files below depend on.
        FxInitRegistry();
        ToolWindowsHub::Instance().Install();
        // Four song tracks, 0 to 3, and no drums: the Tab test relies on the master following
        // track 3.
        NumTracks = 4;
        DrumsEnabled = 0;
        CurPattern = 1;
        PatternRows[1] = 64;
        // The clipboard is global and would carry an envelope over from another test.
        AutomationClipboard.reset();
        MakeAutomation(form);
        win = AutomationForm();
        // A fixed size keeps the distance between pixels and envelope units the same from run to
        // run, which the tolerances below count on.
        win->resize(600, 360);
        win->show();
        win->activateWindow();
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        // Most tests work on track 2 of pattern 1, hence the [1][2] indexes.
        win->SelectTrack(2);
    }
    void TearDown() override {
        DestroyAutomation();
        ToolWindowsHub::Instance().Uninstall();
        AutomationClipboard.reset();
        // The blocks are global and outlive the window. They are freed after it is destroyed, so
        // that it cannot draw from a freed block.
        for (int t = 0; t < NumTrackEntries; ++t) FreeAutomationBlock(1, t);
        FormTest::TearDown();
    }
    // The list entry of a slot.
    void List(u8 slot) {
        // Finds the row by its visible text. A slot that the list doesn't offer leaves the current
        // row as it was, and if two rows had the same text the last would win.
        for (int i = 0; i < win->ParamList()->count(); ++i)
            if (win->ParamList()->item(i)->text() == QString::fromStdString(NameOf(slot)))
                win->ParamList()->setCurrentRow(i);
    }
    std::string NameOf(u8 slot) {
        // Looks in the list of the track selected now, so the same slot can have another name
        // after a change of track or effect.
        for (const ParamEntry& e : ParameterList(1, AutomationTrack))
            if (e.slot == slot) return e.name;
        return {};
    }
    QPoint Pixel(int row, int value) {
        // The mapping is the one the box is using, so the pixel is right just for the slot, range
        // and size on display at the moment of the call.
        const EnvelopeManager& m = win->Box()->Manager();
        const EnvelopePixel p = m.ToPixel(row, value);
        return {p.x, p.y};
    }
    // Dereferences the block without a check: SetEnabled, Preset or a load must have made it
    // first.
    TAutomationEnvelope& Env(u8 slot) { return AutomationData[1][AutomationTrack]->Slots[slot]; }
    TAutoForm* win = nullptr;
};

TEST_F(AutoWindowTest, DeletingTheLastEnvelopeAsksFirst) {
    List(VolumeSlot);
    win->SetEnabled(true);
    ASSERT_NE(AutomationData[1][2], nullptr);
    EXPECT_EQ(AutomationSlot, VolumeSlot);
    // Gives the envelope a point, so that the check after No can show it was kept.
    Env(VolumeSlot).PointCount = 1;
    // Answers are queued before the call that asks, because the question is answered inside it.
    prompter.answers.push_back(MsgAnswer::No);
    // A click clears the box before the window reacts. Clearing it by hand here lets the test see
    // that No puts the mark back.
    win->EnabledBox()->setChecked(false);
    win->SetEnabled(false);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("automation"), std::string::npos);
    EXPECT_NE(AutomationData[1][2], nullptr);
    EXPECT_EQ(AutomationMask[1][2], 1u << VolumeSlot);
    EXPECT_TRUE(win->EnabledBox()->isChecked()) << "No keeps the mark";
    EXPECT_EQ(Env(VolumeSlot).PointCount, 1u);
    prompter.answers.push_back(MsgAnswer::Yes);
    // Volume was the one bit in the mask, so Yes empties the track: no block, no mask and no
    // current slot.
    win->SetEnabled(false);
    EXPECT_EQ(AutomationData[1][2], nullptr) << "Yes frees the block";
    EXPECT_EQ(AutomationMask[1][2], 0u);
    EXPECT_EQ(AutomationSlot, NoSlot);
    EXPECT_FALSE(win->EnabledBox()->isChecked());
}

TEST_F(AutoWindowTest, PointsWithTheMouseAndTheValueEdit) {
    List(VolumeSlot);
    win->SetEnabled(true);
    AutomationBox* box = win->Box();
    // Brings the box's mapping up to date before Pixel() uses it.
    win->RedrawEnvelope(true);
    QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, Pixel(5, 30000)); // the first point goes to row 0
    QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, Pixel(48, 10000));
    // Added last but stored between the others: points are kept in row order, so row 16 becomes
    // index 1 and row 48 index 2.
    QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, Pixel(16, 40000));
    ASSERT_EQ(Env(VolumeSlot).PointCount, 3u);
    EXPECT_EQ(Env(VolumeSlot).Points[0].Line, 0);
    // A click lands on a whole pixel, so the row read back may be one off.
    EXPECT_NEAR(Env(VolumeSlot).Points[1].Line, 16, 1);
    // Left drags the point at row 48.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, Pixel(48, 10000));
    QTest::mouseMove(box, Pixel(50, 20000));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, Pixel(50, 20000));
    EXPECT_NEAR(Env(VolumeSlot).Points[2].Line, 50, 1);
    // In a window 360 pixels high, one pixel covers at least 65535 / 360 = 182 units, so 400
    // allows for about two pixels.
    EXPECT_NEAR(Env(VolumeSlot).Points[2].Value, 20000, 400);
    // The edit follows the dragged point, and the values typed below go to that same point.
    EXPECT_EQ(win->ValueEdit()->text().toInt(), Env(VolumeSlot).Points[2].Value);
    win->ValueEdit()->setText(QStringLiteral("50%"));
    // setText does not emit editingFinished, so the signal is invoked by hand to apply the text.
    QMetaObject::invokeMethod(win->ValueEdit(), "editingFinished");
    // Half of 65535 is 32767.5, and the fraction is dropped.
    EXPECT_EQ(Env(VolumeSlot).Points[2].Value, 32767);
    win->ValueEdit()->setText(QStringLiteral("70000"));
    QMetaObject::invokeMethod(win->ValueEdit(), "editingFinished");
    // 70000 is above the slot's maximum and is clamped to it.
    EXPECT_EQ(Env(VolumeSlot).Points[2].Value, 65535);
    // Middle deletes the point within reach.
    QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier,
                      Pixel(Env(VolumeSlot).Points[1].Line, Env(VolumeSlot).Points[1].Value));
    EXPECT_EQ(Env(VolumeSlot).PointCount, 2u);
    // No edits on an effect's slot while the track's effect is off.
    TrackSettings[2].EffectSlot = 1;
    AutomationEffect[1][2] = 1;
    TrackEffectEnabled[2] = 0;
    win->RefreshEffect();
    List(1);
    win->SetEnabled(true);
    QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, Pixel(10, 60));
    // The slot is enabled and has its envelope; the click is refused because TrackEffectEnabled is
    // 0.
    EXPECT_EQ(Env(1).PointCount, 0u);
}

TEST_F(AutoWindowTest, ScaleMode) {
    List(VolumeSlot);
    win->SetEnabled(true);
    Env(VolumeSlot).PointCount = 1;
    Env(VolumeSlot).Points[0] = {0, 1000};
    // Scaling stretches the frame around the points, so it needs two points with different values.
    // A single point, or 1000 to 1000, leaves a frame without height.
    win->ScaleEnvelope();
    EXPECT_FALSE(win->Box()->ScaleMode()) << "one point";
    Env(VolumeSlot).PointCount = 2;
    Env(VolumeSlot).Points[1] = {32, 1000};
    win->ScaleEnvelope();
    EXPECT_FALSE(win->Box()->ScaleMode()) << "a flat frame";
    Env(VolumeSlot).Points[1] = {32, 3000};
    win->ScaleEnvelope();
    ASSERT_TRUE(win->Box()->ScaleMode());
    win->CopyEnvelope();
    EXPECT_FALSE(AutomationClipboard.has_value()) << "no copy in scale mode";
    // Drag the top-right corner to (64, 5000), then a double click maps the points.
    const QPoint corner = Pixel(32, 3000);
    QTest::mousePress(win->Box(), Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseMove(win->Box(), Pixel(64, 5000));
    QTest::mouseRelease(win->Box(), Qt::LeftButton, Qt::NoModifier, Pixel(64, 5000));
    // The frame went from rows 0 to 32 and values 1000 to 3000, to rows 0 to 64 and values 1000 to
    // 5000. The click is at 20000, above the frame's top.
    QTest::mouseDClick(win->Box(), Qt::LeftButton, Qt::NoModifier, Pixel(20, 20000));
    EXPECT_FALSE(win->Box()->ScaleMode());
    EXPECT_NEAR(Env(VolumeSlot).Points[1].Line, 64, 1);
    EXPECT_NEAR(Env(VolumeSlot).Points[1].Value, 5000, 400);
    // Compared exactly: the point sits on the corner that did not move, so mapping leaves it at
    // 1000.
    EXPECT_EQ(Env(VolumeSlot).Points[0].Value, 1000);
}

TEST_F(AutoWindowTest, LoadIntoSlotThreeThenSaveGivesTheSameBytes) {
    TrackSettings[2].EffectSlot = 3; // Filter: Width is its parameter 3
    TrackEffectEnabled[2] = 1;
    AutomationEffect[1][2] = 3;
    win->RefreshEffect();
    // A file made elsewhere.
    const std::string in = Path("in.qve");
    {
        // The inner scope closes the file, so all its bytes are written before LoadEnvelope reads
        // it.
        std::ofstream f(in, std::ios::binary);
        f.write("QVE2", 4);
        const u16 format = 0;
        f.write(reinterpret_cast<const char*>(&format), 2);
        TAutomationEnvelope e{};
        e.PointCount = 2;
        e.Points[0] = {0, 100};
        e.Points[1] = {40, 9000};
        f.write(reinterpret_cast<const char*>(&e), sizeof e);
        // The first word has the row count, 64, in its upper half. The second packs the range,
        // minimum in the low half and maximum in the high one; 22050 differs on purpose from this
        // slot's own maximum.
        const u32 words[2] = {64u << 16, 0u | (22050u << 16)};
        f.write(reinterpret_cast<const char*>(words), sizeof words);
    }
    List(3);
    prompter.texts.push_back(in);
    // The slot was not enabled before: loading makes the block, sets bit 3 and makes slot 3
    // current.
    win->LoadEnvelope();
    ASSERT_NE(AutomationData[1][2], nullptr);
    EXPECT_NE(AutomationMask[1][2] & (1u << 3), 0u);
    EXPECT_EQ(AutomationSlot, 3);
    // Given without an extension; the file read back below shows that saving adds ".qve".
    const std::string out = Path("out");
    prompter.texts.push_back(out);
    win->SaveEnvelope();
    std::ifstream a(in, std::ios::binary);
    std::ifstream b(out + ".qve", std::ios::binary);
    const std::string bytesIn((std::istreambuf_iterator<char>(a)), {});
    const std::string bytesOut((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(bytesOut.size(), 4u + 2u + 260u + 8u);
    // The first 4 + 2 + 260 = 266 bytes match, so the points are not rescaled on loading: 9000
    // stays 9000 although the file's range ends at 22050 and the slot's at 11025.
    EXPECT_EQ(bytesIn.substr(0, 266), bytesOut.substr(0, 266));
    u32 words[2] = {};
    // Copied out with memcpy because offset 266 in a string need not be aligned for a u32.
    std::memcpy(words, bytesOut.data() + 266, 8);
    EXPECT_EQ(words[0], 64u << 16);
    EXPECT_EQ(words[1], 0u | (11025u << 16)) << "the range words of the slot: the registry's Width";

    // Slot 10: neither Load nor Save.
    List(10);
    // Enabled, so that the refusal comes from the slot's number and not from a missing block.
    win->SetEnabled(true);
    const std::size_t asked = prompter.choices.size();
    win->LoadEnvelope();
    win->SaveEnvelope();
    // The count of file questions has not moved: both commands return before asking for a name.
    EXPECT_EQ(prompter.choices.size(), asked);
}

TEST_F(AutoWindowTest, PresetSwitchesTheSlotOnAndTabWalksTheCycle) {
    List(VolumeSlot);
    // SetEnabled was not called, so the preset itself has to make the block and set the bit.
    win->Preset(AutomationPreset::LinearIn);
    EXPECT_NE(AutomationMask[1][2] & (1u << VolumeSlot), 0u);
    EXPECT_TRUE(win->EnabledBox()->isChecked());
    EXPECT_EQ(Env(VolumeSlot).PointCount, 2u);
    // 15 is the Tab key; the second argument is Ctrl and the third Shift, which reverses the
    // direction. From track 2 the cycle goes to 3, then to the master, and back to 3.
    EXPECT_TRUE(win->AutomationKey(15, false, false));
    EXPECT_EQ(AutomationTrack, 3);
    EXPECT_TRUE(win->AutomationKey(15, false, false));
    EXPECT_EQ(AutomationTrack, MasterTrack);
    EXPECT_TRUE(win->AutomationKey(15, false, true));
    EXPECT_EQ(AutomationTrack, 3);
    // False means the key was not used.
    EXPECT_FALSE(win->AutomationKey(16, false, false));
    // Ctrl+C copies, Ctrl+V pastes onto the listed slot of another track.
    win->SelectTrack(2);
    EXPECT_TRUE(win->AutomationKey(46, true, false));
    ASSERT_TRUE(AutomationClipboard.has_value());
    win->SelectTrack(1);
    List(VolumeSlot);
    // Track 1 has no block yet, so pasting must make one.
    EXPECT_TRUE(win->AutomationKey(47, true, false));
    EXPECT_EQ(AutomationData[1][1]->Slots[VolumeSlot].PointCount, 2u);
    // Ctrl+X asks first; No keeps the points.
    prompter.answers.push_back(MsgAnswer::No);
    EXPECT_TRUE(win->AutomationKey(45, true, false));
    EXPECT_EQ(AutomationData[1][1]->Slots[VolumeSlot].PointCount, 2u);
    prompter.answers.push_back(MsgAnswer::Yes);
    // The same cut as the key above, called directly.
    win->CutEnvelope();
    EXPECT_EQ(AutomationData[1][1]->Slots[VolumeSlot].PointCount, 0u);
    EXPECT_NE(AutomationMask[1][1] & (1u << VolumeSlot), 0u) << "Cut keeps the bit";
}

TEST_F(AutoWindowTest, CutCopyAndPasteKeysWorkWhileTheParameterListHasTheFocus) {
    QListWidget& list = *win->ParamList();
    List(VolumeSlot);
    win->Preset(AutomationPreset::LinearIn);
    // A focused QListWidget would take Ctrl+C itself, to copy the current item, so this checks
    // that the window gets the keys first.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(AutomationClipboard.has_value());
    win->SelectTrack(1);
    List(VolumeSlot);
    // The focus is set again so that the next key starts from the list whatever the change of
    // track did to it.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(AutomationData[1][1]->Slots[VolumeSlot].PointCount, 2u);
    prompter.answers.push_back(MsgAnswer::Yes);
    QTest::keyClick(&list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(AutomationData[1][1]->Slots[VolumeSlot].PointCount, 0u);
    // The list's own keys still move in it.
    const int row = list.currentRow();
    // Picks the direction that has a neighbouring row, since at the end of the list Down would
    // change nothing.
    QTest::keyClick(&list, row + 1 < list.count() ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_NE(list.currentRow(), row);
}

TEST_F(AutoWindowTest, TheTitlePopupSetsTheAutomatedEffect) {
    TrackSettings[2].EffectSlot = 1;
    TrackEffectEnabled[2] = 1;
    AutomationEffect[1][2] = 1;
    win->RefreshEffect();
    // The popup blocks inside TitleClick, so the timer is started first and finds the open menu as
    // the active popup.
    QTimer::singleShot(30, [] {
        QWidget* menu = QApplication::activePopupWidget();
        if (menu == nullptr) return;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("3 Filtre")) a->trigger();
        // Closes the menu even when no action matched, so that TitleClick returns and the checks
        // below report the failure.
        menu->close();
    });
    win->TitleClick(Qt::RightButton, win->mapToGlobal(QPoint(200, 40)));
    EXPECT_EQ(AutomationEffect[1][2], 3u);
    EXPECT_EQ(TrackSettings[2].EffectSlot, 1) << "the track's effect stays";
    EXPECT_EQ(NameOf(1), "Coupure") << "the list follows";
    bool listed = false;
    // NameOf asks the rules for the name; this loop looks at the widget, to see that the list was
    // really refilled.
    for (int i = 0; i < win->ParamList()->count(); ++i)
        listed = listed || win->ParamList()->item(i)->text() == "Coupure";
    EXPECT_TRUE(listed);
}

TEST_F(AutoWindowTest, SelectTrackMakesTheMissingBlockAndThePlayLineMoves) {
    TrackSettings[3].EffectSlot = 5;
    // A mask bit with no block behind it, which selecting the track has to repair.
    AutomationMask[1][3] = 1u << VolumeSlot;
    AutomationEffect[1][3] = 0;
    win->SelectTrack(3);
    ASSERT_NE(AutomationData[1][3], nullptr);
    // The automated effect was 0, so it takes the track's own, 5.
    EXPECT_EQ(AutomationEffect[1][3], 5u);
    EXPECT_EQ(AutomationSlot, VolumeSlot);
    PlayPattern = 1;
    PlayRow = 32;
    PlayTick = 0;
    Speed = 6;
    PlayState = PlaySong;
    win->DisplayStep(6);
    // Row 32 of 64 is halfway across the box's inner width, which leaves a margin of 4 pixels on
    // either side.
    EXPECT_EQ(win->Box()->PlayLine(), (win->Box()->width() - 8) / 2 + 4);
    EXPECT_EQ(win->LineText()->text(), QStringLiteral("Ligne 32"));
    PlayState = PlayStopped;
    win->DisplayStep(6);
    // -1 stands for no play line, once playing has stopped.
    EXPECT_EQ(win->Box()->PlayLine(), -1);
    // A file replaced the envelope: the hook reaches the window.
    AutomationData[1][3]->Slots[VolumeSlot].PointCount = 2;
    AutomationData[1][3]->Slots[VolumeSlot].Points[1] = {10, 5};
    // The data was changed behind the window's back; the manager's count becomes 2 through this
    // call.
    ToolWindowsHub::Instance().AutomationEnvelopeChanged();
    EXPECT_EQ(win->Box()->Manager().Count, 2);
}

} // namespace
} // namespace qv2
