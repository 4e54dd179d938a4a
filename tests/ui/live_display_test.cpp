// The logo area with a real widget (mode changes by mouse and by notice, the scopes drawn into its image),
// and the envelope and piano widgets.
#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/mix_buffers.h"
#include "support/song_fixture.h"
#include "ui/main/displays/logo_area.h"
#include "ui/main/displays/scope_logic.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/widgets/envelope_view.h"
#include "ui/main/widgets/piano_view.h"

namespace qv2 {
namespace {

// The widgets under test read their input from program-wide variables, which the tests set
// directly. What one test leaves there would change what the next one draws, so the fixture puts
// it back.
class LiveDisplay : public test::SongTest {
protected:
    // Runs after the test body has ended and its local variables are gone. MasterBuffer may then
    // still point into a destroyed vector, so it is cleared here before the base class cleans up.
    void TearDown() override {
        SoundEnabled.store(0);
        MasterBuffer = nullptr;
        FramesPerBuffer = 0;
        DisplayMode = 0;
        LogoArea::Fade = false;
        test::SongTest::TearDown();
    }
};

TEST_F(LiveDisplay, TheModeChangesByMouseAndByNotice) {
    DisplayMode = 1;
    LogoArea area;
    // The mode set beforehand creates no image; the first mode change does.
    EXPECT_TRUE(area.image().isNull());
    QTest::mouseClick(&area, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(DisplayMode, 2);
    EXPECT_EQ(area.image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(area.image().size(), QSize(256, 64));
    // The notice carries its request in one number: 0x0103 leads to mode 3 and, further down,
    // 0x0201 turns Fade on, while 0x0500 leaves mode 0 as it is.
    ApplyDisplayControl(area, 0x0103);
    EXPECT_EQ(DisplayMode, 3);
    // With a single track the click at (200, 40) lies outside its cell, so the right button moves
    // on from mode 3 and wraps to 0.
    NumTracks = 1; // one cell, in the top row
    QTest::mouseClick(&area, Qt::RightButton, Qt::NoModifier, QPoint(200, 40));
    EXPECT_EQ(DisplayMode, 0) << "mode 3 with no track hit";
    ApplyDisplayControl(area, 0x0500);
    EXPECT_EQ(DisplayMode, 0);
    ApplyDisplayControl(area, 0x0201);
    EXPECT_TRUE(LogoArea::Fade);
    // A mode past the last one is brought back into the range 0 to 3: 6 becomes 2.
    area.SetDisplayMode(6);
    EXPECT_EQ(DisplayMode, 2);
}

TEST_F(LiveDisplay, TheTimeBoxShowsTheTimeFromTheStart) {
    // The font has to be loaded and selected before the box is built, because the test reads the
    // image straight after construction.
    ASSERT_GT(LoadPatternFonts(), 0);
    SelectFont(0);
    const TimeBox box;
    const QImage& image = box.image();
    // Counts the pixels that differ from index 0, so the test does not depend on the shape of the
    // digits.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) lit += image.pixelIndex(x, y) != 0 ? 1 : 0;
    EXPECT_GT(lit, 0) << "00:00 before the player's row moves";
}

TEST_F(LiveDisplay, TheOutputScopeFreezesWhenTheOutputIsClosed) {
    DisplayMode = 2;
    LogoArea area;
    // Two samples for each of the 300 frames, all silent. A silent trace runs along row 32, the
    // middle of the 64-row image, which is why the checks look at that row.
    std::vector<s32> master(2 * 300, 0);
    MasterBuffer = master.data();
    FramesPerBuffer = 300;
    area.DrawScopes();
    EXPECT_EQ(area.image().pixelIndex(5, 32), 0) << "closed: nothing drawn";
    SoundEnabled.store(1);
    area.DrawScopes();
    EXPECT_EQ(area.image().pixelIndex(5, 32), 7);
    // Without a buffer no new trace is drawn, so the pixel shows the fade alone: the old index 7
    // drops by one to 6 in one draw.
    LogoArea::Fade = true;
    MasterBuffer = nullptr;
    area.DrawScopes();
    EXPECT_EQ(area.image().pixelIndex(5, 32), 6) << "fading, no buffer: no trace";
}

TEST_F(LiveDisplay, TrackScopesShowMarksAndTheHotSpot) {
    DisplayMode = 3;
    NumTracks = 5;
    LogoArea area;
    TrackAudible[1] = 0;
    area.DrawScopes();
    EXPECT_EQ(area.image().pixelIndex(250, 60), 0) << "closed: no hot spot";
    SoundEnabled.store(1);
    area.DrawScopes();
    // Only this bit is compared, so the rest of the pixel's index may be anything.
    EXPECT_EQ(area.image().pixelIndex(250, 60) & 8, 8);
    // One pixel of index 7 anywhere in this 16 by 16 area is enough; the exact shape of the mark
    // is left open.
    bool mark = false;
    for (int y = 4; y < 20; ++y)
        for (int x = 85; x < 101; ++x) mark = mark || area.image().pixelIndex(x, y) == 7;
    EXPECT_TRUE(mark) << "the mute mark of track 1";
    // Put back by hand, since this fixture's TearDown does not reset it.
    TrackAudible[1] = 1;
}

TEST_F(LiveDisplay, EnvelopeViewAddsAndMovesPoints) {
    // The manager works on this memory through a bare pointer, so the vector must outlive it and
    // keep its size; Capacity has to match the 16 entries.
    std::vector<TEnvelopePoint> points(16);
    EnvelopeManager m;
    m.Points = points.data();
    m.Capacity = 16;
    m.SetMaxY(64);
    m.SetXRange(100);
    EnvelopeView view(m);
    // The size gives two pixels per unit and a margin of 4 on each side: 2 * 100 + 8 = 208 and 2 *
    // 64 + 8 = 136. The click at x = 104 therefore means (104 - 4) / 2 = 50, the X expected for
    // the second point.
    view.resize(208, 136);
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(m.Count, 1);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(104, 20));
    EXPECT_EQ(m.Count, 2);
    EXPECT_EQ(points[1].X, 50);
    view.toggleScaleFrame();
    EXPECT_TRUE(view.scaleFrameShown());
    view.toggleScaleFrame();
    EXPECT_FALSE(view.scaleFrameShown()) << "twice hides it";
}

TEST_F(LiveDisplay, PianoViewPlaysTheKeyUnderTheMouse) {
    PianoView piano(DefaultPianoPictures(), 400);
    std::vector<int> played;
    piano.keyboard().OnNoteOn = [&](int n) { played.push_back(n); };
    piano.show();
    // Aims four pixels to the right of where key 49 starts, so the test follows the key layout
    // instead of a fixed position.
    QTest::mousePress(&piano, Qt::LeftButton, Qt::NoModifier, QPoint(KeyX(49) + 4, 40));
    EXPECT_EQ(played, std::vector<int>{49});
    EXPECT_EQ(piano.keyboard().octaves(), 6);
}

} // namespace
} // namespace qv2
