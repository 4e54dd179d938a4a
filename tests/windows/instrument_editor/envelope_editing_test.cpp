// The Envelopes page: mouse editing of the graph, the index bookkeeping and the tables, the Scale tool, the
// envelope menu (load, save, copy, paste), the flags and index edits, a dropped instrument.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

#include <filesystem>

#include "core/config_state.h"
#include "core/song_blocks.h"
#include "core/user_texts.h"
#include "formats/native/instrument_file.h"
#include "instrument_editor_fixture.h"
#include "ui/main/header/up_down.h"

namespace qv2 {
namespace {

class GraphTest : public test::EditorTest {
protected:
    // A volume envelope of three points: (0, 10), (60, 50), (120, 20), sustain at point 1.
    void SetUp() override {
        EditorTest::SetUp();
        TEnvelope& e = envelope(EnvVolume);
        e = {};
        e.PointCount = 3;
        e.Points[0] = {0, 10};
        e.Points[1] = {60, 50};
        e.Points[2] = {120, 20};
        e.SustainPoint = 1;
        e.LoopStart = 1;
        e.LoopEnd = 2;
        ed->ShowEnvelopeType(EnvVolume);
    }
    TEnvelope& vol() { return envelope(EnvVolume); }
    std::vector<int> ticks() {
        std::vector<int> out;
        for (int i = 0; i < vol().PointCount; ++i) out.push_back(vol().Points[i].X);
        return out;
    }
};

TEST_F(GraphTest, RightClickInsertsAndKeepsTheIndexesOnTheirPoints) {
    click(Qt::RightButton, 30, 32);
    EXPECT_EQ(ticks(), (std::vector<int>{0, 30, 60, 120}));
    EXPECT_EQ(vol().Points[1].Y, 32);
    EXPECT_EQ(vol().SustainPoint, 2);
    EXPECT_EQ(vol().LoopStart, 2);
    EXPECT_EQ(vol().LoopEnd, 3);
    EXPECT_EQ(VolumeEnvelopeTables[Ins][30], 32 * 256); // rebuilt
    EXPECT_EQ(get<QLineEdit>("esustt")->text(), QStringLiteral("2"));
    // An occupied tick refuses.
    click(Qt::RightButton, 30, 10);
    EXPECT_EQ(vol().PointCount, 4);
}

TEST_F(GraphTest, DeletingWithBothButtonsOrTheMiddleOne) {
    click(Qt::LeftButton, 60, 50);
    ASSERT_EQ(ed->Graph().Manager().Selected, 1);
    // Right while the left is held: the selected point goes.
    press(Qt::LeftButton, 60, 50);
    press(Qt::RightButton, 60, 50, Qt::LeftButton | Qt::RightButton);
    release(Qt::RightButton, 60, 50);
    EXPECT_EQ(ticks(), (std::vector<int>{0, 120}));
    EXPECT_EQ(vol().SustainPoint, 0);
    EXPECT_EQ(vol().LoopEnd, 1);
    // The middle button deletes the point under the mouse; nothing elsewhere.
    click(Qt::MiddleButton, 200, 40);
    EXPECT_EQ(vol().PointCount, 2);
    click(Qt::MiddleButton, 120, 20);
    EXPECT_EQ(ticks(), (std::vector<int>{0}));
    click(Qt::MiddleButton, 0, 10);
    EXPECT_EQ(vol().PointCount, 0);
    EXPECT_FALSE(get<QLineEdit>("esustt")->isEnabled());
    EXPECT_EQ(get<QLineEdit>("eloopet")->text(), QStringLiteral("0"));
    // The first point of an empty envelope goes to tick 0; the indexes name it.
    click(Qt::RightButton, 80, 40);
    EXPECT_EQ(ticks(), (std::vector<int>{0}));
    EXPECT_EQ(vol().SustainPoint, 0);
    EXPECT_EQ(vol().LoopEnd, 0);
}

TEST_F(GraphTest, DraggingMovesTheSelectionAndRebuildsAtRelease) {
    press(Qt::LeftButton, 60, 50);
    drag(70, 55);
    drag(200, 60); // held between its neighbours
    EXPECT_EQ(vol().Points[1].X, 119);
    EXPECT_EQ(vol().Points[1].Y, 60);
    EXPECT_NE(VolumeEnvelopeTables[Ins][119], 60 * 256);
    release(Qt::LeftButton, 200, 60);
    EXPECT_EQ(VolumeEnvelopeTables[Ins][119], 60 * 256);
    EXPECT_EQ(get<QLabel>("ex")->text(), QStringLiteral("119"));
}

TEST_F(GraphTest, ADragOffThePointsScrollsAZoomedView) {
    get<QCheckBox>("ezoomc")->setChecked(true);
    EnvelopeGraph& g = ed->Graph();
    g.Manager().ScrollX = 100;
    g.Draw(1);
    press(Qt::LeftButton, 140, 0);
    drag(130, 0); // ten ticks to the left: the view moves ten ticks on
    EXPECT_EQ(g.Manager().ScrollX, 110);
    release(Qt::LeftButton, 130, 0);
    get<QCheckBox>("ezoomc")->setChecked(false);
    EXPECT_EQ(g.Manager().ScrollX, 0);
}

TEST_F(GraphTest, ClicksOutsideTheRangeAreIgnored) {
    EnvelopeGraph& g = ed->Graph();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(g.width() - 1, 1),
                  g.mapToGlobal(QPointF(g.width() - 1, 1)), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&g, &e); // tick 324 and value 65
    EXPECT_EQ(vol().PointCount, 3);
}

TEST_F(GraphTest, TheScaleToolAppliesOrCancels) {
    get<QCheckBox>("ezoomc")->setChecked(true);
    ed->ScaleEnvelope();
    EnvelopeGraph& g = ed->Graph();
    ASSERT_TRUE(g.ScaleActive());
    EXPECT_FALSE(g.Zoomed()); // the whole range while the tool runs
    // Copy and Paste wait for the tool.
    ed->EnvelopeMenu()->popup(QPoint(0, 0));
    ed->EnvelopeMenu()->hide();
    for (QAction* a : ed->EnvelopeMenu()->actions()) {
        if (a->text().contains(QStringLiteral("Co"))) {
            EXPECT_FALSE(a->isEnabled());
        }
    }
    // The top-right corner (tick 120, value 50) dragged to tick 240, value 60; a double click applies.
    press(Qt::LeftButton, 120, 50);
    drag(240, 60);
    release(Qt::LeftButton, 240, 60);
    graphMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, 240, 60);
    EXPECT_FALSE(g.ScaleActive());
    EXPECT_TRUE(g.Zoomed());
    EXPECT_EQ(ticks(), (std::vector<int>{0, 120, 240}));
    // Values from 10..50 to 10..60.
    EXPECT_EQ(vol().Points[1].Y, 60);
    EXPECT_EQ(vol().Points[2].Y, 22); // 10 + (20 - 10) * 50 / 40 = 22.5, halves to even
    EXPECT_EQ(VolumeEnvelopeTables[Ins][240], 22 * 256);

    // A right click cancels without change.
    ed->ScaleEnvelope();
    ASSERT_TRUE(g.ScaleActive());
    press(Qt::LeftButton, 240, 22);
    drag(300, 22);
    click(Qt::RightButton, 100, 30);
    EXPECT_FALSE(g.ScaleActive());
    EXPECT_EQ(ticks(), (std::vector<int>{0, 120, 240}));
    EXPECT_TRUE(g.Zoomed());

    // Refused on a flat envelope and with one point.
    vol().Points[0].Y = vol().Points[1].Y = vol().Points[2].Y = 30;
    ed->ScaleEnvelope();
    EXPECT_FALSE(g.ScaleActive());
    vol().PointCount = 1;
    ed->ScaleEnvelope();
    EXPECT_FALSE(g.ScaleActive());
}

TEST_F(GraphTest, FlagsAndIndexEditsRebuildTheTables) {
    get<QCheckBox>("esustc")->setChecked(true);
    EXPECT_EQ(vol().Flags, EnvSustain);
    EXPECT_EQ(VolumeEnvelopeSustain[Ins], 60);
    get<QLineEdit>("esustt")->setText(QStringLiteral("9")); // beyond the points: the last one
    EXPECT_EQ(vol().SustainPoint, 2);
    EXPECT_EQ(get<QLineEdit>("esustt")->text(), QStringLiteral("2"));
    EXPECT_EQ(VolumeEnvelopeSustain[Ins], 120);
    get<QLineEdit>("eloopst")->setText(QStringLiteral("0"));
    EXPECT_EQ(vol().LoopStart, 0);
    EXPECT_EQ(get<UpDown>("eloopes")->minimum(), 1);
    get<QCheckBox>("ec")->setChecked(true);
    EXPECT_EQ(vol().Flags, EnvSustain | EnvOn);
}

TEST_F(GraphTest, CopyPasteAndTheFilesOfTheMenu) {
    ed->CopyEnvelope();
    EXPECT_EQ(ed->EnvelopeClipboard().PointCount, 3);
    // Into panning: the panning tables are rebuilt.
    ed->ShowEnvelopeType(EnvPanning);
    ed->PasteEnvelope();
    EXPECT_EQ(envelope(EnvPanning).PointCount, 3);
    EXPECT_EQ(PanningEnvelopeTables[Ins][60], 50);
    // Into the filter envelope: nothing is rebuilt.
    const u16 volumeAt60 = VolumeEnvelopeTables[Ins][60];
    ed->ShowEnvelopeType(EnvFilter);
    envelope(EnvVolume).Points[1].Y = 0;
    ed->PasteEnvelope();
    EXPECT_EQ(envelope(EnvFilter).PointCount, 3);
    EXPECT_EQ(VolumeEnvelopeTables[Ins][60], volumeAt60);

    // Save: the extension is added, the folder remembered; Load into volume.
    const std::string base = Path("env");
    prompter.texts.push_back(base);
    ed->SaveEnvelope();
    EXPECT_TRUE(std::filesystem::exists(base + ".qve"));
    EXPECT_EQ(prompter.choices.back().title, "Sauver une envelope");
    EXPECT_EQ(prompter.choices.back().name, std::string(Msg[MsgUntitled]) + ".qve");
    EXPECT_EQ(LastInstrumentFolder.str(), folder.path().string());
    ed->ShowEnvelopeType(EnvVolume);
    vol() = {};
    prompter.texts.push_back(base + ".qve");
    ed->LoadEnvelope();
    EXPECT_EQ(vol().PointCount, 3);
    EXPECT_EQ(vol().Points[2].X, 120);
    EXPECT_EQ(get<QLineEdit>("eloopet")->text(), QStringLiteral("2")); // the page shows it
    // Cancelled: nothing.
    prompter.texts.push_back(std::nullopt);
    ed->LoadEnvelope();
    EXPECT_EQ(vol().PointCount, 3);
}

TEST_F(GraphTest, ADroppedXIInstrumentLoadsIntoTheCurrentOne) {
    constexpr u8 Source = 9;
    SampleData[40] = AllocSampleData(16);
    SampleHeaders[40].Size = SampleHeaders[40].Frames = 16;
    SampleHeaders[40].BytesPerSample = SampleHeaders[40].Channels = SampleHeaders[40].BytesPerFrame = 1;
    SampleHeaders[40].Rate = 8363;
    Instruments[Source].SlotCount = 1;
    InstrumentSlots[Source][0] = {40, 128, 0, {}};
    InstrumentEnvelopes[Source][EnvVolume] = vol();
    InstrumentEnvelopes[Source][EnvVolume].Flags = EnvOn;
    const std::string file = Path("lead.xi");
    ASSERT_TRUE(SaveXIInstrument(file, Source, false));
    vol() = {};
    ed->DropFile(QString::fromStdString(Path("notes.txt"))); // ignored
    EXPECT_EQ(vol().PointCount, 0);
    ed->DropFile(QString::fromStdString(file));
    EXPECT_EQ(vol().PointCount, 3);
    EXPECT_EQ(VolumeEnvelopeTables[Ins][60], 50 * 256);
    EXPECT_EQ(InstrumentUsed[Ins - 1], 1);
}

} // namespace
} // namespace qv2
